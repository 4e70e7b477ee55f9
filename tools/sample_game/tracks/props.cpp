// The trees, rocks and buildings that stand around the tracks.

#include "sample_game/tracks/scenery.h"

namespace vantorel::sample {
namespace {

constexpr float fullTurn = 2 * pi;
constexpr float footing = -120;  ///< Props reach into the ground, so that they stand on slopes.
constexpr uint32_t bark = 0xff7c5434;
// The order matters: the windmill's cap and the snowman's hat take the first entry, and houses
// pick among the first three.
constexpr uint32_t brightColours[] = {0xffe8403c, 0xffffc02c, 0xff2c90f0, 0xff40c060, 0xffb050e0};

// Takes {radius, height} points, listed from the top down. It sets the colour but not the
// material, which the caller must have chosen.
void turned(MeshBuilder& mesh, uint32_t colour, int sides, std::initializer_list<Vec2> profile) {
    mesh.useColour(colour);
    mesh.lathe({}, profile, sides, Shading::flat);
}

uint32_t leafColour(const Theme& theme, Dice& dice) {
    return blend(theme.foliage, 0xff103818, dice.between(0, 0.35f));
}

void leafyTree(MeshBuilder& mesh, const Theme& theme, Dice& dice) {
    turned(mesh, bark, 4, {{22, 240}, {38, footing}});
    // One tree in four blossoms. That case skips the roll in `leafColour`, so it uses one roll
    // fewer.
    const uint32_t crown = dice.below(4) == 0 ? theme.blossom : leafColour(theme, dice);
    turned(mesh, crown, 6, {{0, 640}, {170, 540}, {230, 330}, {0, 170}});
}

void pine(MeshBuilder& mesh, const Theme& theme, Dice& dice) {
    const uint32_t needles = leafColour(theme, dice);
    turned(mesh, bark, 3, {{28, 160}, {36, footing}});
    // The three cones overlap, each higher one starting below the tip of the one beneath (340
    // under 560, 560 under 720), so the trunk does not show between them.
    turned(mesh, needles, 6, {{0, 560}, {230, 110}});
    turned(mesh, blend(needles, theme.lowland, 0.2f), 6, {{0, 720}, {175, 340}});
    turned(mesh, blend(needles, theme.lowland, 0.6f), 6, {{0, 860}, {115, 560}});
}

void palm(MeshBuilder& mesh, const Theme& theme, Dice& dice) {
    // The lean applies while `leaning` is in scope, so the trunk and the fronds tilt together.
    const auto leaning = mesh.place({.roll = dice.between(0.05f, 0.28f)});
    turned(mesh, 0xffb48c58, 4, {{16, 620}, {34, footing}});
    mesh.useColour(leafColour(theme, dice));
    constexpr int fronds = 6;
    for (int frond = 0; frond < fronds; ++frond) {
        const auto placed = mesh.place({{0, 620, 0}, fullTurn * static_cast<float>(frond) / fronds});
        const Vec3 left{-60, 55, 160}, right{60, 55, 160}, tip{0, -70, 340};
        for (const auto& [a, b, c] : {std::array{Vec3{}, left, right}, {left, tip, right}}) {
            mesh.triangle(a, b, c);
            // The same triangle wound the other way, so that a frond can be seen from below as
            // well as from above.
            mesh.triangle(c, b, a);
        }
    }
}

void cactus(MeshBuilder& mesh, const Theme& theme, Dice& dice) {
    const uint32_t skin = leafColour(theme, dice);
    turned(mesh, skin, 5, {{0, 520}, {48, 470}, {52, footing}});
    for (const float side : {-1.0f, 1.0f}) {
        const auto arm = mesh.place({{side * 115, dice.between(150, 260), 0}});
        turned(mesh, skin, 4, {{0, 200}, {36, 165}, {36, 0}});
        // Joins the arm to the trunk: its centre is 70 from the axis and its half width 65, so it
        // spans 5 to 135.
        mesh.box({side * -45, 10, 0}, {130, 48, 46});
    }
}

void rock(MeshBuilder& mesh, const Theme& theme, Dice& dice) {
    const auto squashed =
        mesh.place({.roll = dice.between(-0.3f, 0.3f), .scale = {1, dice.between(0.6f, 1.5f), 0.75f}});
    turned(mesh, blend(theme.cliff, plainWhite, dice.between(0, 0.2f)), 5,
           {{0, 250}, {140, 200}, {230, 40}, {200, footing}});
}

void mesa(MeshBuilder& mesh, const Theme& theme, Dice& dice) {
    const auto stretched = mesh.place({.scale = {1, dice.between(0.6f, 1.4f), 0.7f}});
    turned(mesh, theme.highland, 7, {{0, 1400}, {480, 1380}, {520, 1100}});
    turned(mesh, theme.cliff, 7, {{520, 1100}, {560, 500}});
    // The skirt is wide, so it goes four times as deep as other props to stay buried on a slope.
    // Neighbouring bands repeat the same radius and height at their seam, which leaves no gap.
    turned(mesh, blend(theme.cliff, theme.lowland, 0.5f), 7, {{560, 500}, {1000, 4 * footing}});
}

void house(MeshBuilder& mesh, Dice& dice) {
    mesh.useColour(0xfffcf0dc);
    mesh.extrusion(std::array<Vec2, 5>{{{-200, footing}, {-200, 240}, {0, 390}, {200, 240}, {200, footing}}},
                   440);
    mesh.useColour(blend(brightColours[dice.below(3)], bark, 0.3f));
    mesh.extrusion(
        std::array<Vec2, 6>{{{-250, 200}, {-250, 235}, {0, 425}, {250, 235}, {250, 200}, {0, 390}}}, 500);
    // The door and windows are boxes right through the house. At 450 against walls 440 long, and
    // 410 against 400 wide, they stand out a little on both sides.
    mesh.box({-80, 40, 0}, {80, 220, 450});
    mesh.useColour(0xff6cb0e0);
    mesh.box({80, 130, 0}, {90, 80, 450});
    mesh.box({0, 130, 0}, {410, 80, 200});
}

void windmill(MeshBuilder& mesh, Dice& dice) {
    turned(mesh, 0xfff8f0e0, 7, {{130, 800}, {230, footing}});
    turned(mesh, brightColours[0], 7, {{0, 1000}, {175, 790}});
    mesh.useColour(0xffe8d4a8);
    // Rolled once for all four sails, so that they stay a quarter turn apart.
    const float phase = dice.between(0, fullTurn);
    for (const float quarter : {0.0f, 0.25f, 0.5f, 0.75f}) {
        const auto sail = mesh.place({.at = {0, 780, -200}, .roll = phase + quarter * fullTurn});
        // Reaches from 20 to 580 from the hub, so the lowest sail tip stays about 200 above the
        // ground.
        mesh.box({35, 300, 0}, {110, 560, 12});
    }
}

void snowman(MeshBuilder& mesh) {
    mesh.useColour(plainWhite);
    mesh.sphere({0, 90, 0}, 160, 7);
    mesh.sphere({0, 310, 0}, 110, 7);
    turned(mesh, brightColours[0], 6, {{0, 560}, {85, 385}});
    // A quarter turn lays the cone level. Its base at 95 is inside the head's radius of 110, so no
    // gap shows.
    const auto nose = mesh.place({.at = {0, 320, 95}, .pitch = fullTurn / 4});
    turned(mesh, 0xffff8020, 4, {{0, 110}, {22, 0}});
}

void tower(TrackMeshes& meshes, const Theme& theme, Dice& dice) {
    const float height = dice.between(900, 3000);
    const float width = dice.between(500, 760);
    MeshBuilder& mesh = meshes.glowing;
    mesh.useMaterial(textures::windows);
    mesh.useColour(blend(plainWhite, brightColours[dice.below(5)], 0.3f));
    // The window picture repeats once per 900 units of height, so the storeys keep their size on
    // tall and low towers.
    mesh.useUvRect({{0, 0}, {0.75f, height / 900}});
    mesh.box({0, height / 2 + 3 * footing, 0}, {width, height, width});
    // The rectangle stays set on the mesh, and `buildProp` resets only the material, so without
    // this later props would inherit it.
    mesh.useUvRect({});
    mesh.useMaterial(textures::plain);
    mesh.useColour(dice.below(2) == 0 ? theme.kerb : theme.barrier);
    mesh.box({0, height + 3 * footing, 0}, {width + 16, 30, width + 16});
}

void vent(TrackMeshes& meshes, const Theme& theme) {
    turned(meshes.lit, theme.cliff, 7, {{130, 520}, {220, 220}, {460, footing}});
    // Slightly wider than the cone where they overlap, 160 against about 157 at height 430, so it
    // shows as a glowing rim.
    turned(meshes.glowing, theme.blossom, 7, {{0, 680}, {60, 560}, {134, 515}, {160, 430}});
}

}  // namespace

// Builds a prop around the mesh's current origin. The props share the dice, so adding or removing
// a roll changes whatever is rolled from them afterwards.
void buildProp(TrackMeshes& meshes, Prop prop, const Theme& theme, Dice& dice) {
    MeshBuilder& mesh = meshes.lit;
    mesh.useMaterial(textures::plain);
    meshes.glowing.useMaterial(textures::plain);
    switch (prop) {
    case Prop::leafyTree: return leafyTree(mesh, theme, dice);
    case Prop::pine: return pine(mesh, theme, dice);
    case Prop::palm: return palm(mesh, theme, dice);
    case Prop::cactus: return cactus(mesh, theme, dice);
    case Prop::rock: return rock(mesh, theme, dice);
    case Prop::mesa: return mesa(mesh, theme, dice);
    case Prop::house: return house(mesh, dice);
    case Prop::tower: return tower(meshes, theme, dice);
    case Prop::windmill: return windmill(mesh, dice);
    case Prop::snowman: return snowman(mesh);
    case Prop::vent: return vent(meshes, theme);
    }
}

// A radius round the prop's origin that covers its corners: the widest tower is 760 across, which
// puts its corners about 537 out.
float reachOf(Prop prop) {
    switch (prop) {
    case Prop::mesa: return 1000;
    case Prop::tower:
    case Prop::windmill:
    case Prop::vent: return 560;
    case Prop::house: return 380;
    default: return 220;
    }
}

// Built from the basket up, without the footing that the props on the ground have.
void buildBalloon(MeshBuilder& mesh, Dice& dice) {
    const uint32_t colour = brightColours[dice.below(std::size(brightColours))];
    mesh.useMaterial(textures::plain);
    turned(mesh, colour, 10, {{0, 1000}, {240, 940}, {380, 780}});
    turned(mesh, plainWhite, 10, {{380, 780}, {390, 580}});
    turned(mesh, colour, 10, {{390, 580}, {270, 350}, {70, 130}});
    mesh.useColour(bark);
    mesh.box({0, 20, 0}, {110, 90, 110});
}

}  // namespace vantorel::sample
