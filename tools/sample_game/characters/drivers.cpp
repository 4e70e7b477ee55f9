/*
 * Builds the driver figures and their racing suits from simple solids, each belonging to the bone
 * that was bound before it was drawn. A table row gives a character's colours and its functions
 * for ears, face and tail. Those functions bind no bone themselves, so the caller binds Head or
 * Tail first. The plain driver and the suit share the body helpers and differ in the colours they
 * pass.
 */
#include "sample_game/characters/drivers.h"

#include <cmath>

#include "sample_game/characters/rig.h"

namespace vantorel::sample {
namespace {

using enum Pigment;

/// The point of the face at x and y from the head's centre, raised from the skin by `lift`.
Vec3 onFace(float x, float y, float lift = 0) {
    // Solves the head's ellipsoid for its front half, as models face -z: x = y = 0 gives z = 4 -
    // 10 = -6. The point must lie within the head's outline (u * u + v * v at most 1), or the root
    // is NaN. A negative lift sinks the point into the head.
    const float u = x / headRadii.x, v = y / headRadii.y;
    return headCentre + Vec3{x, y, -headRadii.z * std::sqrt(1 - u * u - v * v) - lift};
}

void eyes(Sculpture& head, float lift) {
    for (float side : bothSides) {
        head.ball(Ink, onFace(4.3f * side, 0.8f, lift), {1.5f, 2.1f, 0.9f}, 8);
        // The glint's offset is not multiplied by `side`, so it sits in the same corner of both
        // eyes.
        head.ball(White, onFace(4.3f * side, 0.8f, lift) + Vec3{0.4f, 0.8f, -0.7f}, {0.6f, 0.6f, 0.4f}, 6);
    }
}

void cheeks(Sculpture& head) {
    for (float side : bothSides)
        head.ball(Blush, onFace(7 * side, -2.8f, -0.5f), {1.9f, 1.3f, 1.3f}, 8);
}

void foxEars(Sculpture& ears) {
    for (float side : bothSides) {
        const Vec3 base{6 * side, 37.5f, 5}, tip{10 * side, 49, 5};
        ears.rod(Orange, base, tip, 4.6f, 0.3f, 4);
        ears.rod(Cream, base + Vec3{0.3f * side, 1, -2.2f}, tip + Vec3{-0.7f * side, -2.5f, -1}, 2.7f, 0.1f,
                 4);
        // Starts 72% of the way up, where the orange has narrowed from 4.6 to about 1.5; at 1.7
        // the brown just encloses it.
        ears.rod(Brown, base + (tip - base) * 0.72f, tip + Vec3{0.1f * side, 0.4f, 0}, 1.7f, 0.2f, 4);
    }
}

void foxFace(Sculpture& head) {
    eyes(head, 0);
    head.lathe(Cream, onFace(0, -3.2f, -2.5f), {0, -0.05f, -1}, {{0, 5.2f}, {4, 3.2f}, {7, 1.4f}}, 8);
    // The muzzle starts 2.5 inside the skin and is 7 long, so it ends about 4.5 out, and the nose
    // sits there at 4.6.
    head.ball(Ink, onFace(0, -2.9f, 4.6f), {1.6f, 1.2f, 1.2f}, 6);
    for (float side : bothSides)
        head.rod(Cream, {4 * side, 28.5f, 0}, {14 * side, 27.5f, 2}, 4.2f, 0.2f, 5);
}

void foxTail(Sculpture& tail) {
    const Vec3 along{0, 0.7f, 1};
    tail.lathe(Orange, pivotOf(Tail), along, {{0, 1.5f}, {5, 3.8f}, {10, 4.3f}, {12, 3.7f}}, 7);
    // Continues from the orange's last ring, 12 along and 3.7 wide, so the colours meet without a
    // step.
    tail.lathe(Cream, pivotOf(Tail), along, {{12, 3.7f}, {15, 2.3f}, {18, 0}}, 7);
}

void pandaEars(Sculpture& ears) {
    for (float side : bothSides)
        ears.ball(Charcoal, {8.3f * side, 40, 5}, {4, 4, 2.4f}, 8);
}

void pandaFace(Sculpture& head) {
    // Lift plus depth makes each layer stand out from the one below: patch -0.7 + 1.7 = 1, white
    // 0.6 + 0.7 = 1.3, pupil 0.9 + 0.9 = 1.8.
    for (float side : bothSides) {
        head.ball(Charcoal, onFace(4.6f * side, 0.3f, -0.7f), {2.9f, 3.7f, 1.7f}, 10, 0.45f * side);
        head.ball(White, onFace(4.3f * side, 0.8f, 0.6f), {1.8f, 2.3f, 0.7f}, 8);
    }
    eyes(head, 0.9f);
    head.ball(White, onFace(0, -3.8f, -0.8f), {3.8f, 2.7f, 2.8f}, 8);
    head.ball(Ink, onFace(0, -2.8f, 1.5f), {1.6f, 1, 1}, 6);
}

void bobTail(Sculpture& tail) {
    tail.ball(White, pivotOf(Tail) + Vec3{0, 2, 2}, {3.4f, 3.4f, 3.4f}, 8);
}

void penguinCrest(Sculpture& crest) {
    for (int feather = -1; feather <= 1; ++feather) {
        const float spread = float(feather);
        crest.ball(Yellow, {2.4f * spread, 43.5f - std::abs(spread), 5}, {1.3f, 4, 1.8f}, 6, -0.6f * spread,
                   0.3f);
    }
}

void penguinFace(Sculpture& head) {
    for (float side : bothSides)
        head.ball(White, {3.4f * side, 31.3f, -1.2f}, {5.4f, 6.3f, 5}, 10);
    // Lifted because the white patches bulge past the skin: near the pupil they reach z = -6, and
    // an unlifted pupil would end barely in front of that.
    eyes(head, 0.9f);
    head.hull(Orange, 0, {{-11.5f, 0.6f, 28.6f, 29.4f}, {-8.5f, 2.7f, 27.7f, 30.4f}, {-4, 3.2f, 27.3f, 31}});
}

void penguinTail(Sculpture& tail) {
    tail.rod(Navy, pivotOf(Tail), pivotOf(Tail) + Vec3{0, 4, 6}, 3, 0.4f, 5);
}

void rabbitEars(Sculpture& ears) {
    for (float side : bothSides) {
        ears.ball(Cream, {5.6f * side, 44.3f, 6}, {2.9f, 6.8f, 1.7f}, 8, -0.22f * side, 0.15f);
        ears.ball(Blush, {5.7f * side, 44.7f, 4.9f}, {1.6f, 4.8f, 1}, 8, -0.22f * side, 0.15f);
    }
}

void rabbitFace(Sculpture& head) {
    eyes(head, 0);
    cheeks(head);
    for (float side : bothSides)
        head.ball(White, onFace(1.5f * side, -3.4f, -0.2f), {2.2f, 1.7f, 1.6f}, 8);
    head.ball(Pink, onFace(0, -2, 0.9f), {1.3f, 0.9f, 0.8f}, 6);
    head.block(White, onFace(0, -5.4f, 1.3f), {2, 2, 0.6f});
}

void upperBody(Sculpture& body, Livery clothes, Pigment hands) {
    body.bind(Spine);
    body.lathe(clothes.main, {0, 9, 5}, {0, 1, 0}, {{0, 5.5f}, {4, 7}, {10, 6.4f}, {14, 4.2f}});
    body.hoop(clothes.trim, {0, 22.5f, 4.6f}, {0, 1, 0}, 4.8f, 2.4f);
    body.ball(clothes.trim, {0, 17, -1.2f}, {2, 2, 0.8f}, 6);
    for (float side : bothSides) {
        const Joint arm = side > 0 ? LeftArm : RightArm;
        const Vec3 elbow{8 * side, 17.5f, -1}, hand{4.6f * side, 18, -6.5f};
        // The whole arm hangs on one bone and cannot bend at the elbow. Its first ball is centred
        // on the pivot, so the shoulder stays in place when the arm turns.
        body.bind(arm);
        body.ball(clothes.main, pivotOf(arm), {2.7f, 2.7f, 2.7f}, 6);
        body.rod(clothes.main, pivotOf(arm), elbow, 2.4f, 2.1f);
        body.ball(clothes.main, elbow, {2.2f, 2.2f, 2.2f}, 6);
        body.rod(clothes.main, elbow, hand, 2.1f, 1.7f);
        body.ball(hands, hand, {2.4f, 2.4f, 2.4f}, 6);
    }
}

void lowerBody(Sculpture& body, const Driver& driver, Pigment legs, Pigment feet) {
    // Legs and feet follow the kart, not the Spine, so they stay put when the upper body leans.
    body.bind(Chassis);
    for (float side : bothSides) {
        body.rod(legs, {3.2f * side, 10.5f, 3}, {3.8f * side, 11, -6}, 3, 2.4f);
        body.ball(feet, {3.8f * side, 10.5f, -8}, {2.3f, 3, 2.6f}, 6);
    }
    body.bind(Tail);
    driver.tail(body);
}

// A row's position is the character's id, so reordering rows renumbers the drivers.
constexpr Driver cast[] = {
    {"Pip", Orange, Brown, {Teal, Yellow}, foxEars, foxFace, foxTail},
    {"Momo", White, Charcoal, {Green, Red}, pandaEars, pandaFace, bobTail},
    {"Juno", Navy, Orange, {Sky, White}, penguinCrest, penguinFace, penguinTail},
    {"Luna", Cream, White, {Pink, Violet}, rabbitEars, rabbitFace, bobTail},
};

}  // namespace

std::span<const Driver> drivers() {
    return cast;
}

std::array<Sculpture, 4> sculptDriver(const Driver& driver) {
    Sculpture ears, head, upper, lower;
    ears.bind(Head);
    driver.ears(ears);
    head.bind(Head);
    head.ball(driver.fur, headCentre, headRadii, 14);
    driver.face(head);
    upperBody(upper, driver.jacket, driver.paws);
    lowerBody(lower, driver, driver.fur, driver.paws);
    return {ears, head, upper, lower};
}

Sculpture sculptSuit(const Driver& driver, Livery livery) {
    Sculpture suit;
    upperBody(suit, livery, White);
    lowerBody(suit, driver, livery.main, livery.trim);
    // The body helpers leave Tail bound, so the helmet needs its own bind.
    suit.bind(Head);
    // Moved up and back, the shell ends at z = 6.2 - 10.8 = -4.6 while the head reaches -6, which
    // leaves the face showing.
    const Vec3 shell = headCentre + Vec3{0, 1.8f, 2.2f};
    suit.ball(livery.main, shell, {12.2f, 10.6f, 10.8f}, 14);
    suit.ball(livery.trim, shell + Vec3{0, 0.6f, 0.3f}, {4, 10.7f, 11.2f}, 12);
    suit.hull(livery.trim, 0, {{-9.5f, 5, 37.6f, 38.4f}, {-2, 8.5f, 37.6f, 39.6f}});
    for (float side : bothSides)
        suit.rod(livery.trim, {10.5f * side, 32, 5}, {13.2f * side, 32, 5}, 3.8f, 2.8f, 8);
    return suit;
}

}  // namespace vantorel::sample
