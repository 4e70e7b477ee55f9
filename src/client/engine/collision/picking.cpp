#include "client/engine/collision/picking.h"

#include <array>
#include <cstddef>

#include "client/engine/collision/collision.h"
#include "client/host/calls.h"
#include "client/host/image.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/d3d/math_slots.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/platform/window/user32.h"
#include "client/state/d3d_mesh.h"

namespace vantorel {
namespace {

constexpr Import<0x6b63cc, decltype(GetCursorPos)> getCursorPos;
constexpr Import<0x6b6454, decltype(ScreenToClient)> screenToClient;
constexpr Import<0x6b659c, decltype(D3DXMatrixInverse)> matrixInverse;
constexpr Import<0x6b657c, decltype(D3DXVec3TransformNormal)> vec3TransformNormal;
constexpr Import<0x6b6580, decltype(D3DXVec3Normalize)> vec3Normalize;
constexpr Import<0x6b6548, decltype(D3DXIntersect)> intersect;
constexpr Import<0x6b6544, decltype(D3DXIntersectSubset)> intersectSubset;
constexpr Import<0x6b6568, decltype(D3DXIntersectTri)> intersectTri;

// The client's constants of the picking tests.
constexpr Global<float> four{0x6b94cc};
constexpr Global<float> half{0x6b6e00};
constexpr Global<float> smallestDeterminant{0x6bd1d4};
constexpr Global<float> one{0x6b6a94};
constexpr Global<float> minusTwo{0x6b74f0};

/// Taken in double precision and rounded where it is stored.
float exactDot(const Vec3& a, const Vec3& b) {
    return static_cast<float>(double{a.x} * b.x + double{a.y} * b.y + double{a.z} * b.z);
}
Vec3 exactCross(const Vec3& a, const Vec3& b) {
    const auto minor = [](double p, double q, double r, double s) {
        return static_cast<float>(p * q - r * s);
    };
    return {minor(a.y, b.z, a.z, b.y), minor(a.z, b.x, a.x, b.z), minor(a.x, b.y, a.y, b.x)};
}

/// The inverse of a singular matrix is taken as the identity.
Matrix inverseOf(const Matrix& matrix) {
    Matrix inverse = Matrix::identity();
    matrixInverse(inverse, nullptr, matrix);
    return inverse;
}

/// From the eye through the cursor, in world space. The direction is not normalised.
Ray cursorRay(IDirect3DDevice9& device, HWND window) {
    POINT cursor{};
    getCursorPos(cursor);
    screenToClient(window, cursor);
    D3DVIEWPORT9 viewport{};
    Matrix projection{};
    Matrix view{};
    device.GetViewport(&viewport);
    device.GetTransform(D3DTS_PROJECTION, &projection);

    const float across = 2 * static_cast<float>(cursor.x) / static_cast<float>(viewport.Width) - *one;
    const float up = *minusTwo * static_cast<float>(cursor.y) / static_cast<float>(viewport.Height) + *one;
    const Vec3 inView{across / projection.m[0][0], up / projection.m[1][1], 1};
    device.GetTransform(D3DTS_VIEW, &view);
    const Matrix inverse = inverseOf(view);
    Ray ray;
    misc::transformCoord(ray.origin, Vec3{}, inverse);
    vec3TransformNormal(ray.direction, inView, inverse);
    return ray;
}

/// A vertex of a drawn mesh as the picking reads it: the position leads its 32 bytes.
struct PickedVertex {
    Vec3 position;
    std::byte rest[20];
};
static_assert(sizeof(PickedVertex) == 32);

/// False for a face whose indices run past the buffers, which would be read from outside them.
bool facePositions(std::span<const PickedVertex> vertices, std::span<const uint16_t> indices, uint32_t face,
                   std::array<Vec3, 3>& corner) {
    if (3 * size_t{face} + 2 >= indices.size())
        return false;
    for (size_t k = 0; k < 3; ++k) {
        const uint16_t vertex = indices[3 * size_t{face} + k];
        if (vertex >= vertices.size())
            return false;
        corner[k] = vertices[vertex].position;
    }
    return true;
}

}  // namespace

Ray Ray::inSpaceOf(const Matrix& model) const {
    const Matrix inverse = inverseOf(model);
    Ray ray;
    misc::transformCoord(ray.origin, origin, inverse);
    vec3TransformNormal(ray.direction, direction, inverse);
    vec3Normalize(ray.direction, ray.direction);
    return ray;
}

bool raySphere(Vec3 origin, Vec3 direction, Vec3 centre, float radius) {
    const Vec3 offset = origin - centre;
    const float b = static_cast<float>(2.0 * exactDot(offset, direction));
    const float c = static_cast<float>(double{offset.x} * offset.x + double{offset.y} * offset.y +
                                       double{offset.z} * offset.z - double{radius} * radius);
    const float discriminant = b * b - *four * c;
    if (discriminant < 0)
        return false;
    const float root = std::sqrt(discriminant);
    return (-b - root) * *half >= 0 || (root - b) * *half >= 0;
}

bool rayTriangle(Vec3 origin, Vec3 direction, Vec3 v0, Vec3 v1, Vec3 v2, float& t, float& u, float& v) {
    const Vec3 edge1 = v1 - v0;
    const Vec3 edge2 = v2 - v0;
    const Vec3 p = exactCross(direction, edge2);
    if (p.y < 0)
        return false;
    float determinant = exactDot(edge1, p);
    Vec3 offset = origin - v0;
    if (!(determinant > 0)) {
        offset = v0 - origin;
        determinant = -determinant;
    }
    if (determinant < *smallestDeterminant)
        return false;

    u = exactDot(offset, p);
    if (u < 0 || u > determinant)
        return false;
    const Vec3 q = exactCross(offset, edge1);
    v = exactDot(direction, q);
    if (v < 0 || u + v > determinant)
        return false;

    t = exactDot(edge2, q) / determinant;
    u /= determinant;
    v /= determinant;
    return true;
}

void describePickingConstants(ImageBuilder& image) {
    image.set(four, 4.0f);
    image.set(half, 0.5f);
    image.set(smallestDeterminant, 0.0001f);
    image.set(one, 1.0f);
    image.set(minusTwo, -2.0f);
}

void planeFromPoints(Plane& plane, Vec3 p0, Vec3 p1, Vec3 p2) {
    D3DXPlaneFromPointNormal(plane, p0, normalized(cross(p1 - p0, p2 - p1)));
}

void hitSubsets(Vec3 origin, Vec3 direction, SubsetList& list, const Matrix& matrix, const D3DMESH& mesh) {
    list.count = 0;
    const std::span subsets = mesh.allSubsets();
    for (int32_t i = 0; i < std::ssize(subsets); ++i) {
        Vec3 centre;
        misc::transformCoord(centre, subsets[i].centre, matrix);
        if (raySphere(origin, direction, centre, subsets[i].radius))
            list.add(i);
    }
}

float rayHitDistance(Vec3 origin, Vec3 direction, const SubsetList& subsets, const Matrix& matrix,
                     const D3DMESH& mesh) {
    const Ray ray = Ray{origin, direction}.inSpaceOf(matrix);
    float nearest = rayReach;
    for (const int32_t subset : subsets.listed()) {
        const MeshHits hits = intersectSubset(mesh.deviceMesh, static_cast<uint32_t>(subset), ray.origin,
                                              ray.direction, nullptr);
        if (hits && hits.nearest.Dist < nearest)
            nearest = hits.nearest.Dist;
    }
    return nearest;
}

float rayDistance(const MeshWorld& world, Vec3 origin, Vec3 direction, const SubsetList& subsets) {
    const Ray ray = Ray{origin, direction}.inSpaceOf(world.matrix);
    const D3DMESH& mesh = *world.mesh;
    // A record that was never prepared for picking has no buffers to lock: the ray meets nothing.
    if (!mesh.attributes || !mesh.vertexBuffer || !mesh.indexBuffer)
        return subsetRayReach;
    const std::span vertices = mesh.vertexBuffer->lock<const PickedVertex>();
    const std::span indices = mesh.indexBuffer->lock<const uint16_t>();
    float nearest = subsetRayReach;
    for (const int32_t subset : subsets.listed()) {
        // A number past the record's subsets would be read from beyond its attribute table.
        if (subset < 0 || static_cast<uint32_t>(subset) >= mesh.subsetCount)
            continue;
        const D3DXATTRIBUTERANGE& range = mesh.attributes[subset];
        for (uint32_t face = range.FaceStart; face < range.FaceStart + range.FaceCount; ++face) {
            std::array<Vec3, 3> corner;
            float distance = 0;
            if (facePositions(vertices, indices, face, corner) &&
                intersectTri(corner[0], corner[1], corner[2], ray.origin, ray.direction, nullptr, nullptr,
                             &distance) &&
                distance < nearest)
                nearest = distance;
        }
    }
    mesh.vertexBuffer->Unlock();
    mesh.indexBuffer->Unlock();
    return nearest;
}

bool mouseOnModel(IDirect3DDevice9& device, const Matrix& model, HWND window, float radius,
                  const ID3DXMesh* mesh) {
    const Ray ray = cursorRay(device, window);
    if (!raySphere(ray.origin, ray.direction, model.position(), radius))
        return false;
    const Ray local = ray.inSpaceOf(model);
    return intersect(mesh, local.origin, local.direction, nullptr).count > 0;
}

}  // namespace vantorel
