/*
 * Paints the speed and engine dials, their needles and the gear strip, and registers the painters
 * under their HudPicture keys. Dials and needles are separate pictures that share one hub, so they
 * line up when laid over each other. Ticks, coloured bands and speed numbers all get their angle
 * from the same function, which keeps them in step.
 */
#include "sample_game/overlay/painters.h"

#include <numbers>

namespace vantorel::sample {
namespace {

using namespace theme;

constexpr Point hub{128, 128};
constexpr float speedRadius = 88;
constexpr float engineRadius = 52;

/// Where the needle points at a share of the full scale.
float angleAt(float share) {
    // Angles run clockwise with y downwards. Share 0 gives 2.338 rad (134°, lower left) and share
    // 1 gives 7.087 rad (406°, the same as 46°, lower right), so the scale sweeps over the top.
    return std::numbers::pi_v<float> - 0.8039f + 4.7488f * share;
}

void face(Canvas& canvas, float radius, float fullScale, int tickStep, float redFrom) {
    canvas.fill(Shape::circle(hub, radius), ink.withAlpha(0.72f));
    canvas.outline(Shape::circle(hub, radius - 1), 2.5f, pale);
    canvas.fill(Shape::arc(hub, radius - 9, radius - 5, angleAt(0), angleAt(redFrom)), sky);
    canvas.fill(Shape::arc(hub, radius - 9, radius - 5, angleAt(redFrom), angleAt(1)), red);
    // Stops at the last whole step within the scale: 333 in steps of 25 ends at 325. `tickStep`
    // must be above 0 for the loop to end.
    for (int value = 0; float(value) <= fullScale; value += tickStep) {
        const float angle = angleAt(float(value) / fullScale);
        canvas.line(polar(hub, radius - 15, angle), polar(hub, radius - 5, angle), 2, white);
    }
}

void speedDial(Canvas& canvas) {
    face(canvas, speedRadius, 333, 25, 0.78f);
    // Every second tick gets a number; the divisor must equal the full scale given to `face`, or
    // numbers and ticks drift apart.
    for (int speed = 0; speed <= 300; speed += 50)
        canvas.text(std::to_string(speed), polar(hub, speedRadius - 30, angleAt(float(speed) / 333)),
                    {.size = 14});
    label(canvas, "km/h", hub + Point{0, 34}, Align::Centre, 13);
    plate(canvas, {112, 184, 76, 33}, 8, 0.95f);
}

void engineDial(Canvas& canvas) {
    face(canvas, engineRadius, 8, 1, 0.8f);
    label(canvas, "RPM", hub + Point{0, 32}, Align::Centre, 12);
}

// Painted pointing left, at angle pi, with the tip 11 pixels short of the radius: for 88 it lies
// at x = 51. The round cap is drawn last, over the blade.
Painter needle(float radius) {
    return [=](Canvas& canvas) {
        edged(canvas, Shape::polygon({hub + Point{11 - radius, 0}, hub + Point{12, -4}, hub + Point{12, 4}}),
              orange);
        edged(canvas, Shape::circle(hub, 4 + radius / 20), white);
    };
}

void gears(Canvas& canvas) {
    constexpr int boost = 4;
    // Five cells show 1 to 5; index 4, the last, is the orange one.
    for (int gear = 0; gear <= boost; ++gear) {
        const Point centre = cellOf(canvas, gear, boost + 1).centre() + Point{-3, 0};
        edged(canvas, Shape::circle(centre, 16), gear == boost ? orange : blue, 4);
        shout(canvas, std::to_string(gear + 1), centre, 24, white);
    }
}

}  // namespace

void addDials(Painters& painters) {
    using enum HudPicture;
    painters.merge(Painters{{SpeedDial, speedDial},
                            {EngineDial, engineDial},
                            {SpeedNeedle, needle(speedRadius)},
                            {EngineNeedle, needle(engineRadius)},
                            {Gears, gears}});
}

}  // namespace vantorel::sample
