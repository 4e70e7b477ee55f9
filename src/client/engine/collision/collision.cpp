#include "client/engine/collision/collision.h"

#include <cmath>
#include <numeric>

#include "client/engine/collision/face_tree.h"
#include "client/engine/collision/regions.h"
#include "client/host/calls.h"
#include "client/host/image.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/d3d/math_slots.h"
#include "client/runtime/trace.h"
#include "os/text.h"

namespace vantorel {
namespace {

constexpr Import<0x6b65a4, decltype(D3DXMatrixScaling)> matrixScaling;
constexpr Import<0x6b656c, decltype(D3DXMatrixRotationX)> matrixRotationX;
constexpr Import<0x6b65a0, decltype(D3DXMatrixTranslation)> matrixTranslation;
constexpr Import<0x6b65a8, decltype(D3DXMatrixMultiply)> matrixMultiply;
constexpr Import<0x6b6568, decltype(D3DXIntersectTri)> intersectTri;

/// The client's a + (b - a) t.
constexpr ClientFunction<0x485000, float(float from, float to, float amount)> clientLerp;

constexpr KoreanText collisionPieces{0x6bd2b8, u"충돌맵 조각갯수 = %d \n"};

/// Narrows searches of the track's mesh down. Any other mesh is searched face by face.
class FaceSearch {
public:
    void index(const CollisionMesh& mesh) {
        indexed_ = &mesh;
        indexedFaces_ = mesh.faceCount;
        tree_ = FaceTree(mesh);
        found_.reserve(CollisionMesh::maxFaces);
    }

    // The answers are face numbers in ascending order, good until the next search.

    std::span<const int32_t> along(const CollisionMesh& mesh, const Ray& ray) {
        if (!covers(mesh))
            return all(mesh);
        tree_.findAlong(ray, found_);
        return sorted();
    }

    std::span<const int32_t> near(const CollisionMesh& mesh, const Matrix& matrix, Vec3 point, float margin) {
        if (!covers(mesh) || matrix != Matrix::identity())
            return all(mesh);
        tree_.findNear(point, margin, found_);
        return sorted();
    }

private:
    bool covers(const CollisionMesh& mesh) const {
        return &mesh == indexed_ && mesh.faceCount == indexedFaces_;
    }

    std::span<const int32_t> sorted() {
        std::ranges::sort(found_);
        return found_;
    }

    std::span<const int32_t> all(const CollisionMesh& mesh) {
        found_.resize(static_cast<size_t>(mesh.lastFace()));
        std::iota(found_.begin(), found_.end(), 1);
        return found_;
    }

    const CollisionMesh* indexed_ = nullptr;
    int32_t indexedFaces_ = 0;
    FaceTree tree_;
    std::vector<int32_t> found_;
};

FaceSearch faceSearch;

struct FaceHit {
    const CollisionFace* face = nullptr;  ///< The nearest within reach.
    float distance = rayReach;
    float u = 0;
    float v = 0;
    bool any = false;  ///< Whether the ray meets a face at all.
};

/// Numbers that name no face are passed over.
FaceHit nearestHit(const CollisionMesh& mesh, const Ray& ray, std::span<const int32_t> numbers) {
    FaceHit nearest;
    for (const int32_t number : numbers) {
        if (number < 1 || number > mesh.lastFace())
            continue;
        const CollisionFace& face = mesh.faces[number];
        FaceHit hit{.face = &face, .any = true};
        if (!intersectTri(face.v0, face.v1, face.v2, ray.origin, ray.direction, &hit.u, &hit.v,
                          &hit.distance))
            continue;
        nearest.any = true;
        if (hit.distance < nearest.distance)
            nearest = hit;
    }
    return nearest;
}

// A world is empty until its first track is loaded.

FaceHit castAtAll(const World& world, const Ray& ray) {
    return world.mesh ? nearestHit(*world.mesh, ray, faceSearch.along(*world.mesh, ray)) : FaceHit{};
}

FaceHit castAtListed(const World& world, const Ray& ray, const FaceList& faces) {
    return world.mesh ? nearestHit(*world.mesh, ray.inSpaceOf(world.matrix), faces.listed()) : FaceHit{};
}

/// In double precision, so that a long thin face still gets a true normal.
Vec3 exactCross(Vec3 a, Vec3 b) {
    const auto minor = [](double p, double q, double r, double s) {
        return static_cast<float>(p * q - r * s);
    };
    return {minor(a.y, b.z, a.z, b.y), minor(a.z, b.x, a.x, b.z), minor(a.x, b.y, a.y, b.x)};
}

void reportGround(const World& world, const FaceHit& hit, float& height, float& distance, Vec3& normal) {
    height = noGround;
    if (!hit.face)
        return;
    const Vec3 edge1 = hit.face->v1 - hit.face->v0;
    const Vec3 edge2 = hit.face->v2 - hit.face->v0;
    const float alongEdge1 = clientLerp(0, edge1.y, hit.u) + hit.face->v0.y;
    height = static_cast<float>(double{alongEdge1} + double{clientLerp(0, edge2.y, hit.v)} +
                                world.matrix.position().y);
    distance = hit.distance;
    normal = normalized(exactCross(edge1, edge2));
}

}  // namespace

void initWorld(World& world, const CollisionMesh& mesh) {
    world.mesh = &mesh;
    traceConsole(collisionPieces.get(), static_cast<int32_t>(mesh.subsetCount));
    Matrix scaling, rotation, translation;
    matrixScaling(scaling, 1, 1, 1);
    matrixRotationX(rotation, 0);
    matrixTranslation(translation, 0, 0, 0);
    matrixMultiply(world.matrix, scaling, rotation);
    matrixMultiply(world.matrix, world.matrix, translation);
    faceSearch.index(mesh);
}

void groundWorld(const World& world, float& height, float& distance, Vec3& normal, Vec3 origin,
                 Vec3 direction) {
    reportGround(world, castAtAll(world, Ray{origin, direction}.inSpaceOf(world.matrix)), height, distance,
                 normal);
}

void groundListed(const World& world, float& height, float& distance, Vec3& normal, Vec3 origin,
                  Vec3 direction, const FaceList& faces) {
    reportGround(world, castAtListed(world, {origin, direction}, faces), height, distance, normal);
    if (groundHook)
        groundHook(origin, direction, height, normal, static_cast<uint32_t>(faces.listed().size()));
}

float groundBelow(const World& world, Vec3 point) {
    float height = noGround;
    float distance = 0;
    Vec3 normal{};
    groundWorld(world, height, distance, normal, point, {0, -1, 0});
    return height;
}

float rayHitFaces(const World& world, Vec3 origin, Vec3 direction, const FaceList& faces) {
    return castAtListed(world, {origin, direction}, faces).distance;
}

void rayGround(const World& world, bool& hit, Vec3& point, Vec3& normal, Vec3 origin, Vec3 direction) {
    const Ray ray{origin, normalized(direction)};
    const FaceHit nearest = castAtAll(world, ray);
    const CollisionFace* face = nearest.face;
    hit = nearest.any;
    point = origin + ray.direction * nearest.distance;
    normal = face ? normalized(exactCross(normalized(face->v2 - face->v1), normalized(face->v0 - face->v1)))
                  : Vec3{};
}

void facesNear(Vec3 point, float margin, FaceList& list, const Matrix& matrix, const CollisionMesh& mesh,
               bool& flag) {
    flag = false;
    if (mesh.faceCount < 0)
        return;
    list.count = 0;
    for (const int32_t number : faceSearch.near(mesh, matrix, point, margin)) {
        const CollisionFace& face = mesh.faces[number];
        Vec3 centre;
        misc::transformCoord(centre, face.centre, matrix);
        const Vec3 offset = point - centre;
        const float squared = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
        if (face.radius + margin > static_cast<float>(std::sqrt(double{squared})))
            list.add(number);
    }
}

void describeEngineCollision(ImageBuilder& image) {
    image.text(collisionPieces);
}

void addEngineCollision(Rows& rows) {
    using FacesNear = void (*)(Vec3, float, FaceList&, const Matrix&, const CollisionMesh&, bool&);
    addRows(rows,
            {
                row(0x483fc0, "55 8b ec 81 ec c8 00 00 00", rayDistance, "ray_distance_483fc0"),
                row(0x484ce0, "55 8b ec 81 ec c4 01 00 00", initWorld, "init_world_484ce0"),
                row(0x484dd0, "55 8b ec 81 ec b0 00 00 00", rayHitFaces, "ray_hit_faces"),
                row(0x485020, "55 8b ec 81 ec ac 00 00 00", rayGround, "ray_ground_485020"),
                row(0x4856b0, "55 8b ec 81 ec 08 01 00 00", groundWorld, "ground_4856b0"),
                row(client::groundListed, "55 8b ec 81 ec 08 01 00 00", groundListed, "ground_listed_4852c0"),
                row(0x4a9b10, "55 8b ec 83 ec 0c", checkRegions, "check_regions"),
                row(0x4ad460, "55 8b ec 83 ec 64", planeFromPoints, "plane_from_points"),
                row(0x4f83f0, "55 8b ec 83 ec 38", FacesNear{facesNear}, "faces_near"),
                row(0x4f8510, "55 8b ec 83 ec 50", rayHitDistance, "ray_hit_distance"),
                row(0x4f7ab0, "55 8b ec 81 ec b4 00 00 00", rayTriangle, "ray_triangle_4f7ab0"),
                row(0x4f7e90, "55 8b ec 81 ec 18 01 00 00", mouseOnModel, "mouse_on_model_4f7e90"),
                row(0x4f8210, "55 8b ec 83 ec 30", raySphere, "ray_sphere_4f8210"),
                row(0x4f8310, "55 8b ec 83 ec 14", hitSubsets, "hit_subsets_4f8310"),
            });
}

}  // namespace vantorel
