/*
 * Models the things that a driver wears and the key on a kart, most of them picked by a plain
 * number. Hats and glasses are sculptures bound to the head bone; backpacks and the key are
 * gadgets, whose clip moves the bones that their solids were bound to. Bone numbers are positions
 * in the gadget's rig, so the calls of bind, the rig and the pose indices must change together.
 * Models face -z, with their left at +x.
 */
#include "sample_game/characters/wardrobe.h"

#include <cmath>
#include <iterator>

#include "sample_game/characters/drivers.h"

namespace vantorel::sample {
namespace {

using enum Pigment;

constexpr Vec3 upwards{0, 1, 0}, backwards{0, 0, 1};
constexpr Vec3 crownOfHead = headCentre + Vec3{0, 8, 0};

constexpr Livery liveries[] = {
    {Red, White},  {Blue, Yellow},   {Yellow, Red},   {Violet, Lime}, {Teal, White}, {Charcoal, Orange},
    {Pink, Cream}, {White, Blue},    {Green, Yellow}, {Orange, Navy}, {Sky, Pink},   {Lime, Charcoal},
    {Navy, Red},   {Silver, Violet}, {Brown, Cream},  {Cream, Teal},
};

void cap(Sculpture& hat, Livery livery) {
    hat.lathe(livery.main, crownOfHead, upwards, {{-2.5f, 9.3f}, {0.5f, 8.4f}, {3, 5.6f}, {4, 1.5f}}, 12);
    // The peak, which juts forward to z = -12. Its heights are absolute, unlike the rest of the
    // cap, so it does not follow a change of headCentre.
    hat.hull(livery.trim, 0, {{-12, 4.5f, 37.4f, 38.2f}, {-9, 6.8f, 37.6f, 38.6f}, {-1, 7.5f, 37.6f, 39}});
    hat.ball(livery.trim, crownOfHead + upwards * 4.2f, {1.3f, 1, 1.3f}, 6);
}

void topHat(Sculpture& hat, Livery livery) {
    hat.lathe(livery.main, crownOfHead, upwards, {{0, 8}, {1, 8}, {1, 4.6f}, {10, 5.4f}}, 12);
    hat.hoop(livery.trim, crownOfHead + upwards * 2.2f, upwards, 4, 2.2f, 12);
}

void crown(Sculpture& hat, Livery livery) {
    constexpr int points = 6;
    hat.lathe(livery.main, crownOfHead, upwards, {{0, 4.8f}, {3.5f, 5.4f}}, 12);
    for (int i = 0; i < points; ++i) {
        const Vec3 outwards = transformCoord(backwards, rotationY(2 * pi * float(i) / points));
        const Vec3 tip = crownOfHead + outwards * 5.6f + upwards * 7.5f;
        hat.rod(livery.main, crownOfHead + outwards * 3.9f + upwards * 3, tip, 1.8f, 0.3f, 4);
        hat.ball(livery.trim, tip, {1, 1, 1}, 6);
    }
}

Vec3 beforeEye(float side) {
    return headCentre + Vec3{4.4f * side, 1, -11.2f};
}

// The bridge ends at x = 0.3 * 4.4 = 1.32 and the arms start at 1.7 * 4.4 = 7.48. Both fall within
// the rims of spectacles, which cover 0.9 to 1.7 and 7.1 to 7.9, so the parts join up.
void frames(Sculpture& glasses, Pigment paint) {
    glasses.rod(paint, beforeEye(0.3f), beforeEye(-0.3f), 0.5f, 0.5f);
    for (float side : bothSides)
        glasses.rod(paint, beforeEye(1.7f * side), headCentre + Vec3{11.2f * side, 1.5f, -1}, 0.6f, 0.6f);
}

void spectacles(Sculpture& glasses, Livery livery) {
    frames(glasses, livery.main);
    for (float side : bothSides)
        glasses.hoop(livery.main, beforeEye(side), backwards, 3.1f, 0.8f);
}

void shades(Sculpture& glasses, Livery livery) {
    frames(glasses, livery.main);
    for (float side : bothSides) {
        glasses.block(livery.main, beforeEye(side), {7, 5, 0.8f});
        // The lens is smaller than its frame but 0.4 thicker, so it stands out by 0.2 in front
        // instead of being hidden inside.
        glasses.block(Ink, beforeEye(side), {5.8f, 3.8f, 1.2f});
    }
}

void goggles(Sculpture& glasses, Livery livery) {
    glasses.hoop(livery.trim, headCentre + upwards, upwards, 10.2f, 2, 14);
    for (float side : bothSides) {
        glasses.lathe(livery.main, beforeEye(side), backwards, {{-1, 3.6f}, {4, 4}});
        glasses.ball(Sky, beforeEye(side) - backwards, {2.8f, 2.8f, 0.9f}, 10);
    }
}

// Sixteen liveries and three shapes share no factor, so a kind repeats only after 48 numbers. Hat
// 4 is a top hat (4 % 3 = 1) in the livery at index 4, teal and white.
Sculpture headwear(void (*shape)(Sculpture&, Livery), int number) {
    Sculpture item;
    item.bind(Head);
    shape(item, liveries[number % std::size(liveries)]);
    return item;
}

/// Undoes the turn that the game gives to items on the neck, so they can be drawn upright.
Matrix uprightOnNeck() {
    return rotationZ(1.57f) * rotationY(-3.14f);
}

Gadget wings(Livery livery) {
    const Vec3 hinge{0, -3, 7.5f};
    Sculpture shape;
    shape.ball(livery.trim, hinge, {2.5f, 3, 1.8f}, 8);
    for (float side : bothSides) {
        // The ball at the hinge stays on bone 0, the harness; the solids that follow go to the
        // bone of their own wing.
        shape.bind(side > 0 ? 1 : 2);
        shape.ball(livery.main, hinge + Vec3{10 * side, 5, 0.5f}, {4.4f, 10, 0.9f}, 8, -1.05f * side);
        shape.ball(livery.trim, hinge + Vec3{8 * side, -1, 0.5f}, {2.8f, 7.5f, 0.8f}, 8, -1.65f * side);
    }
    const auto flap = [](Pose& pose, float phase) {
        pose[0] = uprightOnNeck();
        pose[1] = rotationY(-0.4f - 0.3f * std::sin(phase));
        pose[2] = rotationY(0.4f + 0.3f * std::sin(phase));
    };
    return {shape,
            {{"Harness", -1, {}}, {"Wing L", 0, hinge}, {"Wing R", 0, hinge}},
            {"flap", 0, 24, Playback::Loop, flap}};
}

Gadget propeller(Livery livery) {
    const Vec3 hub{0, -2, 13};
    Sculpture shape;
    shape.lathe(livery.main, hub, backwards, {{-8, 4}, {-3, 4}, {-1, 1.5f}}, 8);
    shape.bind(1);
    shape.lathe(Silver, hub, backwards, {{-1, 1.5f}, {1, 1.5f}, {2.5f, 0}}, 6);
    // Three blades, a third of a turn apart. A blade is rolled by the same angle as its offset, so
    // its long radius of 4 points away from the hub and covers 0.2 to 8.2.
    for (float angle : {0.0f, 2.094f, 4.189f})
        shape.ball(livery.trim, hub + transformCoord(upwards * 4.2f, rotationZ(angle)), {1.7f, 4, 0.4f}, 6,
                   angle);
    const auto spin = [](Pose& pose, float phase) {
        pose[0] = uprightOnNeck();
        pose[1] = rotationZ(phase);
    };
    return {shape, {{"Harness", -1, {}}, {"Rotor", 0, hub}}, {"spin", 0, 16, Playback::Loop, spin}};
}

}  // namespace

Sculpture sculptHat(int number) {
    return headwear(std::array{cap, topHat, crown}[number % 3], number);
}

Sculpture sculptGlasses(int number) {
    return headwear(std::array{goggles, shades, spectacles}[number % 3], number);
}

Livery suitLivery(int number) {
    return liveries[number % std::size(liveries)];
}

// Wings take the livery six places on, so they differ from the suit of the same number: 0 gets
// pink and cream, not red and white. Propellers match the suit.
Gadget backpack(int number) {
    return number % 2 == 0 ? wings(suitLivery(number + 6)) : propeller(suitLivery(number));
}

// The only bone is 0, the default, so no bind is needed. In the pose the spin about the shaft
// comes before the quarter turn; the other way round, the shaft itself would sweep in a circle.
Gadget windUpKey() {
    Sculpture shape;
    shape.rod(Yellow, backwards * -3, backwards * 7, 0.9f, 0.9f);
    for (float side : bothSides)
        shape.hoop(Yellow, {3 * side, 0, 7}, upwards, 2.4f, 1.3f, 8);
    // The game turns items on the centre exhaust a quarter round.
    const auto turn = [](Pose& pose, float phase) { pose[0] = rotationZ(phase) * rotationY(-1.57f); };
    return {shape, {{"Key", -1, {}}}, {"wind", 0, 45, Playback::Loop, turn}};
}

}  // namespace vantorel::sample
