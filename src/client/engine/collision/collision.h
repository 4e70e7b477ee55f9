#pragma once

// Rays and spheres against the track's collision mesh. Of two hits equally near, the first counts.

#include "client/host/image.h"
#include "client/host/registry.h"
#include "client/state/collision_mesh.h"

namespace vantorel {

/// The height of the ground where there is none.
inline constexpr float noGround = -3000;
/// Nothing this far along a ray counts as its nearest hit.
inline constexpr float rayReach = 9000;

/// A collision mesh and where it stands.
struct World {
    Ptr32<const CollisionMesh> mesh;
    Matrix matrix;
    CLIENT_GAP(68, 76);
};
CLIENT_SIZE(World, 76);

inline constexpr Global<Ptr32<World>> theWorld{0x9e90c8};

/// Places the mesh at the origin and indexes its faces; call it again whenever they change.
void initWorld(World& world, const CollisionMesh& mesh);

/// Where a ray meets the world. A miss sets `height` to `noGround` and leaves the rest alone.
void groundWorld(const World& world, float& height, float& distance, Vec3& normal, Vec3 origin,
                 Vec3 direction);
/// The same among the listed faces.
void groundListed(const World& world, float& height, float& distance, Vec3& normal, Vec3 origin,
                  Vec3 direction, const FaceList& faces);
namespace client {
inline constexpr ClientFunction<0x4852c0, void(const World&, float& height, float& distance, Vec3& normal,
                                               Vec3 origin, Vec3 direction, const FaceList& faces)>
    groundListed;
}  // namespace client
/// The height of the ground straight below a point, or `noGround`.
float groundBelow(const World& world, Vec3 point);

/// The distance to the nearest listed face, or `rayReach`.
float rayHitFaces(const World& world, Vec3 origin, Vec3 direction, const FaceList& faces);
/// Ignores the world's matrix. With nothing within `rayReach`, `point` lies that far ahead and
/// `normal` is zero, though a farther face still sets `hit`.
void rayGround(const World& world, bool& hit, Vec3& point, Vec3& normal, Vec3 origin, Vec3 direction);

/// Lists, in ascending order, the faces whose sphere comes within `margin` of the point, and clears `flag`.
void facesNear(Vec3 point, float margin, FaceList& list, const Matrix& matrix, const CollisionMesh& mesh,
               bool& flag);

inline void facesNear(Vec3 point, float margin, FaceList& list, const Matrix& matrix,
                      const CollisionMesh& mesh) {
    bool flag = false;
    facesNear(point, margin, list, matrix, mesh, flag);
}

/// Told of each `groundListed` query while the race log is on.
inline void (*groundHook)(Vec3 origin, Vec3 direction, float height, Vec3 normal,
                          uint32_t facesListed) = nullptr;

void addEngineCollision(Rows& rows);
void describeEngineCollision(ImageBuilder& image);

}  // namespace vantorel
