/*
 * Sets up a skeleton's arrays, frees them and finds bones by name. `setBones` takes over an array
 * of bones and derives one matrix for each from its rest matrix. The free functions differ in
 * which of the arrays and the extra block they release.
 */
#include "client/engine/animation/skeleton.h"

#include "client/engine/animation/member_rows.h"
#include "client/runtime/support_rows.h"

namespace vantorel {
namespace {

// Leaves `extra` alone, unlike `misc::free94908c`.
void free948c(Skeleton& skeleton) {
    gameDeleteArray(skeleton.matrices);
    gameDeleteArray(skeleton.bones);
}

void freeExtra(Skeleton& skeleton) {
    operatorDelete(skeleton.extra);
    skeleton.extra = nullptr;
}

void freeExtraIfAnyBones(Skeleton& skeleton) {
    // A reset skeleton has a count of -1, so neither it nor one with 0 bones has its extra block
    // freed here.
    if (skeleton.boneCount > 0)
        freeExtra(skeleton);
}

}  // namespace

void setBones(Skeleton& skeleton, int32_t count, Bone* bones) {
    skeleton.boneCount = count;
    skeleton.bones = bones;
    // The matrices are copies, so changing them leaves the bones' rest matrices intact. 20 bones
    // take 20 x 64 = 1280 bytes.
    skeleton.matrices = static_cast<Matrix*>(clientNew(static_cast<uint32_t>(count) * sizeof(Matrix)));
    for (int32_t i = 0; i < count; ++i)
        skeleton.matrices[i] = bones[i].rest;
}

Skeleton& client_5b5430(Skeleton& skeleton) {
    skeleton.value = -1;
    skeleton.boneCount = -1;
    skeleton.bones = nullptr;
    skeleton.extra = nullptr;
    return skeleton;
}

void misc::free94908c(Skeleton& skeleton) {
    gameDeleteArray(skeleton.matrices);
    freeExtra(skeleton);
    gameDeleteArray(skeleton.bones);
}

// With duplicate names the lowest index wins. An empty span answers `noBone`.
int32_t findBone(std::span<const Bone> bones, std::string_view name) {
    for (int32_t i = 0; i < std::ssize(bones); ++i)
        if (bones[i].name == name)
            return i;
    return noBone;
}

static int32_t indexByName(const Skeleton& skeleton, const char* name) {
    // The clamp turns the reset count of -1 into an empty span; as an unsigned size, -1 would be
    // enormous.
    return findBone(std::span(skeleton.bones.get(), std::max(skeleton.boneCount, 0)), name);
}

void addSkeletonRows(Rows& rows) {
    addRows(rows, {
                      row(0x5b5430, memberPrologue, client_5b5430, "reset_5b5430"),
                      row(0x5b5480, "55 8b ec 83 ec 24", setBones, "set_bones_5b5480"),
                      row(0x5b5560, "55 8b ec 83 ec 10", misc::free94908c, "free_94_90_8c"),
                      row(0x5b5660, "55 8b ec 83 ec 0c", free948c, "free_94_8c"),
                      row(0x5b56d0, "55 8b ec 83 ec 0c", freeExtraIfAnyBones, "free_in_loop"),
                  });
}

namespace supportRows {

const Row indexByName5b5600Row = row(0x5b5600, "55 8b ec 83 ec 08", indexByName, "index_by_name_5b5600");

}  // namespace supportRows

}  // namespace vantorel
