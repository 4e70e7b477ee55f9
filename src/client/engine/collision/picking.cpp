#include "client/engine/collision/picking.h"

#include "client/engine/collision/collision.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/platform/window/user32.h"
#include "client/state/d3d_mesh.h"

namespace vantorel {
namespace {

constexpr float smallestDeterminant = 0.0001f;

/// From the eye through the cursor, in world space.
Ray cursorRay(IDirect3DDevice9& device, HWND window) {
    POINT cursor = cursorPosition();
    ScreenToClient(window, cursor);
    D3DVIEWPORT9 viewport{};
    Matrix projection{};
    Matrix view{};
    device.GetViewport(&viewport);
    device.GetTransform(D3DTS_PROJECTION, &projection);
    device.GetTransform(D3DTS_VIEW, &view);

    const float across = 2 * static_cast<float>(cursor.x) / static_cast<float>(viewport.Width) - 1;
    const float up = 1 - 2 * static_cast<float>(cursor.y) / static_cast<float>(viewport.Height);
    return Ray{{}, {across / projection.m[0][0], up / projection.m[1][1], 1}}.inSpaceOf(view);
}

}  // namespace

Ray Ray::inSpaceOf(const Matrix& model) const {
    if (model == Matrix::identity())
        return {origin, normalized(direction)};
    const Matrix inverse = inverted(model);
    return {transformCoord(origin, inverse), normalized(transformNormal(direction, inverse))};
}

bool raySphere(Vec3 origin, Vec3 direction, Vec3 centre, float radius) {
    const Vec3 offset = origin - centre;
    const float b = 2 * dot(offset, direction);
    const float c = dot(offset, offset) - radius * radius;
    const float discriminant = b * b - 4 * c;
    // Only the farther of the two meetings has to lie ahead.
    return discriminant >= 0 && std::sqrt(discriminant) >= b;
}

bool rayTriangle(Vec3 origin, Vec3 direction, Vec3 v0, Vec3 v1, Vec3 v2, float& t, float& u, float& v) {
    const Vec3 edge1 = v1 - v0;
    const Vec3 edge2 = v2 - v0;
    const Vec3 p = cross(direction, edge2);
    const float signedDeterminant = dot(edge1, p);
    const float determinant = std::abs(signedDeterminant);
    if (p.y < 0 || determinant < smallestDeterminant)
        return false;

    const Vec3 offset = signedDeterminant > 0 ? origin - v0 : v0 - origin;
    u = dot(offset, p);
    if (u < 0 || u > determinant)
        return false;
    const Vec3 q = cross(offset, edge1);
    v = dot(direction, q);
    if (v < 0 || u + v > determinant)
        return false;

    t = dot(edge2, q) / determinant;
    u /= determinant;
    v /= determinant;
    return true;
}

void planeFromPoints(Plane& plane, Vec3 p0, Vec3 p1, Vec3 p2) {
    D3DXPlaneFromPointNormal(plane, p0, normalized(cross(p1 - p0, p2 - p1)));
}

void hitSubsets(Vec3 origin, Vec3 direction, SubsetList& list, const Matrix& matrix, const D3DMESH& mesh) {
    list.count = 0;
    const std::span subsets = mesh.allSubsets();
    for (int32_t i = 0; i < std::ssize(subsets); ++i) {
        if (raySphere(origin, direction, transformCoord(subsets[i].centre, matrix), subsets[i].radius))
            list.add(i);
    }
}

float rayHitDistance(Vec3 origin, Vec3 direction, const SubsetList& subsets, const Matrix& matrix,
                     const D3DMESH& mesh) {
    const Ray ray = Ray{origin, direction}.inSpaceOf(matrix);
    float nearest = rayReach;
    for (const int32_t subset : subsets.listed()) {
        if (const MeshHits hits = D3DXIntersectSubset(mesh.deviceMesh, static_cast<uint32_t>(subset),
                                                      ray.origin, ray.direction))
            nearest = std::min(nearest, hits.nearest.Dist);
    }
    return nearest;
}

float rayDistance(const MeshWorld& world, Vec3 origin, Vec3 direction, const SubsetList& subsets) {
    const ID3DXMesh* mesh = world.mesh->deviceMesh;
    if (!mesh)
        return subsetRayReach;
    const Ray ray = Ray{origin, direction}.inSpaceOf(world.matrix);
    const std::span ranges = mesh->attributeTable();
    float nearest = subsetRayReach;
    for (const int32_t subset : subsets.listed()) {
        if (subset < 0 || subset >= std::ssize(ranges))
            continue;
        for (uint32_t i = 0; i < ranges[subset].FaceCount; ++i) {
            std::array<Vec3, 3> p;
            float distance = 0;
            if (mesh->faceCorners(ranges[subset].FaceStart + i, p) &&
                D3DXIntersectTri(p[0], p[1], p[2], ray.origin, ray.direction, nullptr, nullptr, &distance))
                nearest = std::min(nearest, distance);
        }
    }
    return nearest;
}

bool mouseOnModel(IDirect3DDevice9& device, const Matrix& model, HWND window, float radius,
                  const ID3DXMesh* mesh) {
    const Ray ray = cursorRay(device, window);
    if (!raySphere(ray.origin, ray.direction, model.position(), radius))
        return false;
    const Ray local = ray.inSpaceOf(model);
    return D3DXIntersect(mesh, local.origin, local.direction).count > 0;
}

}  // namespace vantorel
