/*
 * Shapes the land around a course and turns it into ground and water meshes. The constructor lays
 * a square grid over the course and works out a height for each node from noise, the theme and the
 * distance to the road. Everything later reads those stored heights: lookups interpolate between
 * them, and the mesh takes its positions and slopes from them. The course must therefore be
 * complete, jump included, before a landscape is made from it.
 */
#include "sample_game/tracks/landscape.h"

#include <algorithm>
#include <cmath>

#include "sample_game/kit/canvas.h"
#include "sample_game/tracks/noise.h"

namespace vantorel::sample {
namespace {

constexpr float cellSize = 1000;
constexpr float margin = 15000;  ///< Land beyond the course on every side.

float levelDistance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z));
}

float groundNoise(const Vec3& point, float featureSize, uint32_t seed) {
    // The shift by 100 keeps the noise coordinates positive on land west or south of the origin: x
    // = -44000 with feature size 2500 gives 82.4.
    return cloudNoise({100 + point.x / featureSize, 100 + point.z / featureSize}, seed);
}

}  // namespace

// A square as wide as the longer extent of the centre line, centred on its bounding box.
Footprint footprintOf(const Course& course) {
    const auto [west, east] =
        std::ranges::minmax(course.stations(), {}, [](const Station& s) { return s.centre.x; });
    const auto [south, north] =
        std::ranges::minmax(course.stations(), {}, [](const Station& s) { return s.centre.z; });
    return {{(west.centre.x + east.centre.x) / 2, 0, (south.centre.z + north.centre.z) / 2},
            std::max(east.centre.x - west.centre.x, north.centre.z - south.centre.z)};
}

Landscape::Landscape(const Course& course, const Theme& theme, uint32_t seed)
    : course_(course), theme_(theme), seed_(seed) {
    const Footprint footprint = footprintOf(course);
    // Rounding down drops less than one cell; the origin is worked out from the cell count, so the
    // loss is shared by both sides. A side of 30000 gives 60 cells.
    cells_ = static_cast<int>((footprint.side + 2 * margin) / cellSize);
    origin_ = footprint.centre - Vec3{1, 0, 1} * (static_cast<float>(cells_) * cellSize / 2);
    // Nodes outnumber cells by one in each direction, hence <=. Rows are stored one after another,
    // the order that node() relies on.
    for (int row = 0; row <= cells_; ++row) {
        for (int column = 0; column <= cells_; ++column) {
            const Vec3 step{static_cast<float>(column), 0, static_cast<float>(row)};
            heights_.push_back(shapeGround(origin_ + step * cellSize));
        }
    }
}

float Landscape::roadDistance(const Vec3& point) const {
    float nearest = INFINITY;
    for (const Station& station : course_.stations())
        nearest = std::min(nearest, levelDistance(station.centre, point));
    return nearest;
}

float Landscape::shapeGround(const Vec3& point) const {
    // No corner of a cell that the road crosses may stand higher than the road.
    constexpr float roadReach = barrierLine + cellSize * 1.42f;
    float ceiling = INFINITY;
    float roadHeights = 0;
    float weights = 0;
    for (const Station& station : course_.stations()) {
        const float distance = levelDistance(station.centre, point);
        // On a banked road one side hangs lower than the centre, so the limit starts from that
        // side.
        const float lowEdge = station.centre.y - std::abs(station.right.y) * barrierLine;
        // The ground stays 25 below the road's low edge out to 2100, which is the barrier line
        // plus a cell's diagonal, then may rise 0.8 per unit: at 3100 it may stand 775 above that
        // edge. The smallest limit wins, so where two parts of the road cross, the lower one
        // decides.
        ceiling = std::min(ceiling, lowEdge - 25 + std::max(distance - roadReach, 0.0f) * 0.8f);
        // The weight falls from 1 on the station to 1/8 at 1000 and 1/1000 at 3000, so the average
        // follows the nearest piece of road.
        const float weight = 1 / std::pow(1 + distance * distance / 1e6f, 3.0f);
        roadHeights += weight * station.centre.y;
        weights += weight;
    }

    const float distance = roadDistance(point);
    const float rolling = groundNoise(point, 8000, seed_) - 0.42f;
    const float peaks = groundNoise(point, 5000, seed_ + 8);
    const float remote = smoothStep(4500, 14000, distance);
    // Within 3500 of the start line the land counts as fully dry, whatever the noise says.
    const float home = 1 - smoothStep(3500, 7000, levelDistance(course_[0].centre, point));
    const float wild = waterLevel + 400 + theme_.hills * 3.5f * rolling +
                       theme_.rim * remote * (theme_.rim > 0 ? 2.2f * peaks * peaks + 0.2f : 1);

    // The land rises to carry the road, except across lakes, which the road bridges.
    const float dry = std::max(smoothStep(waterLevel - 300, waterLevel + 200, wild), home);
    // Full support within 1500 of the road, none beyond 6000. The ceiling is applied after the
    // blend, so that neither wild hills nor the averaged road height can bury the road.
    const float carried = (1 - smoothStep(1500, 6000, distance)) * dry;
    const float land = std::min(std::lerp(wild, roadHeights / weights, carried), ceiling);

    // One station past the take-off is the middle of the two-station gap. A river bed at 300 is
    // cut there, 700 to either side along the road and 3000 across it before it fades; land
    // already deeper is left alone.
    const Station& jump = course_[course_.takeOff() + 1];
    const Vec3 fromJump = point - jump.centre;
    const float river = (1 - smoothStep(700, 1700, std::abs(dot(fromJump, jump.look)))) *
                        (1 - smoothStep(3000, 6000, std::abs(dot(fromJump, jump.right))));
    return std::lerp(land, std::min(land, waterLevel - 300), river);
}

Vec3 Landscape::node(int column, int row) const {
    // Clamping lets callers ask for neighbours beyond the border, as the normals and height
    // lookups do.
    column = std::clamp(column, 0, cells_);
    row = std::clamp(row, 0, cells_);
    return origin_ + Vec3{static_cast<float>(column) * cellSize,
                          heights_[static_cast<size_t>(row * (cells_ + 1) + column)],
                          static_cast<float>(row) * cellSize};
}

float Landscape::heightAt(const Vec3& point) const {
    const Vec3 cell = (point - origin_) * (1 / cellSize);
    const int column = static_cast<int>(cell.x);
    const int row = static_cast<int>(cell.z);
    const float east = cell.x - static_cast<float>(column);
    const float north = cell.z - static_cast<float>(row);
    const float near = node(column, row).y;
    const float far = node(column + 1, row + 1).y;
    // Each cell is split along its south-west to north-east diagonal, and the larger fraction
    // tells which half the point is in. With corners 1000, 1200 (east) and 1300 (far), east 0.75
    // and north 0.25 give 1000 + 150 + 25 = 1175. On the diagonal `side` cancels out, so the
    // halves meet without a step. The point must lie on the grid.
    const float side = east > north ? node(column + 1, row).y : node(column, row + 1).y;
    return near + (side - near) * std::max(east, north) + (far - side) * std::min(east, north);
}

MeshVertex Landscape::groundVertex(int column, int row) const {
    const Vec3 point = node(column, row);
    const Vec3 normal = normalized(
        cross(node(column, row + 1) - node(column, row - 1), node(column + 1, row) - node(column - 1, row)));
    const float patches = groundNoise(point, 2500, seed_ + 20);
    uint32_t colour = blend(theme_.lowland, theme_.highland, smoothStep(700, 4500, point.y) + patches - 0.4f);
    // Cliff colour starts at slopes of about 28 degrees and is complete near 49. The shore is
    // blended in afterwards, so beaches cover steep banks too, fading out 330 above the water.
    colour = blend(colour, theme_.cliff, 1 - smoothStep(0.66f, 0.88f, normal.y));
    colour = blend(theme_.shore, colour, smoothStep(waterLevel, waterLevel + 330, point.y));
    return {point, normal, {point.x / 1500, point.z / 1500}, colour};
}

void Landscape::buildWater(MeshBuilder& mesh) const {
    // Tiled, since fog is worked out at the vertices.
    constexpr int tiles = 12;
    // Twelve tiles each way make a sheet of 120000 by 120000 around the grid's middle.
    constexpr float tile = 5000;
    const Vec3 middle = node(cells_ / 2, cells_ / 2);
    const auto corner = [&](int column, int row) {
        const Vec3 point{middle.x + static_cast<float>(column) * tile, waterLevel,
                         middle.z + static_cast<float>(row) * tile};
        return MeshVertex{point, skyward, {point.x / 2500, point.z / 2500}, theme_.water};
    };
    mesh.useMaterial(textures::ripples);
    for (int row = -tiles; row < tiles; ++row) {
        for (int column = -tiles; column < tiles; ++column) {
            mesh.face(std::array{corner(column, row), corner(column, row + 1), corner(column + 1, row + 1),
                                 corner(column + 1, row)});
        }
    }
}

void Landscape::build(TrackMeshes& meshes) const {
    meshes.lit.useMaterial(textures::ground);
    for (int row = 0; row < cells_; ++row) {
        for (int column = 0; column < cells_; ++column) {
            const std::array cell{groundVertex(column, row), groundVertex(column, row + 1),
                                  groundVertex(column + 1, row + 1), groundVertex(column + 1, row)};
            // Cells with no corner above the water are left out, as the water sheet hides them.
            // One higher corner is enough to keep a cell, so that the shore runs on below the
            // surface without a gap.
            if (std::ranges::any_of(cell, [](auto& v) { return v.position.y > waterLevel; }))
                meshes.lit.face(cell);
        }
    }
    buildWater(meshes.glowing);
}

}  // namespace vantorel::sample
