/*
 * Fills a track's lit and glowing meshes with what stands beside and above the road, and builds
 * the sky dome as a mesh of its own. Builders take a station from the course, put a scoped
 * placement on the mesh and then draw in local coordinates around the origin. Material, colour and
 * UV rectangle are state on the shared meshes, so a builder sets what it needs before it draws.
 * One Dice serves the props first and the balloons after them, so a change in the draws made for
 * props also moves the balloons.
 */
#include "sample_game/tracks/scenery.h"

#include <algorithm>

namespace vantorel::sample {
namespace {

// Posts and boards stand this far from the road's centre line; the hoops use it as their radius
// and the props as their nearest limit.
constexpr float trackside = barrierLine + 70;
constexpr uint32_t steel = 0xffd8dce4;

/// Places both halves of the mesh beside a station, with x across the road and z along it.
struct AtStation {
    // Both placements last as long as this object, so it has to be a named local that outlives the
    // drawing calls.
    AtStation(TrackMeshes& meshes, const Station& station, float across, float yaw = 0)
        : lit(meshes.lit.place({station.at(across), station.yaw() + yaw})),
          glowing(meshes.glowing.place({station.at(across), station.yaw() + yaw})) {}

    MeshBuilder::PlacementScope lit;
    MeshBuilder::PlacementScope glowing;
};

void paintedBox(MeshBuilder& mesh, uint32_t colour, const Vec3& centre, const Vec3& size) {
    mesh.useMaterial(textures::plain);
    mesh.useColour(colour);
    mesh.box(centre, size);
}

/// An upright picture facing the cars that come towards it.
void signFace(MeshBuilder& mesh, const Vec3& centre, float width, float height) {
    // The corners run clockwise from the top left in a plane of constant z. Material and colour
    // must be set by the caller.
    const Vec3 x{width / 2, 0, 0};
    const Vec3 y{0, height / 2, 0};
    mesh.quad(centre - x + y, centre + x + y, centre + x - y, centre - x - y);
}

void buildStartGantry(TrackMeshes& meshes, const Course& course, const Theme& theme) {
    const AtStation placed(meshes, course[1], 0);
    // The posts are 800 tall around a centre at 200, so they run from 200 below the road to 600
    // above it.
    for (const float side : {-trackside, trackside})
        paintedBox(meshes.lit, steel, {side, 200, 0}, {70, 800, 70});
    paintedBox(meshes.lit, theme.kerb, {0, 490, 0}, {2 * trackside, 200, 50});
    meshes.glowing.useMaterial(textures::banner);
    meshes.glowing.useColour(plainWhite);
    // The beam is 50 deep, so its face lies at 25 and the banner at 30 floats just in front of it.
    // The half turn puts a second banner on the other side.
    for (const float yaw : {0.0f, pi}) {
        const auto facing = meshes.glowing.place({.yaw = yaw});
        signFace(meshes.glowing, {0, 490, -30}, 1360, 170);
    }
}

void buildGrandstand(TrackMeshes& meshes, const Station& station, float side, const Theme& theme) {
    constexpr float half = 600;
    // The quarter turn follows the side, so that local z leads away from the road on both sides
    // and one set of coordinates serves left and right.
    const AtStation placed(meshes, station, side * (trackside + 40), side * pi / 2);
    MeshBuilder& mesh = meshes.lit;
    paintedBox(mesh, steel, {0, -130, 220}, {2 * half, 400, 440});
    paintedBox(mesh, steel, {0, 240, 450}, {2 * half, 560, 20});
    for (const float x : {-half, half})
        paintedBox(mesh, steel, {x, 280, 10}, {16, 460, 16});
    for (int stripe = 0; stripe < 6; ++stripe) {
        // Six stripes, 200 wide, have their centres at -500, -300 and so on to 500, which covers
        // the roof from -600 to 600 without gaps.
        const float x = (static_cast<float>(stripe) - 2.5f) * half / 3;
        paintedBox(mesh, stripe % 2 == 0 ? theme.barrier : plainWhite, {x, 520, 210}, {half / 3, 24, 520});
    }
    meshes.glowing.useMaterial(textures::crowd);
    meshes.glowing.useColour(theme.sunlight);
    // A rectangle two wide shows the crowd picture twice along the stand. It is reset after the
    // quad, or later glowing quads would repeat their textures too.
    meshes.glowing.useUvRect({{0, 0}, {2, 1}});
    meshes.glowing.quad({-half, 400, 438}, {half, 400, 438}, {half, 72, 0}, {-half, 72, 0});
    meshes.glowing.useUvRect({});
}

/// Arrow boards round the outside of every bend.
void buildBendSigns(TrackMeshes& meshes, const Course& course) {
    for (int index = 0; index < course.size(); index += 3) {
        if (course[index].curvature == 0)
            continue;
        // The sign of the curvature tells the inner side: at 1 the board stands at -trackside, on
        // the outside.
        const float inwards = std::copysign(1.0f, course[index].curvature);
        const AtStation placed(meshes, course[index], -inwards * trackside, -inwards * 0.7f);
        paintedBox(meshes.lit, steel, {0, 40, 12}, {14, 300, 14});
        meshes.glowing.useMaterial(textures::chevrons);
        meshes.glowing.useColour(0xffffe040);
        // The texture's arrows point up, so a quarter roll turns them towards the inside of the
        // bend. It also makes the 130 by 170 board lie 170 wide.
        const auto pointing = meshes.glowing.place({.at = {0, 150, 0}, .roll = -inwards * pi / 2});
        signFace(meshes.glowing, {}, 130, 170);
    }
}

void buildLamps(TrackMeshes& meshes, const Course& course, const Theme& theme) {
    for (int index = 8; index < course.size() - 6; index += 6) {
        if (!course.paved(index) || course[index].curvature != 0)
            continue;
        // The side follows the index and not the number of lamps built: 8 gives -1, 14 gives 1, 20
        // gives -1. Skipped stations therefore don't disturb the pattern.
        const float side = index % 12 < 6 ? 1 : -1;
        const AtStation placed(meshes, course[index], side * (barrierLine + 15));
        paintedBox(meshes.lit, steel, {0, 200, 0}, {12, 400, 12});
        // Both variants hang from the post towards the road: a glowing arm at night, a flag in the
        // kerb colour by day.
        if (theme.night)
            paintedBox(meshes.glowing, 0xfffff4c0, {-side * 60, 400, 0}, {150, 16, 36});
        else
            paintedBox(meshes.lit, theme.kerb, {-side * 42, 310, 0}, {72, 170, 4});
    }
}

/// A run of hoops over the road to drive through, half a lap from the jump.
void buildHoops(TrackMeshes& meshes, const Course& course, const Theme& theme) {
    MeshBuilder& mesh = theme.night ? meshes.glowing : meshes.lit;
    mesh.useMaterial(textures::plain);
    // With 300 stations and the take-off at 120, half a lap on is 270, which is clamped to 255.
    // The last hoop stands ten stations further, still short of the lap's end. The clamp needs a
    // course of at least 75 stations.
    const int first =
        std::clamp((course.takeOff() + course.size() / 2) % course.size(), 30, course.size() - 45);
    for (int hoop = 0; hoop < 6; ++hoop) {
        const Station& station = course[first + 2 * hoop];
        mesh.useColour(hoop % 2 == 0 ? theme.kerb : theme.barrier);
        // The arch is modelled lying down, with its crown at negative z. The pitch stands it up,
        // and the z scale of 0.7 makes it lower than a true circle.
        const auto placed =
            mesh.place({.at = station.centre, .yaw = station.yaw(), .pitch = pi / 2, .scale = {1, 1, 0.7f}});
        mesh.surface(
            10, 4,
            [](float u, float v) {
                // The arc covers 1.15 half turns, about 103 degrees to either side of the crown,
                // so both ends sink below the road's level.
                const float round = (u - 0.5f) * 1.15f * pi;
                const float radius = trackside + 34 * std::sin(v * 2 * pi);
                return Vec3{radius * std::sin(round), 34 * std::cos(v * 2 * pi), -radius * std::cos(round)};
            },
            Shading::smooth);
    }
}

// Ground already taken, which later props must keep clear of.
struct Plot {
    Vec3 centre;
    float reach;
};

void scatterProps(TrackMeshes& meshes, const Course& course, const Landscape& land, const Theme& theme,
                  Dice& dice) {
    // The budget comes on top of the triangles already in both meshes. It is checked before a try,
    // so the last prop may overshoot it; the limit on tries ends the loop when few spots are free.
    constexpr size_t triangleBudget = 14000;
    constexpr int mostTries = 4000;
    const auto triangles = [&] { return meshes.lit.faces().size() + meshes.glowing.faces().size(); };
    const size_t limit = triangles() + triangleBudget;

    // The first plot belongs to no prop: it keeps 2400 around the start clear.
    std::vector<Plot> plots{{course[0].centre, 2400}};
    for (int tries = 0; tries < mostTries && triangles() < limit; ++tries) {
        const Prop prop = theme.props[dice.below(theme.props.size())];
        const float scale = dice.between(0.8f, 1.4f);
        const float reach = reachOf(prop) * scale;
        // Most props stand close to the road, where they rush past.
        const float remoteness = dice.between(0, 1);
        const float side = dice.below(2) == 0 ? -1 : 1;
        const Station& station = course.stations()[dice.below(course.stations().size())];
        // The cube pulls props towards the road: a remoteness of 0.5 adds 750, and only 1 adds the
        // full 6000.
        Vec3 spot = station.at(side * (trackside + reach + 100 + 6000 * std::pow(remoteness, 3.0f)));
        spot.y = land.heightAt(spot);

        const auto overlaps = [&](const Plot& plot) {
            return length(plot.centre - spot) < plot.reach + reach;
        };
        // The offset clears only the station it was measured from. Another stretch of the course
        // may pass close to the spot, hence the distance to the whole road.
        if (spot.y < waterLevel + 40 || std::ranges::any_of(plots, overlaps) ||
            land.roadDistance(spot) < trackside + reach)
            continue;
        plots.push_back({spot, reach});
        // A tower keeps yaw 0 and takes no draw from the dice for it.
        const Placement placement{.at = spot,
                                  .yaw = prop == Prop::tower ? 0 : dice.between(0, 2 * pi),
                                  .scale = {scale, scale, scale}};
        const auto lit = meshes.lit.place(placement);
        const auto glowing = meshes.glowing.place(placement);
        buildProp(meshes, prop, theme, dice);
    }
}

void floatBalloons(MeshBuilder& mesh, const Course& course, const Landscape& land, Dice& dice) {
    for (int index = 20; index < course.size(); index += 40) {
        Vec3 spot = course[index].at(dice.between(-4000, 4000));
        // The height counts from the higher of ground and road, so a balloon over a valley still
        // clears a raised road.
        spot.y = std::max(land.heightAt(spot), course[index].centre.y) + dice.between(1700, 3000);
        const auto placed = mesh.place({spot});
        buildBalloon(mesh, dice);
    }
}

}  // namespace

void buildScenery(TrackMeshes& meshes, const Course& course, const Landscape& land, const Theme& theme,
                  uint32_t seed) {
    Dice dice(seed);
    buildStartGantry(meshes, course, theme);
    // The gantry is at station 1, so the two pairs of stands lie three stations before and after
    // it.
    for (const int index : {-2, 4}) {
        buildGrandstand(meshes, course[index], -1, theme);
        buildGrandstand(meshes, course[index], 1, theme);
    }
    buildBendSigns(meshes, course);
    buildLamps(meshes, course, theme);
    buildHoops(meshes, course, theme);
    scatterProps(meshes, course, land, theme, dice);
    if (!theme.night)
        floatBalloons(meshes.lit, course, land, dice);
}

MeshBuilder buildSkyDome() {
    MeshBuilder mesh;
    mesh.useMaterial(textures::sky);
    // The lower half runs past the texture's edge, where the clamped horizon colour goes on.
    mesh.useUvRect({{0, 0}, {1, 2}});
    // v runs from straight up to straight down and meets the horizon at 0.5, where the doubled UV
    // height reaches 1, the bottom edge of the texture.
    mesh.surface(
        24, 16,
        [](float u, float v) {
            const float round = u * 2 * pi;
            const float radius = std::sin(v * pi);
            return Vec3{radius * std::sin(round), std::cos(v * pi), radius * std::cos(round)} * 1000;
        },
        Shading::smooth);
    return mesh;
}

}  // namespace vantorel::sample
