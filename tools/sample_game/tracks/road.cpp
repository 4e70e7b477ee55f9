/*
 * Builds the drawn road and the separate mesh that cars collide with. Both walk the course stretch
 * by stretch and sweep bands of a cross-section from one station to the next, and both place the
 * barrier at `barrierLine`, so what is seen and what is hit agree. `buildRoad` leaves out unpaved
 * stretches, then closes the deck at the gap and lays decals last. Mesh settings such as material,
 * colour and texture rectangle persist between calls, so the helpers set what they need and put
 * the texture rectangle back.
 */
#include "sample_game/tracks/road.h"

#include <algorithm>
#include <cmath>

namespace vantorel::sample {
namespace {

constexpr float barrierHeight = 46;
constexpr float deckEdge = barrierLine + 30;
constexpr float deckThickness = 110;
// Keeps decals just above the asphalt, as two surfaces at the same height would flicker.
constexpr float decalLift = 2;
constexpr uint32_t concrete = 0xffc4c4c8;
constexpr uint32_t linePaint = 0xfff4f4f0;

/// Sweeps pieces of the cross-section along one stretch between two stations.
class Sweep {
public:
    // The far station is `index + 1`, so the last stretch asks for index `size()` and closes the
    // lap.
    Sweep(MeshBuilder& mesh, const Course& course, int index)
        : mesh_(mesh), near_(course[index]), far_(course[index + 1]), index_(index) {}

    /// Limits what follows to a part of the stretch.
    void over(float from, float to) {
        from_ = from;
        to_ = to;
    }

    /// A band between two {across, above} points; it faces up when `left` is left of `right`.
    void band(Vec2 left, Vec2 right, std::string_view texture, uint32_t colour) {
        mesh_.useMaterial(texture);
        mesh_.face(std::array{vertex(left, to_, colour), vertex(right, to_, colour),
                              vertex(right, from_, colour), vertex(left, from_, colour)});
    }

    /// The band on the right of the road and its mirror image on the left.
    void bands(Vec2 inner, Vec2 outer, std::string_view texture, uint32_t colour) {
        band(inner, outer, texture, colour);
        band({-outer.x, outer.y}, {-inner.x, inner.y}, texture, colour);
    }

private:
    MeshVertex vertex(Vec2 point, float along, uint32_t colour) const {
        const Vec3 near = near_.at(point.x, point.y);
        const Vec3 position = near + (far_.at(point.x, point.y) - near) * along;
        // Counting the station index into the texture keeps it continuous: stretch 4 ends at 5/3,
        // where stretch 5 begins.
        return {position, {}, {point.x / 500, (static_cast<float>(index_) + along) / 3}, colour};
    }

    MeshBuilder& mesh_;
    const Station& near_;
    const Station& far_;
    int index_;
    float from_ = 0;
    float to_ = 1;
};

bool onRamp(const Course& course, int index) {
    // The stretch that starts at the take-off is excluded, as it is already past the ramp.
    return index >= course.takeOff() - Course::rampStations && index < course.takeOff();
}

// Lays strips that share their edges from the middle outwards, so a change to one edge must reach
// both neighbours. On odd stretches the centre strip takes the road's colour, which turns the line
// into dashes.
void buildSurface(Sweep& sweep, const Course& course, int index, const Theme& theme) {
    constexpr float dashEdge = 7;
    constexpr float lineStart = roadEdge - 16;
    // Alternate stretches differ a little, which is what shows the speed.
    const bool even = index % 2 == 0;
    const uint32_t road = onRamp(course, index) ? (even ? 0xffffc828 : 0xff3c3c44)
                                                : blend(theme.road, 0xff000000, even ? 0 : 0.035f);
    sweep.band({-dashEdge, 0}, {dashEdge, 0}, textures::asphalt, even ? linePaint : road);
    sweep.bands({dashEdge, 0}, {lineStart, 0}, textures::asphalt, road);
    sweep.bands({lineStart, 0}, {roadEdge, 0}, textures::asphalt, linePaint);
    sweep.bands({kerbEdge, 0}, {barrierLine, 0}, textures::ground,
                blend(theme.verge, 0xff000000, index / 2 % 2 == 0 ? 0 : 0.07f));
    sweep.over(0, 0.5f);
    sweep.bands({roadEdge, 0}, {kerbEdge, 0}, textures::plain, theme.kerb);
    sweep.over(0.5f, 1);
    sweep.bands({roadEdge, 0}, {kerbEdge, 0}, textures::plain, linePaint);
    // The range stays set on the sweep, so it goes back to the full stretch for whatever is drawn
    // next.
    sweep.over(0, 1);
}

void buildBarriers(Sweep& sweep, uint32_t colour) {
    sweep.bands({barrierLine, 0}, {barrierLine, barrierHeight}, textures::plain, colour);
    sweep.bands({barrierLine, barrierHeight}, {deckEdge, barrierHeight}, textures::plain, colour);
}

/// Closes the end of the deck at either side of the jump's gap.
void buildDeckEnd(MeshBuilder& mesh, const Station& station) {
    mesh.useMaterial(textures::plain);
    mesh.useColour(concrete);
    const auto placed = mesh.place({.at = station.centre, .yaw = station.yaw()});
    // The top of the box is 8 below the road, so that it does not show through the surface.
    mesh.box({0, -deckThickness / 2 - 8, 0}, {2 * deckEdge, deckThickness, 20});
}

void buildPillars(MeshBuilder& mesh, const Course& course, int index, const Landscape& land) {
    const Station& station = course[index];
    const bool overRoad = std::ranges::any_of(course.stations(), [&](const Station& other) {
        const Vec3 apart = other.centre - station.centre;
        // True where another part of the course passes more than 400 below and close by, so that
        // no pillar stands on that road. The station itself is 0 below and does not count.
        return apart.y < -400 && std::hypot(apart.x, apart.z) < 2 * barrierLine;
    });
    if (overRoad)
        return;
    mesh.useMaterial(textures::plain);
    mesh.useColour(concrete);
    for (const float across : {-roadEdge, roadEdge}) {
        const Vec3 top = station.at(across, -deckThickness / 2);
        // Measured under each pillar, as the ground may slope across the road, and sunk 100 so
        // that no foot hangs free.
        const float foot = land.heightAt(top) - 100;
        mesh.cylinder({top.x, foot, top.z}, 90, top.y - foot, 6);
    }
}

/// An embankment where the ground is near, and a bridge where it is not.
void buildSupport(MeshBuilder& mesh, const Course& course, int index, const Landscape& land,
                  const Theme& theme) {
    constexpr float bankDepth = 520;
    const Vec3& centre = course[index].centre;
    const float ground = land.heightAt(centre);
    Sweep sweep(mesh, course, index);
    // With the road at 1000, ground above 580 gets a bank. The bank goes down to 480, so its foot
    // ends up at least 100 below the ground measured at the centre. Ground at or below the water
    // gets a bridge.
    if (ground > std::max(centre.y - bankDepth + 100, waterLevel)) {
        sweep.bands({deckEdge, barrierHeight}, {deckEdge, 0}, textures::plain, concrete);
        sweep.bands({deckEdge, 0}, {deckEdge + 800, -bankDepth}, textures::ground, theme.lowland);
        return;
    }
    sweep.bands({deckEdge, barrierHeight}, {deckEdge, -deckThickness}, textures::plain, concrete);
    // Runs from right to left, so that it faces down as the underside of the bridge.
    sweep.band({deckEdge, -deckThickness}, {-deckEdge, -deckThickness}, textures::plain, concrete);
    if (index % 4 == 0)
        buildPillars(mesh, course, index, land);
}

/// Lays a picture on the stretch that starts at `index`, its top pointing down the road.
void layDecal(MeshBuilder& mesh, const Course& course, int index, float left, float right, float share) {
    // Interpolates between the two stations, so that the decal follows the stretch's slope and
    // bend.
    const auto point = [&](float across, float along) {
        const Vec3 near = course[index].at(across, decalLift);
        return near + (course[index + 1].at(across, decalLift) - near) * along;
    };
    mesh.quad(point(left, share), point(right, share), point(right, 0), point(left, 0));
}

void buildDecals(TrackMeshes& meshes, const Course& course) {
    meshes.lit.useMaterial(textures::checker);
    meshes.lit.useColour(plainWhite);
    meshes.lit.useUvRect({{0, 0}, {8, 1.5f}});
    layDecal(meshes.lit, course, 0, -roadEdge, roadEdge, 0.48f);
    meshes.lit.useUvRect({});

    constexpr float padHalfWidth = 160;
    meshes.glowing.useMaterial(textures::chevrons);
    meshes.glowing.useColour(0xff50f0ff);
    for (const auto [station, across] : course.speedPads()) {
        // Covers the stretches before and after the station, which puts the pad's middle on it.
        for (const int index : {station - 1, station})
            layDecal(meshes.glowing, course, index, across - padHalfWidth, across + padHalfWidth, 1);
    }
    meshes.glowing.useColour(0xffffa030);
    meshes.glowing.useUvRect({{0, 0}, {3, 1}});
    layDecal(meshes.glowing, course, course.takeOff() - 1, -roadEdge, roadEdge, 1);
    meshes.glowing.useUvRect({});
}

}  // namespace

void buildRoad(TrackMeshes& meshes, const Course& course, const Landscape& land, const Theme& theme) {
    for (int index = 0; index < course.size(); ++index) {
        if (!course.paved(index))
            continue;
        Sweep surface(meshes.lit, course, index);
        buildSurface(surface, course, index, theme);
        const bool coloured = index / 2 % 2 == 0;
        // Barriers change colour every two stretches. At night the coloured ones go to the glowing
        // mesh, which needs a sweep of its own, since a sweep writes to one mesh.
        Sweep barriers(theme.night && coloured ? meshes.glowing : meshes.lit, course, index);
        buildBarriers(barriers, coloured ? theme.barrier : linePaint);
        buildSupport(meshes.lit, course, index, land, theme);
    }
    buildDeckEnd(meshes.lit, course[course.takeOff()]);
    buildDeckEnd(meshes.lit, course[course.landing()]);
    buildDecals(meshes, course);
}

MeshBuilder buildCollision(const Course& course) {
    // Taller than any jump, and lower than the deck of a bridge over the road.
    constexpr float wallHeight = 900;
    constexpr float wallFooting = -60;
    // A fast car is inside a wall for a frame before it bounces, and needs ground there.
    constexpr float groundEdge = barrierLine + 120;

    MeshBuilder mesh;
    for (int index = 0; index < course.size(); ++index) {
        Sweep sweep(mesh, course, index);
        // Walls also run along the unpaved stretches, so a car in mid-jump stays between them,
        // while the ground below is left out there.
        sweep.bands({barrierLine, wallFooting}, {barrierLine, wallHeight}, "", plainWhite);
        if (course.paved(index)) {
            sweep.bands({0, 0}, {groundEdge / 2, 0}, "", plainWhite);
            sweep.bands({groundEdge / 2, 0}, {groundEdge, 0}, "", plainWhite);
        }
    }
    return mesh;
}

}  // namespace vantorel::sample
