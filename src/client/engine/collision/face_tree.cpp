#include "client/engine/collision/face_tree.h"

#include <limits>

namespace vantorel {
namespace {

constexpr uint32_t leafSize = 4;
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float Vec3::*axes[] = {&Vec3::x, &Vec3::y, &Vec3::z};

Vec3 lowest(Vec3 a, Vec3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vec3 highest(Vec3 a, Vec3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

/// Half the width of a face's box: its sphere and its corners, with room for the exact tests' rounding.
float reachOf(const CollisionFace& face) {
    const float radius = std::max({face.radius, distance(face.centre, face.v0),
                                   distance(face.centre, face.v1), distance(face.centre, face.v2)});
    return radius + 0.1f + (radius + length(face.centre)) * 1e-4f;
}

}  // namespace

FaceTree::FaceTree(const CollisionMesh& mesh) {
    for (int32_t number = 1; number <= mesh.lastFace(); ++number) {
        if (isFinite(mesh.faces[number].centre))
            numbers_.push_back(number);
    }
    build(mesh, 0, static_cast<uint32_t>(numbers_.size()));
}

void FaceTree::build(const CollisionMesh& mesh, uint32_t first, uint32_t count) {
    const std::span faces = std::span(numbers_).subspan(first, count);
    Box box{{infinity, infinity, infinity}, {-infinity, -infinity, -infinity}};
    Box centres = box;
    for (const int32_t number : faces) {
        const CollisionFace& face = mesh.faces[number];
        const Vec3 reach = Vec3{1, 1, 1} * reachOf(face);
        box = {lowest(box.low, face.centre - reach), highest(box.high, face.centre + reach)};
        centres = {lowest(centres.low, face.centre), highest(centres.high, face.centre)};
    }

    const size_t node = nodes_.size();
    nodes_.push_back({box, 0, first, count <= leafSize ? count : 0});
    if (count > leafSize) {
        const Vec3 spread = centres.high - centres.low;
        const auto widest = *std::ranges::max_element(axes, {}, [&](auto axis) { return spread.*axis; });
        const uint32_t half = count / 2;
        std::ranges::nth_element(faces, faces.begin() + half, {},
                                 [&](int32_t number) { return mesh.faces[number].centre.*widest; });
        build(mesh, first, half);
        build(mesh, first + half, count - half);
    }
    nodes_[node].skipTo = static_cast<uint32_t>(nodes_.size());
}

void FaceTree::find(auto touches, std::vector<int32_t>& found) const {
    found.clear();
    for (size_t index = 0; index < nodes_.size();) {
        const Node& node = nodes_[index];
        if (!touches(node.box)) {
            index = node.skipTo;
            continue;
        }
        for (uint32_t i = 0; i < node.count; ++i)
            found.push_back(numbers_[node.first + i]);
        ++index;
    }
}

void FaceTree::findAlong(const Ray& ray, std::vector<int32_t>& found) const {
    const Vec3 perUnit{1 / ray.direction.x, 1 / ray.direction.y, 1 / ray.direction.z};
    const auto crosses = [&](const Box& box) {
        float enters = 0;
        float leaves = infinity;
        for (const auto axis : axes) {
            // A ray that runs in one of the box's sides gives NaN here, and passes no face either way.
            const float low = (box.low.*axis - ray.origin.*axis) * perUnit.*axis;
            const float high = (box.high.*axis - ray.origin.*axis) * perUnit.*axis;
            enters = std::max(enters, std::min(low, high));
            leaves = std::min(leaves, std::max(low, high));
        }
        return enters <= leaves && enters < infinity;
    };
    find(crosses, found);
}

void FaceTree::findNear(Vec3 point, float margin, std::vector<int32_t>& found) const {
    const float reach = std::max(margin, 0.0f) * 1.0001f;
    const auto within = [&](const Box& box) {
        const Vec3 gap = point - lowest(highest(point, box.low), box.high);
        return dot(gap, gap) <= reach * reach;
    };
    find(within, found);
}

}  // namespace vantorel
