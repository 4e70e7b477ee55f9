#include "client/engine/models/model_release.h"

#include "client/engine/animation/member_rows.h"

#include <algorithm>
#include <cstring>

namespace vantorel {
namespace {

/// The client addresses of one kind of model's release steps, which the release calls them through.
template <class AnyModel, Address ClearSlots, Address FreeKeys, Address DeleteAnimation, Address FreeMeshes,
          Address FreeBones, Address DeleteSkeleton, Address DeleteParts, Address AllocateParts>
struct StepHandles {
    using Step = void(AnyModel&);
    static constexpr ClientFunction<ClearSlots, Step> clearSlots{};
    static constexpr ClientFunction<FreeKeys, Step> freeKeys{};
    static constexpr ClientFunction<DeleteAnimation, Step> deleteAnimation{};
    static constexpr ClientFunction<FreeMeshes, Step> freeMeshes{};
    static constexpr ClientFunction<FreeBones, Step> freeBones{};
    static constexpr ClientFunction<DeleteSkeleton, Step> deleteSkeleton{};
    static constexpr ClientFunction<DeleteParts, Step> deleteParts{};
    static constexpr ClientFunction<AllocateParts, void(AnyModel&, int32_t)> allocateParts{};
};

using ModelSteps =
    StepHandles<Model, 0x5a7e00, 0x5a7e20, 0x5a7d90, 0x5a7c70, 0x5a7c10, 0x5a7ba0, 0x5a7d10, 0x5a4bd0>;
using NpcModelSteps =
    StepHandles<NpcModel, 0x5b78e0, 0x5b7900, 0x5b7870, client::freeItemMeshes.address,
                client::freeItemBones.address, client::deleteItemSkeleton.address, 0x5b7670, 0x5b6880>;

/// The steps of a release. Each may be repeated, and passes over what the model does not have.
template <class AnyModel, class At>
struct Steps {
    template <const auto& Step>
    static void forwardThrough(AnyModel& model) {
        if (model.animation)
            Step(*model.animation);
    }
    /// Frees a record through its (empty) destructor and the client's operator delete, by their addresses.
    /// The animation's bone matrices go with it, which freeing the state alone would leak at every release.
    template <auto Member>
    static void deletePlain(AnyModel& model) {
        auto& field = model.*Member;
        using Record = std::remove_cvref_t<decltype(*field)>;
        static_assert(std::is_trivially_destructible_v<Record>, "the client's delete runs no destructors");
        constexpr bool isAnimation = std::is_same_v<Record, AnimationState>;
        constexpr ClientFunction<isAnimation ? 0x5a04b0 : 0x5b5470, void(Record&)> destroy{};
        if (field) {
            if constexpr (isAnimation)
                freeBones(*field);
            destroy(*field);
            clientDelete(field.get());
        }
        field = nullptr;
    }
    /// Then the part's own buffers and arrays go too: nothing else releases them.
    static void freeMeshes(AnyModel& model) {
        for (CMesh* part : model.shape.parts()) {
            if (!part)
                continue;
            client::freeMatrices(*part);
            client::freeFaces(*part);
            client::freeVertices(*part);
            client::freeWeights(*part);
            client::freeMaterial(*part);
            freeMeshData(*part);
        }
    }
    /// Frees the bone records, when the model says it has any.
    static void freeInLoop(AnyModel& model) {
        auto& bones = model.shape.boneArray;
        static_assert(std::is_trivially_destructible_v<std::remove_cvref_t<decltype(*bones)>>);
        if (model.shape.boneCount > 0 && bones) {
            clientDelete(bones.get());
            bones = nullptr;
        }
    }
    static void deleteAllImpl(AnyModel& model) {
        deleteMeshes(model.shape.parts());
        std::ranges::fill(model.shape.parts(), nullptr);
    }
    static void allocateParts(AnyModel& model, int32_t count) { allocatePointers(model.shape, count); }

    static void all(AnyModel& model) {
        At::freeKeys(model);
        At::clearSlots(model);
        At::deleteAnimation(model);
        At::freeMeshes(model);
        At::freeBones(model);
        At::deleteSkeleton(model);
        At::deleteParts(model);
    }

    static void add(Rows& rows) {
        addRows(rows,
                {
                    row(At::clearSlots, memberPrologue, forwardThrough<client::clearEntries98>,
                        "forward_through"),
                    row(At::freeKeys, memberPrologue, forwardThrough<client::eachEntry98>, "forward_through"),
                    row(At::deleteAnimation, "55 8b ec 83 ec 10", deletePlain<&AnyModel::animation>,
                        "delete_plain"),
                    row(At::freeMeshes, "55 8b ec 83 ec 08", freeMeshes, "free_meshes"),
                    row(At::freeBones, "55 8b ec 83 ec 0c", freeInLoop, "free_in_loop"),
                    row(At::deleteSkeleton, "55 8b ec 83 ec 10", deletePlain<&AnyModel::skeleton>,
                        "delete_plain"),
                    row(At::deleteParts, "55 8b ec 83 ec 18", deleteAllImpl, "delete_all"),
                    row(At::allocateParts, "55 8b ec 83 ec 08", allocateParts, "allocate_pointers"),
                });
    }
};

}  // namespace

void releaseLoaded(Model& model) {
    Steps<Model, ModelSteps>::all(model);
}

void releaseLoaded(NpcModel& model) {
    // Unless it is animated, the state is its wearer's and goes with the wearer: freed here too, it would
    // be freed twice.
    if (!model.animated)
        model.animation = nullptr;
    Steps<NpcModel, NpcModelSteps>::all(model);
}

/// The pointers start null: a load that stops early would otherwise leave the release destroying what
/// the allocation happened to hold. A size past 32 bits asks for all of them, which ends the program as
/// running out does, where the client's product would wrap to a short block.
void allocatePointers(ModelShape& shape, int32_t count) {
    shape.partCount = count;
    const uint64_t bytes = uint64_t{static_cast<uint32_t>(count)} * sizeof(Ptr32<CMesh>);
    const uint32_t asked = bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
    auto* const parts = static_cast<Ptr32<CMesh>*>(clientNewArray(asked));
    std::memset(static_cast<void*>(parts), 0, asked);
    shape.partArray = parts;
}

void addModelReleaseRows(Rows& rows) {
    Steps<Model, ModelSteps>::add(rows);
    Steps<NpcModel, NpcModelSteps>::add(rows);
    rows.push_back(row(client::deleteItemParts, "55 8b ec 83 ec 18",
                       Steps<NpcModel, NpcModelSteps>::deleteAllImpl, "delete_all"));
}

}  // namespace vantorel
