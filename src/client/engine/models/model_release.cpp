#include "client/engine/models/model_release.h"

#include "client/engine/animation/member_rows.h"

#include <algorithm>

namespace vantorel {
namespace {

/// The steps of a release. Each may be repeated, and passes over what the model does not have.
template <class AnyModel>
struct Steps {
    template <void (*Step)(AnimationState&)>
    static void forwardThrough(AnyModel& model) {
        if (model.animation)
            Step(*model.animation);
    }
    /// Frees a record that owns nothing itself; the animation's bone matrices go with it, which freeing the
    /// state alone would leak at every release.
    template <auto Member>
    static void deletePlain(AnyModel& model) {
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(model.*Member)>, Ptr32<AnimationState>>)
            deleteAnimationState(model.*Member);
        else
            gameDelete(model.*Member);
    }
    static void freeMeshes(AnyModel& model) {
        for (CMesh* part : model.shape.parts())
            if (part)
                freeMeshData(*part);
    }
    /// Frees the bone records, when the model says it has any.
    static void freeInLoop(AnyModel& model) {
        if (model.shape.boneCount > 0)
            gameDeleteArray(model.shape.boneArray);
    }
    static void deleteAllImpl(AnyModel& model) {
        deleteMeshes(model.shape.parts());
        std::ranges::fill(model.shape.parts(), nullptr);
    }
    static void allocateParts(AnyModel& model, int32_t count) { allocatePointers(model.shape, count); }

    static void all(AnyModel& model) {
        forwardThrough<eachEntry98>(model);
        forwardThrough<clear_entries_98>(model);
        deletePlain<&AnyModel::animation>(model);
        freeMeshes(model);
        freeInLoop(model);
        deletePlain<&AnyModel::skeleton>(model);
        deleteAllImpl(model);
    }

    struct Addresses {
        Address clearSlots, freeKeys, deleteAnimation, freeMeshes, freeBones, deleteSkeleton, deleteParts,
            allocateParts;
    };

    static void add(Rows& rows, const Addresses& at) {
        addRows(
            rows,
            {
                row(at.clearSlots, memberPrologue, forwardThrough<clear_entries_98>, "forward_through"),
                row(at.freeKeys, memberPrologue, forwardThrough<eachEntry98>, "forward_through"),
                row(at.deleteAnimation, "55 8b ec 83 ec 10", deletePlain<&AnyModel::animation>,
                    "delete_plain"),
                row(at.freeMeshes, "55 8b ec 83 ec 08", freeMeshes, "free_meshes"),
                row(at.freeBones, "55 8b ec 83 ec 0c", freeInLoop, "free_in_loop"),
                row(at.deleteSkeleton, "55 8b ec 83 ec 10", deletePlain<&AnyModel::skeleton>, "delete_plain"),
                row(at.deleteParts, "55 8b ec 83 ec 18", deleteAllImpl, "delete_all"),
                row(at.allocateParts, "55 8b ec 83 ec 08", allocateParts, "allocate_pointers"),
            });
    }
};

}  // namespace

void releaseLoaded(Model& model) {
    Steps<Model>::all(model);
}

void releaseLoaded(NpcModel& model) {
    // Unless it is animated, the state is its wearer's and goes with the wearer: freed here too, it would
    // be freed twice.
    if (!model.animated)
        model.animation = nullptr;
    Steps<NpcModel>::all(model);
}

void allocatePointers(ModelShape& shape, int32_t count) {
    shape.partCount = count;
    shape.partArray = gameNewArray<Ptr32<CMesh>>(count);
}

void addModelReleaseRows(Rows& rows) {
    Steps<Model>::add(rows, {0x5a7e00, 0x5a7e20, 0x5a7d90, 0x5a7c70, 0x5a7c10, 0x5a7ba0, 0x5a7d10, 0x5a4bd0});
    Steps<NpcModel>::add(rows,
                         {0x5b78e0, 0x5b7900, 0x5b7870, 0x5b7750, 0x5b76f0, 0x5b7600, 0x5b7670, 0x5b6880});
    rows.push_back(row(0x5b77f0, "55 8b ec 83 ec 18", Steps<NpcModel>::deleteAllImpl, "delete_all"));
}

}  // namespace vantorel
