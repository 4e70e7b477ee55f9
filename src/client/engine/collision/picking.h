#pragma once

// Rays against spheres, triangles and drawn meshes.

#include "client/host/image.h"
#include "client/host/win_types.h"
#include "client/state/collision_mesh.h"

namespace vantorel {

class IDirect3DDevice9;
struct D3DMESH;

/// How far `rayDistance` looks.
inline constexpr float subsetRayReach = 1600;

struct Ray {
    Vec3 origin;
    Vec3 direction;

    /// The ray in the space of a model with that world matrix, with a unit direction.
    Ray inSpaceOf(const Matrix& model) const;
};

/// A drawn mesh and where it stands.
struct MeshWorld {
    Ptr32<const D3DMESH> mesh;
    Matrix matrix;
};

/// Whether a ray with a unit direction starts in the sphere or runs into it.
bool raySphere(Vec3 origin, Vec3 direction, Vec3 centre, float radius);
/// Also hits behind the origin, with a negative `t`, and misses whenever direction x (v2 - v0) points down.
bool rayTriangle(Vec3 origin, Vec3 direction, Vec3 v0, Vec3 v1, Vec3 v2, float& t, float& u, float& v);
void planeFromPoints(Plane& plane, Vec3 p0, Vec3 p1, Vec3 p2);

/// Lists the subsets whose bounding sphere the ray passes, as many as fit.
void hitSubsets(Vec3 origin, Vec3 direction, SubsetList& list, const Matrix& matrix, const D3DMESH& mesh);
/// The distance to the nearest face of the listed materials, or `rayReach`.
float rayHitDistance(Vec3 origin, Vec3 direction, const SubsetList& subsets, const Matrix& matrix,
                     const D3DMESH& mesh);
/// The distance to the nearest face of the listed attribute ranges, or `subsetRayReach`.
float rayDistance(const MeshWorld& world, Vec3 origin, Vec3 direction, const SubsetList& subsets);

/// Whether the cursor is over a model that lies within `radius` of its origin.
bool mouseOnModel(IDirect3DDevice9& device, const Matrix& model, HWND window, float radius,
                  const ID3DXMesh* mesh);

void describePickingConstants(ImageBuilder& image);

}  // namespace vantorel
