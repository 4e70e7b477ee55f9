#include "client/platform/gl/culling.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/gl/buffer_cache.h"

namespace vantorel::gl {
namespace {

/// Triangles of a large draw are judged in runs of this many indices. A run that reaches across a side of
/// the view is drawn whole: judging its triangles one by one cost the main thread more than the driver
/// saved on the few that it left out.
constexpr uint32_t runIndices = 3 * 8;
/// A list of triangles is judged by runs from this many indices on.
constexpr uint32_t splitFrom = 3 * 64;

struct Bounds {
    Vec3 low, high;

    void add(const Vec3& point) {
        low = {std::min(low.x, point.x), std::min(low.y, point.y), std::min(low.z, point.z)};
        high = {std::max(high.x, point.x), std::max(high.y, point.y), std::max(high.z, point.z)};
    }
};

/// What is known of the positions of a draw's vertices, measured once for each version of its buffers:
/// the track and the karts draw the same ranges every frame.
struct Extent {
    bool known = false;  ///< False when a position cannot be read, or weights stray from their bones.
    /// Of a whole draw: by the bone that moves them, bone 0 when nothing does.
    std::vector<std::pair<uint8_t, Bounds>> boxes;
    /// Of a large list of triangles instead: by run.
    std::vector<std::pair<IndexRun, Bounds>> runs;
    /// Of a skinned draw: the weight slots that some vertex weighs on, one bit each.
    uint8_t weightSlots = 0;
};

struct ExtentKey {
    const void *vertices, *indices;
    uint32_t vertexVersion, indexVersion;
    size_t base;
    uint32_t stride, offset, lowest, count, first;
    bool skinned;
    bool operator==(const ExtentKey&) const = default;
};

struct ExtentKeyHash {
    size_t operator()(const ExtentKey& key) const {
        const auto mixed =
            reinterpret_cast<uintptr_t>(key.vertices) ^ (reinterpret_cast<uintptr_t>(key.indices) << 3) ^
            (uint64_t{key.vertexVersion} << 40) ^ (uint64_t{key.indexVersion} << 48) ^
            (uint64_t{key.base} << 8) ^ (uint64_t{key.lowest} << 24) ^ key.count ^
            (uint64_t{key.first} << 12) ^ (uint64_t{key.stride} << 52) ^ uint64_t { key.skinned };
        return std::hash<uint64_t>{}(mixed);
    }
};

/// `vertex` as the indices name it.
bool readFloats(const Geometry& geometry, uint32_t vertex, const Attribute& attribute, float* values,
                uint32_t count) {
    if (!attribute.present() || static_cast<uint32_t>(attribute.components) < count)
        return false;
    const uint8_t* at = &geometry.vertices[geometry.base + size_t{vertex} * geometry.stride +
                                           static_cast<size_t>(attribute.offset)];
    if (attribute.type == GL_FLOAT) {
        std::memcpy(values, at, count * sizeof(float));
        return true;
    }
    for (uint32_t index = 0; index < count; ++index)
        values[index] =
            attribute.normalised ? static_cast<float>(at[index]) / 255.0f : static_cast<float>(at[index]);
    return true;
}

std::optional<Vec3> positionOf(const Geometry& geometry, uint32_t vertex) {
    float xyz[3];
    if (!readFloats(geometry, vertex, geometry.format.attributes[VertexFormat::Position], xyz, 3) ||
        !std::isfinite(xyz[0]) || !std::isfinite(xyz[1]) || !std::isfinite(xyz[2]))
        return std::nullopt;
    return Vec3{xyz[0], xyz[1], xyz[2]};
}

/// The shader sums the bones' places by the weights: the vertex stays among them while the weights are
/// positive and add up to one.
Extent measureByBone(const Geometry& geometry, bool skinned) {
    const Attribute &weights = geometry.format.texCoords(1), &bones = geometry.format.texCoords(2);
    std::array<std::optional<Bounds>, d3d::boneCount> byBone{};
    uint8_t weightSlots = 0;
    for (uint32_t vertex = geometry.lowest; vertex < geometry.lowest + geometry.vertexCount; ++vertex) {
        const std::optional<Vec3> point = positionOf(geometry, vertex);
        if (!point)
            return {};
        const auto add = [&](uint32_t bone) {
            if (byBone[bone])
                byBone[bone]->add(*point);
            else
                byBone[bone] = Bounds{*point, *point};
        };
        if (!skinned) {
            add(0);
            continue;
        }
        float weight[4], bone[4];
        if (!readFloats(geometry, vertex, weights, weight, 4) ||
            !readFloats(geometry, vertex, bones, bone, 4))
            return {};
        float sum = 0;
        for (uint32_t slot = 0; slot < 4; ++slot) {
            if (!(weight[slot] >= 0) || !(bone[slot] >= 0 && bone[slot] < d3d::boneCount))
                return {};
            sum += weight[slot];
            if (weight[slot] > 0) {
                add(static_cast<uint32_t>(bone[slot]));
                weightSlots |= uint8_t(1u << slot);
            }
        }
        if (!(std::abs(sum - 1) <= 1e-3f))
            return {};
    }
    Extent extent{.known = true, .boxes = {}, .runs = {}, .weightSlots = weightSlots};
    for (uint32_t bone = 0; bone < d3d::boneCount; ++bone)
        if (byBone[bone])
            extent.boxes.emplace_back(static_cast<uint8_t>(bone), *byBone[bone]);
    return extent;
}

template <class Index>
Extent measureRuns(const Geometry& geometry, const d3d::DrawCall& call) {
    if (geometry.format.attributes[VertexFormat::Position].type != GL_FLOAT)
        return {};
    Extent extent{.known = true, .boxes = {}, .runs = {}};
    for (uint32_t start = 0; start < geometry.count; start += runIndices) {
        const uint32_t count = std::min(runIndices, geometry.count - start);
        IndexRun run{call.first + start, count, UINT32_MAX, 0};
        std::optional<Bounds> box;
        for (uint32_t at = start; at < start + count; ++at) {
            Index index;
            std::memcpy(&index, &geometry.indices[size_t{at} * sizeof(Index)], sizeof index);
            const std::optional<Vec3> point = positionOf(geometry, index);
            if (!point)
                return {};
            run.lowest = std::min<uint32_t>(run.lowest, index);
            run.highest = std::max<uint32_t>(run.highest, index);
            if (box)
                box->add(*point);
            else
                box = Bounds{*point, *point};
        }
        extent.runs.emplace_back(run, *box);
    }
    return extent;
}

bool splitsIntoRuns(const Geometry& geometry, const d3d::DrawCall& call, bool skinned) {
    return !skinned && !call.userIndices && !geometry.indices.empty() && geometry.mode == GL_TRIANGLES &&
           geometry.count >= splitFrom;
}

BufferCache<ExtentKey, Extent, ExtentKeyHash>& extents() {
    static BufferCache<ExtentKey, Extent, ExtentKeyHash> known;
    return known;
}

const Extent& extentOf(const Geometry& geometry, const d3d::State& state, const d3d::DrawCall& call,
                       bool skinned) {
    auto& known = extents();
    const bool split = splitsIntoRuns(geometry, call, skinned);
    const ExtentKey key{.vertices = &state.stream->contents,
                        .indices = split ? &state.indices->contents : nullptr,
                        .vertexVersion = state.stream->contents.version,
                        .indexVersion = split ? state.indices->contents.version : 0,
                        .base = geometry.base,
                        .stride = geometry.stride,
                        .offset =
                            static_cast<uint32_t>(geometry.format.attributes[VertexFormat::Position].offset),
                        .lowest = geometry.lowest,
                        .count = split ? geometry.count : geometry.vertexCount,
                        .first = split ? call.first : 0,
                        .skinned = skinned};
    if (const Extent* found = known.find(key))
        return *found;
    Extent extent = !split                               ? measureByBone(geometry, skinned)
                    : call.indexFormat == D3DFMT_INDEX32 ? measureRuns<uint32_t>(geometry, call)
                                                         : measureRuns<uint16_t>(geometry, call);
    return known.add(key, std::move(extent), {key.vertices, key.indices});
}

/// Which sides of the clip volume points lie outside of, one bit each.
class ClipSides {
public:
    static constexpr uint8_t everySide = 0x3f;

    ClipSides(const Matrix& toClip, const Placement& placement)
        : toClip_(toClip), pixelX_(1.0 / placement.box.width), pixelY_(1.0 / placement.box.height) {}

    uint8_t sidesOutside(const Vec3& point) const {
        const Clip c = times(point, toClip_);
        // As the shader's last step and the viewport's pixel offset leave the sides.
        const std::array<double, 6> distances{c.x + c.w * (1 + pixelX_),
                                              -c.x + c.w * (1 - pixelX_),
                                              -c.y + c.w * (1 + pixelY_),
                                              c.y + c.w * (1 - pixelY_),
                                              c.z,
                                              c.w - c.z};
        // Room for the driver's rounding, which works in single precision.
        const double slack = 1e-3 * (std::abs(c.x) + std::abs(c.y) + std::abs(c.z) + std::abs(c.w));
        uint8_t sides = 0;
        for (size_t side = 0; side < distances.size(); ++side)
            if (distances[side] < -slack)
                sides |= uint8_t(1u << side);
        return sides;
    }

    /// The sides that the whole box lies outside of; `bone`, when given, moves it first, and the shader
    /// keeps x, y and z of its product.
    uint8_t sidesOutside(const Bounds& box, const Matrix* bone) const {
        uint8_t sides = everySide;
        for (int corner = 0; corner < 8; ++corner) {
            Vec3 point{corner & 1 ? box.high.x : box.low.x, corner & 2 ? box.high.y : box.low.y,
                       corner & 4 ? box.high.z : box.low.z};
            if (bone) {
                const Clip moved = times(point, *bone);
                point = {static_cast<float>(moved.x), static_cast<float>(moved.y),
                         static_cast<float>(moved.z)};
            }
            sides &= sidesOutside(point);
        }
        return sides;
    }

    /// Whether a box without a bone lies wholly outside a side, judged from its centre and its reach along
    /// each clip coordinate. Its bounds are looser than those of its corners, so it says so only where every
    /// corner would.
    bool liesOutside(const Bounds& box) const {
        const double centre[3]{(double{box.low.x} + box.high.x) / 2, (double{box.low.y} + box.high.y) / 2,
                               (double{box.low.z} + box.high.z) / 2};
        const double half[3]{(double{box.high.x} - box.low.x) / 2, (double{box.high.y} - box.low.y) / 2,
                             (double{box.high.z} - box.low.z) / 2};
        const auto at = [&](int index) {
            return centre[0] * toClip_.m[0][index] + centre[1] * toClip_.m[1][index] +
                   centre[2] * toClip_.m[2][index] + toClip_.m[3][index];
        };
        const Clip c{at(0), at(1), at(2), at(3)};
        const auto reach = [&](int index) {
            return half[0] * std::abs(toClip_.m[0][index]) + half[1] * std::abs(toClip_.m[1][index]) +
                   half[2] * std::abs(toClip_.m[2][index]);
        };
        const double rx = reach(0), ry = reach(1), rz = reach(2), rw = reach(3);
        // The largest slack that a corner can have, as above.
        const double slack =
            1e-3 * (std::abs(c.x) + rx + std::abs(c.y) + ry + std::abs(c.z) + rz + std::abs(c.w) + rw);
        // Each side's distance at the centre, and how far it can change within the box.
        const std::array<std::pair<double, double>, 6> distances{
            std::pair{c.x + c.w * (1 + pixelX_), rx + rw * std::abs(1 + pixelX_)},
            std::pair{-c.x + c.w * (1 - pixelX_), rx + rw * std::abs(1 - pixelX_)},
            std::pair{-c.y + c.w * (1 + pixelY_), ry + rw * std::abs(1 + pixelY_)},
            std::pair{c.y + c.w * (1 - pixelY_), ry + rw * std::abs(1 - pixelY_)},
            std::pair{c.z, rz},
            std::pair{c.w - c.z, rw + rz}};
        return std::ranges::any_of(distances,
                                   [&](const auto& side) { return side.first + side.second < -slack; });
    }

private:
    Matrix toClip_;
    double pixelX_, pixelY_;
};

/// The triangles of the runs that can reach the view, in their order.
template <class Index>
Reach keptRuns(const Geometry& geometry, const d3d::DrawCall& call, const Extent& extent,
               const ClipSides& sides) {
    static std::vector<uint8_t> kept;
    kept.clear();
    uint32_t lowest = UINT32_MAX, highest = 0;
    bool all = true;
    for (const auto& [run, box] : extent.runs) {
        if (sides.liesOutside(box)) {
            all = false;
            continue;
        }
        const uint8_t* indices = &geometry.indices[size_t{run.first - call.first} * sizeof(Index)];
        kept.insert(kept.end(), indices, indices + size_t{run.count} * sizeof(Index));
        lowest = std::min(lowest, run.lowest);
        highest = std::max(highest, run.highest);
    }
    if (all)
        return {};
    if (kept.empty())
        return {.whole = false, .runs = {}, .indices = {}};
    return {.whole = false,
            .runs = {IndexRun{0, static_cast<uint32_t>(kept.size() / sizeof(Index)), lowest, highest}},
            .indices = kept};
}

}  // namespace

Matrix narrowed(Matrix projection, float scale) {
    for (auto& row : projection.m)
        row[0] *= scale;
    return projection;
}

Clip times(const Vec3& point, const Matrix& matrix) {
    const auto column = [&](int index) {
        return double{point.x} * matrix.m[0][index] + double{point.y} * matrix.m[1][index] +
               double{point.z} * matrix.m[2][index] + matrix.m[3][index];
    };
    return {column(0), column(1), column(2), column(3)};
}

Reach reachOf(const Geometry& geometry, const d3d::State& state, const d3d::DrawCall& call,
              const ProgramKey& key, const Placement& placement) {
    const bool skinned = key.effectMode == d3d::Technique::Skinned;
    // Points and lines can be wider than a pixel and reach past the side that they lie beyond.
    const bool triangles = geometry.mode == GL_TRIANGLES || geometry.mode == GL_TRIANGLE_STRIP ||
                           geometry.mode == GL_TRIANGLE_FAN;
    if (key.pretransformed || call.userVertices || !state.stream || geometry.vertexCount == 0 || !triangles ||
        placement.box.width <= 0 || placement.box.height <= 0 ||
        (key.effectMode != d3d::Technique::None && !state.effect))
        return {};
    const Extent& extent = extentOf(geometry, state, call, skinned);
    if (!extent.known)
        return {};

    const Matrix toClip =
        key.effectMode == d3d::Technique::None
            ? state.world * state.view * narrowed(state.projection, placement.scale)
            : state.effect->world * narrowed(state.effect->worldViewProjection, placement.scale);
    const ClipSides clipSides(toClip, placement);
    if (!extent.runs.empty())
        return call.indexFormat == D3DFMT_INDEX32 ? keptRuns<uint32_t>(geometry, call, extent, clipSides)
                                                  : keptRuns<uint16_t>(geometry, call, extent, clipSides);
    uint8_t outside = ClipSides::everySide;
    for (const auto& [bone, box] : extent.boxes)
        outside &= clipSides.sidesOutside(box, skinned ? &state.effect->bones[bone] : nullptr);
    if (outside)
        return {.whole = false, .runs = {}, .indices = {}};
    return {
        .whole = true, .runs = {}, .indices = {}, .weightSlots = skinned ? extent.weightSlots : uint8_t{0}};
}

void forgetExtents(const void* buffer) {
    extents().forget(buffer);
}

}  // namespace vantorel::gl
