/*
 * Builds a kart from its number, which selects one body shape and one livery. The body function,
 * the cockpit and the running gear draw in turn into the same sculpture. The body functions draw
 * on whichever bone is bound, while the other two bind the bones of their moving parts and so
 * change the binding for whatever follows. Wheels, exhausts and steering take their places from
 * the rig's pivots, so the shapes stay in step with the animation.
 */
#include "sample_game/characters/karts.h"

#include <cmath>
#include <iterator>

#include "sample_game/characters/rig.h"

namespace vantorel::sample {
namespace {

using enum Pigment;

/// A wheel that touches the ground below its hub.
void wheel(Sculpture& kart, Vec3 hub, float width, Pigment rim) {
    // The hub's height doubles as the radius, so the tyre reaches exactly down to y = 0: a rear
    // hub at 6.5 gives a wheel of radius 6.5.
    const float radius = hub.y, half = width / 2;
    const Vec3 outwards{std::copysign(1.0f, hub.x), 0, 0};
    // Distances run along the axle from the hub, with one unit of bevel at each edge. A width of
    // 7.5 gives rings at -3.75, -2.75, 2.75 and 3.75, so the width must stay above 2.
    kart.lathe(Charcoal, hub, outwards,
               {{-half, radius - 1.3f}, {1 - half, radius}, {half - 1, radius}, {half, radius - 1.3f}}, 12);
    kart.lathe(rim, hub, outwards, {{half, radius * 0.58f}, {half + 0.5f, radius * 0.48f}}, 12);
    kart.lathe(Steel, hub, outwards, {{half, radius * 0.36f}, {half + 1, radius * 0.24f}}, 3);
}

void runningGear(Sculpture& kart, Pigment rims) {
    // The rear wheels share the axle's bone and roll with it as one piece. Each front wheel has
    // its own bone below a knuckle, so that it can roll and steer at once.
    const Vec3 rear = pivotOf(RearAxle), track{15.5f, 0, 0};
    kart.bind(RearAxle);
    kart.rod(Steel, rear - track, rear + track, 1.1f, 1.1f);
    for (float side : bothSides)
        wheel(kart, rear + track * side, 7.5f, rims);
    for (Joint front : {LeftFrontWheel, RightFrontWheel}) {
        kart.bind(front);
        wheel(kart, pivotOf(front), 5.5f, rims);
    }
    // The bar between the front wheels goes on Root, as it must neither roll nor steer with them.
    kart.bind(Root);
    kart.rod(Steel, pivotOf(LeftKnuckle), pivotOf(RightKnuckle), 1, 1);
}

void cockpit(Sculpture& kart, Livery livery) {
    const Vec3 hub = pivotOf(SteeringWheel);
    kart.bind(SteeringWheel);
    kart.hoop(Charcoal, hub, {0, 0.35f, 1}, 4.2f, 1.2f);
    kart.block(livery.trim, hub, {8, 1.4f, 1});
    // Back to the chassis, so that the steering column and all that follows stay still while the
    // wheel turns.
    kart.bind(Chassis);
    kart.rod(Steel, hub, hub + Vec3{0, -5, -6}, 0.8f, 0.8f);
    kart.hull(Charcoal, 0, {{-20, 7, 3, 5.5f}, {-10, 10, 2.5f, 6}, {20, 10, 2.5f, 6}});
    kart.hull(Charcoal, 0, {{9.5f, 7, 6, 13}, {12, 7.5f, 6, 16}, {13.5f, 6.5f, 6, 15.5f}});
    for (Joint pipe : {LeftExhaust, RightExhaust}) {
        const Vec3 mouth = pivotOf(pipe);
        kart.lathe(Silver, mouth, {0, 0, 1}, {{-9, 1.4f}, {-3, 1.5f}, {-2, 2.3f}, {0, 2.4f}}, 8);
        // Ends 0.1 beyond the silver pipe, so the dark opening doesn't lie in the same plane as
        // the pipe's end.
        kart.lathe(Ink, mouth, {0, 0, 1}, {{-1, 1.7f}, {0.1f, 1.7f}}, 8);
    }
}

void engine(Sculpture& kart, Pigment cover) {
    kart.block(Steel, {0, 9, 18}, {11, 7, 8});
    kart.block(cover, {0, 13, 18}, {8, 2.4f, 6});
}

void goKart(Sculpture& kart, Livery livery) {
    kart.hull(livery.main, 0,
              {{-26, 5, 4, 7.5f}, {-21, 8, 3.5f, 10.5f}, {-12, 8.5f, 4, 14}, {-9, 8.5f, 4, 14}});
    // The stripe repeats the hull's sections, narrower but 0.2 further forward and 0.3 higher, so
    // that it shows above the main colour.
    kart.hull(
        livery.trim, 0,
        {{-26.2f, 1.6f, 5, 7.8f}, {-21, 2.2f, 5, 10.8f}, {-12, 2.4f, 5, 14.3f}, {-8.8f, 2.4f, 5, 14.3f}});
    kart.hull(livery.trim, 0, {{-28.5f, 8, 3.2f, 5.8f}, {-26.5f, 14, 2.6f, 6.4f}, {-23.5f, 15, 2.6f, 6.4f}});
    kart.block(livery.main, {0, 5, 23}, {26, 3.6f, 3});
    for (float side : bothSides) {
        kart.hull(livery.main, 11.5f * side,
                  {{-9.5f, 2.5f, 3.5f, 7.5f}, {-5, 4, 3, 10}, {4, 4, 3, 11}, {6.5f, 3, 3.5f, 10}});
        kart.block(livery.trim, {12 * side, 10.4f, 0}, {3, 1.2f, 7});
    }
    engine(kart, livery.main);
}

void formula(Sculpture& kart, Livery livery) {
    kart.hull(livery.main, 0,
              {{-30, 1.8f, 4.5f, 6.5f},
               {-20, 5, 3.5f, 10.5f},
               {-9, 8, 3, 14},
               {-6, 9, 3, 11.5f},
               {12, 9.5f, 3, 12},
               {23, 4, 5, 12}});
    kart.hull(livery.trim, 0, {{-29, 15, 3, 4}, {-24, 15, 3, 5.4f}});
    kart.hull(livery.trim, 0, {{21, 14, 18, 19}, {27, 14, 19.5f, 21}});
    kart.ball(livery.trim, {0, 11.3f, -16}, {2.8f, 0.9f, 3}, 8, 0, -0.3f);
    for (float side : bothSides) {
        const float x = 14.5f * side;
        kart.plate(livery.main, {{x, 2.5f, -29.5f}, {x, 5, -29}, {x, 7.5f, -23.5f}, {x, 2.5f, -23.5f}},
                   {1, 0, 0});
        kart.plate(livery.main, {{x, 16, 21}, {x, 20.5f, 20}, {x, 23, 28}, {x, 17.5f, 27}}, {1, 0, 0});
        // Struts from the body to the rear wing: at z = 24 the wing's underside is at 18.75, so a
        // strut ending at 19 reaches into it.
        kart.rod(Steel, {3 * side, 11, 20}, {5 * side, 19, 24}, 0.9f, 0.7f);
        kart.hull(livery.trim, 11 * side, {{-7, 2.8f, 4, 10}, {2, 3.2f, 3.5f, 10}, {7, 1.5f, 4, 7}});
    }
}

void buggy(Sculpture& kart, Livery livery) {
    kart.hull(livery.main, 0,
              {{-25, 8, 6, 12},
               {-22, 10, 4.5f, 14},
               {-10, 10.5f, 4.5f, 15},
               {-7, 10.5f, 4.5f, 12},
               {18, 11, 4.5f, 13},
               {22, 9.5f, 6, 12}});
    kart.block(Charcoal, {0, 8.8f, -25}, {7, 3.6f, 1});
    kart.rod(Silver, {-12, 5, -25}, {12, 5, -25}, 1.5f, 1.5f);
    kart.rod(Silver, {-7, 23, 16}, {7, 23, 16}, 1.1f, 1.1f);
    for (float side : bothSides) {
        const Vec3 lamp{6.8f * side, 13.5f, -23};
        kart.lathe(Silver, lamp, {0, 0, -1}, {{-3, 1}, {0, 3}, {2, 3}}, 8);
        kart.ball(Yellow, lamp + Vec3{0, 0, -2}, {2.4f, 2.4f, 1}, 8);
        // This bar and the next lean together at z = 16 and meet the crossbar drawn above, which
        // closes the roll cage.
        kart.rod(Silver, {9 * side, 12, 14}, {6.6f * side, 23.6f, 16}, 1.1f, 1.1f);
        kart.rod(Silver, {8 * side, 12, 21}, {6.6f * side, 23, 16}, 0.9f, 0.9f);
        // Mudguards clear the wheels at rest: a rear wheel is 13 high and its guard's underside is
        // about 13.3 above the hub; in front it is 11 against 12.
        kart.hull(livery.trim, 15 * side,
                  {{5, 4.5f, 8, 9.5f}, {9, 4.8f, 13, 15}, {18, 4.8f, 13.5f, 15.5f}, {22, 4.5f, 10.5f, 12}});
        kart.hull(
            livery.trim, 14 * side,
            {{-23, 3.8f, 9.5f, 10.7f}, {-19, 4.2f, 12, 13.6f}, {-12, 4.2f, 12, 13.6f}, {-8, 3.8f, 8, 9.2f}});
    }
}

void rocket(Sculpture& kart, Livery livery) {
    const Vec3 centre{0, 8.5f, 0}, forwards{0, 0, -1};
    // Distances count forwards from z = 0, so 23 along means z = -23. The nose cone starts from
    // the hull's last ring, 23 and 4.6, and a change to one needs the same change in the other.
    kart.lathe(livery.main, centre, forwards,
               {{-23, 4}, {-17, 6.3f}, {-8, 6.5f}, {10, 6.6f}, {17, 6.2f}, {23, 4.6f}});
    kart.lathe(livery.trim, centre, forwards, {{23, 4.6f}, {28, 2.4f}, {31, 0}});
    kart.hoop(White, centre + forwards * 19, forwards, 5.4f, 1.4f);
    kart.ball(Sky, {0, 14.5f, -11.5f}, {4.6f, 3.2f, 3}, 8);
    kart.plate(livery.trim, {{0, 13, 15}, {0, 22, 24}, {0, 22, 28}, {0, 11, 23}}, {1.4f, 0, 0});
    for (float side : bothSides) {
        const Vec3 booster{10.5f * side, 8, 0};
        kart.lathe(White, booster, forwards, {{-7, 2.4f}, {-5, 3.6f}, {4, 3.6f}}, 8);
        kart.lathe(livery.trim, booster, forwards, {{4, 3.6f}, {7.5f, 2.2f}, {9.5f, 0}}, 8);
        kart.plate(livery.trim,
                   {{3 * side, 12, 15}, {13 * side, 17, 24}, {13 * side, 17, 27}, {3 * side, 11, 22}},
                   {0, 1.2f, 0});
    }
}

constexpr void (*bodies[])(Sculpture&, Livery) = {goKart, formula, buggy, rocket};

constexpr Livery liveries[] = {{Red, White},       {Blue, Yellow}, {Lime, White}, {Violet, Orange},
                               {Yellow, Charcoal}, {Teal, Cream},  {Pink, White}};

// Kart numbers pair the tables by two remainders, which reaches every pair once because 4 and 7
// have no common factor. With 4 bodies and 8 liveries, an updated count would pass this check, yet
// some pairs would repeat and others never appear.
static_assert(std::size(bodies) * std::size(liveries) == kartCount);

}  // namespace

Sculpture sculptKart(int number) {
    const Livery livery = liveries[number % std::size(liveries)];
    Sculpture kart;
    // The body comes first: without the skin effect a whole mesh follows the first bone that it uses.
    kart.bind(Chassis);
    // Kart 9 has livery 9 % 7 = 2, lime and white, and body 9 % 4 = 1, the formula.
    bodies[number % std::size(bodies)](kart, livery);
    cockpit(kart, livery);
    // Tyres are charcoal, so rims in a charcoal trim would vanish against them; the yellow livery
    // uses its main colour instead.
    runningGear(kart, livery.trim == Charcoal ? livery.main : livery.trim);
    return kart;
}

}  // namespace vantorel::sample
