/*
 * Designs three effects that play around a kart and hands them to writeBanks, then saves the
 * pictures that their parts show. Small builders stack up: veil sets the texture and turns depth
 * writing off, and sprite and hoop add a mesh and properties of their own. The placementAt
 * functions run later, after the function that made the design has returned, so they capture what
 * they need by value. The saved file names must match those in the parts.
 */
#include "client/platform/d3d/d3dx_math.h"
#include "os/text.h"
#include "sample_game/effects/bank_writer.h"
#include "sample_game/effects/effects.h"
#include "sample_game/effects/glow.h"

namespace vantorel::sample {
namespace {

/// The middle of a kart with its driver, in a bank's own space.
constexpr Vec3 kartCentre{0, 10, 17};

constexpr Color shieldBlue = rgb(0x1e9bff);
constexpr Color gold = rgb(0xffc21e);

/// A part that hides nothing behind it.
BankPart veil(std::string name, std::string_view texture, std::vector<PropertyKey> keys) {
    BankPart part{std::move(name), {}, {}, std::move(keys)};
    part.mesh.useMaterial(texture);
    part.keys.push_back({0, "ZWrite", "0"});
    return part;
}

/// Its size is in world units, as the bank's scale does not reach a part that faces the camera.
BankPart sprite(std::string name, std::string_view texture, float half, std::vector<PropertyKey> keys = {}) {
    BankPart part = veil(std::move(name), texture, std::move(keys));
    part.keys.push_back({0, "Billboard", "1"});
    part.mesh.quad({-half, half, 0}, {half, half, 0}, {half, -half, 0}, {-half, -half, 0});
    return part;
}

/// An upright hoop around the y axis.
BankPart hoop(std::string name, float radius, float height, std::vector<PropertyKey> keys) {
    BankPart part = veil(std::move(name), "Streak.png", std::move(keys));
    part.keys.push_back({0, "RenderType", "1"});
    // u runs once round the hoop and v from its top edge down, so Streak.png becomes a comet that
    // follows the hoop. Its alpha is 0 at both ends, which hides the seam.
    part.mesh.surface(
        24, 1,
        [=](float u, float v) {
            return Vec3{radius * std::cos(2 * pi * u), height * (0.5f - v), radius * std::sin(2 * pi * u)};
        },
        Shading::smooth);
    return part;
}

/// Stars that circle the driver's head.
BankDesign dizzy() {
    constexpr int stars = 5;
    BankDesign bank{"Dizzy", 1200, {}};
    for (int i = 0; i < stars; ++i) {
        BankPart& star = bank.parts.emplace_back(sprite(format("Star%d", i), "Star0.png", 7,
                                                        {{0, "TextureAni0", "Star0.png"},
                                                         {0, "TextureAni1", "Star1.png"},
                                                         {0, "TextureAni2", "Star2.png"},
                                                         {0, "TextureAniSpeed", "90"},
                                                         {0, "TextureAniReverse", "1"}}));
        star.placementAt = [i](float time) {
            // The stars are 1 / 5 of a turn, or 72 degrees, apart and go round once. Their height
            // swings by 5 either way, twice a lap, so the end meets the start without a jump.
            const float angle = 2 * pi * (time + float(i) / stars);
            return translationMatrix(
                kartCentre + Vec3{34 * std::cos(angle), 58 + 5 * std::sin(2 * angle), 34 * std::sin(angle)});
        };
    }
    return bank;
}

/// Hoops of light that rise around the kart and fade.
BankDesign recharge() {
    // The hoops start together, 30 below the kart's centre, and climb 40, 70 and 100, so they draw
    // apart. Alpha is 0 at frame 0 and at frame 30, the last one, so they do not pop in or out.
    BankDesign bank{"Recharge", 900, {}};
    for (int i = 0; i < 3; ++i) {
        BankPart& part = bank.parts.emplace_back(
            hoop(format("Hoop%d", i), 60, 14, {{0, "Alpha", "0"}, {6, "Alpha", "255"}, {30, "Alpha", "0"}}));
        part.placementAt = [i](float time) {
            // Scaling and turning come before the move, so that they act about the hoop's own
            // centre.
            return scalingMatrix(1 - 0.3f * time) * rotationY(4 * time + 2 * float(i)) *
                   translationMatrix(kartCentre + Vec3{0, -30 + time * (40 + 30 * float(i)), 0});
        };
    }
    return bank;
}

/// A bubble with a turning honeycomb and two bright orbits.
BankDesign shield() {
    constexpr float radius = 72;
    BankDesign bank{"Shield", 2000, {}};

    // The half size of 46 is in world units while radius is in the bank's own, so a change to one
    // has to be matched in the other by hand.
    BankPart& bubble = bank.parts.emplace_back(sprite("Bubble", "Bubble.png", 46, {{0, "ZEnable", "0"}}));
    bubble.placementAt = [](float) { return translationMatrix(kartCentre); };

    BankPart& cells = bank.parts.emplace_back(veil("Cells", "Cells.png",
                                                   {{0, "RenderType", "1"},
                                                    {0, "Alpha", "110"},
                                                    {15, "Alpha", "200"},
                                                    {30, "Alpha", "110"},
                                                    {0, "TextureScrollDirection", "1"},
                                                    {0, "TextureScrollSpeed", "0.15"}}));
    cells.mesh.sphere({}, radius, 20);
    // Swells and shrinks twice per run, by 72 * 0.015 = 1.08 either way, which stays inside the
    // orbits at radius 75.
    cells.placementAt = [](float time) {
        return scalingMatrix(1 + 0.015f * std::sin(4 * pi * time)) * translationMatrix(kartCentre);
    };

    for (float lean : {-0.5f, 0.5f}) {
        BankPart& orbit =
            bank.parts.emplace_back(hoop(lean < 0 ? "LeftOrbit" : "RightOrbit", radius + 3, 9, {}));
        // The spin comes before the lean, so the comet runs along a hoop whose tilt stays fixed.
        // The term 3 * lean starts the two orbits 3 radians apart, almost opposite each other.
        orbit.placementAt = [lean](float time) {
            return rotationY(2 * pi * time + 3 * lean) * rotationZ(lean) * translationMatrix(kartCentre);
        };
    }
    return bank;
}

/// Wraps around a sphere, and fades towards its poles.
Canvas honeycomb() {
    constexpr int columns = 12;
    Canvas canvas(256, 128);
    // A cell is 256 / 12 = 21.3 wide, and a hexagon standing on its point has sides of width /
    // sqrt(3) = 12.3.
    const float width = canvas.box().width / columns;
    const float side = width / std::sqrt(3.0f);
    const Paint fading = Paint::linear(
        {0, 0}, canvas.box().at(0, 1),
        {{0.1f, shieldBlue.withAlpha(0)}, {0.5f, shieldBlue.lighter(0.3f)}, {0.9f, shieldBlue.withAlpha(0)}});
    for (int row = 0; row < 8; ++row) {
        // One column more than fits: in even rows, cells 0 and 12 are centred on the left and
        // right borders, and their halves meet where the picture closes around the sphere.
        for (int column = 0; column <= columns; ++column) {
            const Point centre{width * (float(column) + 0.5f * float(row % 2)), 1.5f * side * float(row)};
            // Equal radii turn a three-pointed star into a hexagon. The 1.5 taken off leaves a gap
            // between neighbours.
            canvas.outline(Shape::star(centre, side - 1.5f, side - 1.5f, 3), 0.9f, fading);
        }
    }
    return canvas;
}

Canvas bubble() {
    Canvas canvas = radialGlow(128, {{0.3f, shieldBlue.withAlpha(0.06f)},
                                     {0.8f, shieldBlue.withAlpha(0.28f)},
                                     {0.94f, shieldBlue.lighter(0.55f).withAlpha(0.85f)},
                                     {0.98f, shieldBlue.withAlpha(0)}});
    canvas.shadow(Shape::arc(canvas.box().centre(), 45, 51, 3.6f, 4.4f), 3, {}, white.withAlpha(0.85f));
    return canvas;
}

/// A comet along u.
Canvas streak() {
    return paintAroundCentre(64, [](Point p) {
        return rgb(0x8ee8ff, ramp(-0.9f, 0.9f, p.x) * ramp(1, 0.9f, p.x) * ramp(1, 0, std::abs(p.y)));
    });
}

Canvas star(float size) {
    Canvas canvas(32, 32);
    const Shape shape = Shape::star(canvas.box().centre(), size * 0.48f, size, 5);
    canvas.outline(shape, 2.5f, rgb(0xe07800));
    canvas.fill(shape, Paint::vertical(canvas.box(), gold.lighter(0.7f), gold));
    return canvas;
}

}  // namespace

void writeEffectBanks(const Folder& folder) {
    // The game asks for the shield by its number, 2.
    const BankDesign banks[] = {dizzy(), recharge(), shield()};
    writeBanks(folder, banks);

    const std::string pictures = "Media/FXFile/Texture/";
    honeycomb().save(folder, pictures + "Cells.png");
    bubble().save(folder, pictures + "Bubble.png");
    streak().save(folder, pictures + "Streak.png");
    // The sizes are 14, 12 and 10, which Dizzy plays as TextureAni0 to TextureAni2.
    for (int frame = 0; frame < 3; ++frame)
        star(14 - 2 * float(frame)).save(folder, pictures + format("Star%d.png", frame));
}

}  // namespace vantorel::sample
