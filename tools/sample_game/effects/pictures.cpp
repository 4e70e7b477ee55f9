/*
 * Paints the pictures of the effect pools, and builds the drift flash, a small mesh with a picture
 * of its own. Several painters are formulas of the offset from the centre: a distance, shifted by
 * cloud noise where it should look lumpy, goes through ramp to give a heat or an alpha. Others
 * layer shapes on a canvas, so the order of their calls decides what lies on top.
 */
#include "os/text.h"
#include "sample_game/effects/effects.h"
#include "sample_game/effects/glow.h"
#include "sample_game/kit/mesh_builder.h"

namespace vantorel::sample {
namespace {

constexpr Color amber = rgb(0xffb020);
constexpr Color ember = rgb(0xff4a12);
constexpr Color azure = rgb(0x2aa8ff);
constexpr Color crimson = rgb(0xff2038);

/// From cold to hottest.
const Gradient fire{{0, rgb(0xa01400, 0)},
                    {0.2f, ember.withAlpha(0.85f)},
                    {0.5f, rgb(0xff8c14)},
                    {0.8f, rgb(0xffd848)},
                    {1.1f, rgb(0xfffbe0)}};

/// Lumpy, so that a puff does not look like a disc. Around 0.5.
float billow(Point p, float scale, uint32_t seed) {
    return cloudNoise(p * scale + Point{9, 9}, seed);
}

/// A fireball that swells, cools from its middle and throws embers. `time` runs from 0 to 1.
Canvas explosion(float time) {
    // Growth is quick at first: at half time the radius is already 0.25 + 0.6 * 0.9375 = 0.81, on
    // its way to 0.85.
    const float radius = 0.25f + 0.6f * (1 - std::pow(1 - time, 4.0f));
    Canvas canvas = paintAroundCentre(128, [=](Point p) {
        const float lumps = billow(p * (1 / radius), 2.2f, 3);
        // Where the noise is above 0.5 the distance shrinks, so the fire bulges out there.
        const float reach = length(p) / radius + 0.7f * (0.5f - lumps);
        const float body = ramp(1.0f, 0.7f, reach) * (1.25f - 0.55f * reach) * (0.6f + 0.8f * lumps);
        // The second term cools the middle most. With noise at 0.5 and time at 0.5, the centre has
        // a heat of 1.25 * 0.75 - 0.4 = 0.54 while a point at reach 0.7 keeps 0.59, so the ball
        // hollows into a shell.
        return colorAt(fire, body * (1 - time * time) - time * 0.8f * ramp(0.9f, 0.1f, reach));
    });
    const Point centre = canvas.box().centre();
    // Steps of 2.4 radians scatter the embers. The farthest gets to 0.94 of the half width, so it
    // stays in the picture, and the streaks shorten to nothing as time nears 1.
    for (int spark = 0; spark < 14; ++spark) {
        const float angle = float(spark) * 2.4f;
        const float far = centre.x * std::sqrt(time) * (0.7f + 0.06f * float(spark % 5));
        canvas.line(polar(centre, far * (0.7f + 0.3f * time), angle), polar(centre, far, angle), 1.6f,
                    rgb(0xffe27a, 1 - time * time));
    }
    return canvas;
}

/// The flame behind a missile, and the smoke that it turns into. It is drawn four times as strong.
Canvas missileSmoke(float age) {
    const Color color =
        colorAt({{0, rgb(0xffe9a0)}, {0.12f, amber}, {0.3f, ember}, {0.5f, rgb(0xb8c0d0)}}, age);
    const float radius = 0.7f + 0.2f * age;
    // Starts at 0.22, as four times that is 0.88 and still below 1.
    const float strength = 0.22f * (1 - 0.85f * age);
    return paintAroundCentre(64, [=](Point p) {
        // The seed differs from frame to frame, since 21 frames step age * 100 by about 4.8, so
        // the lumps keep changing.
        const float reach = length(p) / radius + 0.5f * (0.5f - billow(p, 3, uint32_t(age * 100)));
        return color.withAlpha(strength * ramp(1, 0.2f, reach));
    });
}

/// Runs along u. Pieces of a trail must join, so only a single bolt has tapered ends.
Canvas beam(Color color, float thickness, bool tapered) {
    const Gradient across{
        {0, color.lighter(0.7f)}, {0.35f, color.withAlpha(color.a * 0.7f)}, {1, color.withAlpha(0)}};
    return paintAroundCentre(64, [&](Point p) {
        const float width = tapered ? thickness * ramp(-1, 0.6f, p.x) * ramp(1, 0.85f, p.x) : thickness;
        // At a tapered end the width reaches 0. The floor keeps the division finite, and an offset
        // of 0.01 then gives 10, far beyond the clear last stop.
        return colorAt(across, std::abs(p.y) / std::max(width, 0.001f));
    });
}

Canvas crashStar() {
    Canvas canvas(128, 128);
    const Point centre = canvas.box().centre();
    const Shape burst = Shape::star(centre, 17, 38, 9);
    canvas.shadow(burst, 12, {}, amber.withAlpha(0.6f));
    canvas.outline(burst, 4, ember);
    canvas.fill(burst, Paint::radial(centre, 38, {{0.2f, rgb(0xfff6b0)}, {0.8f, amber}}));
    // Turned by 0.35, half of the 2 * pi / 9 between points, so the white points lie between those
    // of the burst.
    canvas.fill(Shape::star(centre, 8, 18, 9).rotated(centre, 0.35f), white);
    return canvas;
}

/// Thin curls of air with a clear middle, as they are drawn over the car.
Canvas slipstream() {
    return paintAroundCentre(128, [](Point p) {
        // Three arms, wound into spirals by the term with the length. The factor on the angle has
        // to be a whole number, or the jump of atan2 between pi and -pi would show as a seam.
        const float curl = std::sin(3 * std::atan2(p.y, p.x) + 9 * length(p));
        return rgb(0xd8f0ff,
                   0.4f * ramp(0.6f, 1, curl) * ramp(0.5f, 0.72f, length(p)) * ramp(0.95f, 0.75f, length(p)));
    });
}

Canvas afterglow() {
    return paintAroundCentre(128, [](Point p) {
        const float heat = ramp(0.55f, 0, length(p) + 0.35f * (0.5f - billow(p, 5, 11)));
        return mix(ember, amber, heat).withAlpha(0.45f * heat * heat);
    });
}

Canvas snowFlake() {
    Canvas canvas = radialGlow(32, {{0, white.withAlpha(0.7f)}, {0.8f, white.withAlpha(0)}});
    const Point centre = canvas.box().centre();
    // A negative distance lands on the opposite side, so three lines make six arms.
    for (float angle : {0.0f, pi / 3, 2 * pi / 3})
        canvas.line(polar(centre, 12, angle), polar(centre, -12, angle), 2.5f, white);
    return canvas;
}

Canvas blobShadow() {
    Canvas canvas(64, 64);
    canvas.shadow(Shape::roundedRectangle(canvas.box().inset(6), 16), 6, {}, black.withAlpha(0.45f));
    return canvas;
}

/// A jet of sparks behind each rear wheel. The car travels along +z.
void writeDriftFlash(const Folder& folder) {
    beam(amber.withAlpha(0.6f), 0.9f, true).save(folder, "Media/Model/Skid/Skid.png");
    MeshBuilder mesh;
    mesh.useMaterial("Skid.png");
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 wheel{side * 17, 1, -12};
        const Vec3 tail{side * 23, 5, -62};
        // Two strips per wheel, one flat and one upright, cross along the jet, so that it shows
        // both from above and from the side.
        for (Vec3 spread : {Vec3{5, 0, 0}, Vec3{0, 4, 0}})
            mesh.quad(tail + spread, wheel + spread, wheel - spread, tail - spread);
    }
    folder.write("Media/Model/Skid/Skid.x", mesh.toXFile());
}

}  // namespace

void writeEffectPictures(const Folder& folder) {
    const auto save = [&](const std::string& name, const Canvas& picture) {
        picture.save(folder, "Media/Effect/" + name);
    };
    // Time is frame / count and never reaches 1. The last of the six shock wave rings has time 5 /
    // 6 and a radius of 0.35 + 0.625 = 0.975; at time 1 it would be 1.1, and the rim would leave
    // the picture.
    const auto saveFrames = [&](const char* pattern, int count, auto paint) {
        for (int frame = 0; frame < count; ++frame)
            save(format(pattern, frame), paint(float(frame) / float(count)));
    };

    saveFrames("Explosion/Exp_%d.png", 27, explosion);
    saveFrames("Smoke/smoke%d.png", 21, missileSmoke);
    saveFrames("ShockWave/energydis%d.png", 6, [](float time) {
        return glowingRing(64, 0.35f + 0.75f * time, azure.withAlpha(1 - time * time));
    });

    save("Laser.png", beam(azure.withAlpha(0.4f), 0.22f, false));
    save("RedLaser.png", beam(crimson, 0.8f, false));
    save("Laser2.png", beam(rgb(0x38ff7a), 0.9f, true));
    save("PingPong.png", radialGlow(32, {{0.3f, white}, {1, azure.withAlpha(0)}}));
    save("flash.png", twinkle(32, rgb(0x403008)));
    save("crash.png", crashStar());
    save("SpaceExplosion.png", afterglow());
    save("smoke.png", slipstream());
    save("shockwave.png",
         radialGlow(32, {{0.1f, rgb(0xfff2c0)}, {0.45f, amber.withAlpha(0.7f)}, {1, ember.withAlpha(0)}}));
    save("engineEffect.png",
         radialGlow(64,
                    {{0, rgb(0x9adcff, 0.45f)}, {0.35f, azure.withAlpha(0.2f)}, {0.8f, azure.withAlpha(0)}}));
    save("Snow.png", snowFlake());
    save("Shadow.png", blobShadow());
    save("Light.png", radialGlow(64, {{0, rgb(0xfffbe8)},
                                      {0.15f, rgb(0xffe9a8, 0.7f)},
                                      {0.45f, amber.withAlpha(0.18f)},
                                      {1, amber.darker(1).withAlpha(0)}}));
    save("shockwave.bmp", glowingRing(128, 0.97f, amber.withAlpha(0.55f)));
    save("shockwaveRed.png", glowingRing(128, 0.97f, crimson.withAlpha(0.5f)));
    writeDriftFlash(folder);
}

}  // namespace vantorel::sample
