#pragma once

#include "client/host/record.h"
#include "client/host/registry.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel {

inline constexpr int32_t noBone = -1;

struct Bone {
    int32_t index;
    int32_t parent;  ///< `noBone` for a root. Parents come before their children.
    Matrix rest;
    Vec3 vectors[3];  ///< Kept from the node file; nothing reads them.
    FixedText<128> name;
};
CLIENT_OFFSET(Bone, name, 108);
CLIENT_SIZE(Bone, 236);

struct Skeleton {
    CLIENT_GAP(0, 4);
    int32_t value = -1;
    int32_t boneCount = -1;
    FixedText<128> name;
    Ptr32<Bone> bones = nullptr;
    Ptr32<void> extra = nullptr;  ///< A block that goes with the skeleton; no loader makes one.
    Ptr32<Matrix> matrices;
};
CLIENT_OFFSET(Skeleton, bones, 140);
CLIENT_SIZE(Skeleton, 152);

/// Takes over the bones and starts the skeleton's matrices in their rest pose.
void setBones(Skeleton& skeleton, int32_t count, Bone* bones);

/// Marks a record as holding no skeleton yet; its name and matrices are left as they are.
Skeleton& client_5b5430(Skeleton& skeleton);

namespace misc {
/// Frees the skeleton's three arrays.
void free94908c(Skeleton& skeleton);
}  // namespace misc

/// The index of the first bone of that name, or `noBone`.
int32_t findBone(std::span<const Bone> bones, std::string_view name);

void addSkeletonRows(Rows& rows);

}  // namespace vantorel
