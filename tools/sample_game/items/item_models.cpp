// The game draws these meshes without lights, so each is shaded through its texture: a row for each colour,
// which runs from shadow to highlight.
#include "sample_game/items/items.h"

#include "sample_game/kit/canvas.h"
#include "sample_game/kit/mesh_builder.h"

#include <algorithm>

namespace vantorel::sample {
namespace {

// A tint's value is both its index in `tintColours` and its row in the palette, so the two lists
// must keep the same order and there can be at most `paletteRows` tints.
enum Tint { gold, amber, red, pink, violet, blue, cyan, green, brown, tan, steel, coal, snow };

constexpr uint32_t tintColours[] = {0xffd230, 0xff9416, 0xf0303c, 0xff9cc4, 0x9a4cf0, 0x2b72f0, 0x48e4ff,
                                    0x3cd060, 0x8a5028, 0xf4cc98, 0x66708a, 0x1c1e2a, 0xf8f8ff};
constexpr int paletteRows = 16;
constexpr int rowHeight = 16;
constexpr const char* paletteName = "ItemPalette.png";

Canvas palette() {
    Canvas canvas(16, paletteRows * rowHeight, black);
    for (float top = 0; const uint32_t hex : tintColours) {
        const Color colour = rgb(hex);
        // The plain colour lies at 0.7 of the width, darkening to half on the left and lightening
        // on the right. Model::shaded() picks a place along this run for each vertex.
        canvas.fill(Shape::rectangle({0, top, 16, rowHeight}),
                    Paint::linear({0, 0}, {16, 0},
                                  {{0, colour.darker(0.5f)}, {0.7f, colour}, {1, colour.lighter(0.45f)}}));
        top += rowHeight;
    }
    return canvas;
}

// A mesh whose texture coordinates are settled in two steps: in() chooses the row, v, before a
// part is added, and shaded() sets u for all vertices once the model is complete.
class Model : public MeshBuilder {
public:
    Model() { useMaterial(paletteName); }

    Model& in(Tint tint) {
        // The half aims at the middle of the row, so that filtering does not mix in the
        // neighbouring tints: red, 2, gives 2.5 / 16, which is pixel 40 in the row from 32 to 48.
        // The u of 0 is replaced in shaded().
        useSwatch({0, (static_cast<float>(tint) + 0.5f) / paletteRows});
        return *this;
    }

    void blob(Vec3 centre, Vec3 radii) {
        // The placement is held in a named local while the part is added, here and in the builders
        // below, because a temporary would be destroyed at the end of this statement.
        const auto placed = place({.at = centre, .scale = radii});
        sphere({}, 1, 10);
    }

    void cutOut(std::span<const Vec2> outline, Vec3 centre, float size, float thickness) {
        const auto placed = place({.at = centre, .scale = {size, size, 1}});
        extrusion(outline, thickness);
    }

    std::vector<uint8_t> shaded() {
        // Both faces of a spinning item catch the light.
        for (MeshVertex& vertex : vertices()) {
            const Vec3 normal = normalized(vertex.normal);
            // A normal facing straight up gives 0.84, near the highlight; one along z 0.72, about
            // the plain colour; one along x 0.42; and one facing down 0, which is raised to 0.05.
            // The clamp keeps filtering from wrapping round to the other end of the row.
            vertex.uv.u = std::clamp(0.42f + 0.42f * normal.y + 0.3f * std::abs(normal.z), 0.05f, 0.95f);
        }
        // Welding follows the loop so that it works on the final texture coordinates.
        weld();
        return toXFile();
    }
};

constexpr Vec2 boltOutline[] = {{0.35f, 1},   {-0.55f, -0.12f}, {-0.08f, -0.12f},
                                {-0.35f, -1}, {0.55f, 0.2f},    {0.08f, 0.2f}};
// It points along +x and, like the bolt, lies within -1 to 1, so that the size given to cutOut()
// is half its length.
constexpr Vec2 arrowOutline[] = {{1, 0},       {0.2f, 0.6f},   {0.2f, 0.22f}, {-1, 0.22f},
                                 {-1, -0.22f}, {0.2f, -0.22f}, {0.2f, -0.6f}};

std::vector<Vec2> starOutline() {
    std::vector<Vec2> outline;
    for (int corner = 0; corner < 10; ++corner) {
        const float angle = static_cast<float>(corner) * pi / 5;
        // Even corners lie at radius 1 and odd ones at 0.45. Sine for x and cosine for y put
        // corner 0 at the top, (0, 1), and corner 1, 36 degrees on, at about (0.26, 0.36).
        outline.push_back(Vec2{std::sin(angle), std::cos(angle)} * (corner % 2 == 0 ? 1 : 0.45f));
    }
    return outline;
}

void coin(Model& model) {
    constexpr Vec3 centre{0, 10, 0};
    // The star is added before `upright` exists, so only the disc gets the quarter turn. At 9
    // against the disc's 6 it is the thicker one and stands out of the gold.
    model.in(amber).cutOut(starOutline(), centre, 14, 9);
    const auto upright = model.place({.at = centre, .pitch = pi / 2});
    model.in(gold).cylinder({0, -3, 0}, 22, 6, 14);
}

void boosterPad(Model& model) {
    model.in(blue).frustum({0, 0, 0}, 36, 32, 2, 20);
    model.in(cyan).torus({0, 2.5f, 0}, 29, 2, 16);
    // A dropped pad does not turn, so it has a bolt for either direction of the road.
    for (const float yaw : {0.0f, pi / 2}) {
        const auto turned = model.place({.yaw = yaw});
        model.in(gold).cutOut(boltOutline, {0, 23, 0}, 20, 3);
    }
}

void heart(Model& model) {
    for (const float side : {-1.0f, 1.0f}) {
        // Each half is a drop that leans about 24 degrees away from the middle around a shared
        // point just below its tip. The tips therefore overlap while the tops part, by about 13 to
        // either side.
        const auto leaning = model.place({.at = {0, -10, 0}, .roll = side * 0.42f, .scale = {1, 1, 0.6f}});
        const Vec2 drop[] = {{0, 33}, {6, 31}, {10, 26}, {11, 20}, {8, 11}, {0, -2}};
        model.in(red).lathe({}, drop, 12, Shading::smooth);
    }
}

void mine(Model& model) {
    constexpr Vec3 centre{0, 22, 0};
    model.in(coal).sphere(centre, 36, 12);
    model.in(amber).torus(centre, 36, 5, 14);
    model.in(red).sphere({0, 58, 0}, 10, 8);
    for (int spike = 0; spike < 7; ++spike) {
        const auto turned =
            model.place({.at = centre, .yaw = static_cast<float>(spike) * 2 * pi / 7, .pitch = 0.95f});
        // The cone starts 33 from the centre, inside the ball's radius of 36, so that no gap shows
        // under its flat base. Its tip reaches 57.
        model.in(steel).cone({0, 33, 0}, 8, 24, 6);
    }
}

void keyInverter(Model& model) {
    model.in(violet).frustum({}, 34, 26, 7, 14);
    model.in(snow).cylinder({0, 7, 0}, 1.5f, 30, 6);
    model.in(pink).cutOut(arrowOutline, {0, 42, 0}, 19, 5);
    const auto turned = model.place({.yaw = pi});
    model.in(gold).cutOut(arrowOutline, {0, 21, 0}, 19, 5);
}

/// It looks along +z.
void piggyBank(Model& model) {
    model.in(pink).blob({0, 52, 0}, {46, 42, 56});
    model.in(red).blob({0, 48, 55}, {17, 13, 9});
    for (const float side : {-1.0f, 1.0f}) {
        model.in(coal).sphere({side * 19, 69, 44}, 5, 6);
        model.in(coal).sphere({side * 6, 48, 62}, 3, 6);
        model.in(red).cone({side * 25, 80, 20}, 12, 24, 6);
        for (const float end : {-28.0f, 28.0f})
            model.in(pink).cylinder({side * 24, 0, end}, 11, 28, 8);
    }
    // coin() makes placements of its own, which have to nest inside this one. Its centre, 10 up,
    // then lies at 92 + 0.8 * 10 = 100 and its rim reaches down to about 82, below the top of the
    // back at 94.
    const auto inSlot = model.place({.at = {0, 92, -6}, .scale = {0.8f, 0.8f, 0.8f}});
    coin(model);
}

/// It stands on its tail.
void missile(Model& model) {
    // The parts share their end heights: the tail runs from -12 to -10, the body to 8 and the nose
    // to 17. Moving one means moving its neighbours.
    model.in(snow).cylinder({0, -10, 0}, 4, 18, 10);
    model.in(red).cone({0, 8, 0}, 4, 9, 10);
    model.in(coal).frustum({0, -12, 0}, 3.5f, 2.5f, 2, 10);
    // The outline covers both sides of the body, so two of them a quarter turn apart make four
    // fins.
    const Vec2 fin[] = {{-9, -12}, {-4, -3}, {4, -3}, {9, -12}};
    for (const float yaw : {0.0f, pi / 2}) {
        const auto turned = model.place({.yaw = yaw});
        model.in(red).extrusion(fin, 0.8f);
    }
}

/// A face on either side, so that one shows however it tumbles.
template <Tint Fur>
void monkeyBall(Model& model) {
    model.in(Fur).sphere({}, 13, 12);
    for (const float yaw : {0.0f, pi}) {
        const auto turned = model.place({.yaw = yaw});
        // There is one ear for each turn: the half turn carries it from x 13.5 to -13.5, and the
        // face from the front to the back.
        model.in(tan).blob({13.5f, 2, 0}, {4, 4.5f, 2});
        model.in(tan).blob({0, -3.5f, 9}, {7.5f, 5.5f, 5});
        model.in(red).blob({0, -5.5f, 12.6f}, {3.5f, 1.4f, 1.4f});
        for (const float side : {-3.5f, 3.5f}) {
            model.in(snow).sphere({side, 3.5f, 10}, 3.4f, 8);
            model.in(coal).sphere({side, 3.7f, 12.6f}, 1.4f, 6);
        }
    }
}

template <Tint Colour>
void gem(Model& model) {
    // Pairs of radius and height. The profile starts and ends at radius 0, which closes the solid
    // at its flat top and at its lower point.
    const Vec2 cut[] = {{0, 14}, {12, 14}, {20, 4}, {0, -20}};
    model.in(Colour).lathe({}, cut, 6, Shading::flat);
}

/// The missions' mascot.
void chick(Model& model) {
    model.in(gold).sphere({}, 24, 12);
    model.in(red).blob({0, 26, 3}, {3, 8, 7});
    for (const float side : {-1.0f, 1.0f}) {
        model.in(coal).sphere({side * 9, 8, 20}, 3.2f, 6);
        model.in(amber).blob({side * 24, -3, -2}, {5, 11, 13});
    }
    const auto forward = model.place({.pitch = pi / 2});
    // Built upright from height 22, just inside the head's radius of 24, and laid forward by the
    // quarter turn, to the side where the eyes are.
    model.in(amber).cone({0, 22, 0}, 6, 12, 6);
}

struct ModelFile {
    const char* folder;
    const char* name;
    // It takes nothing but the model, which is why monkeyBall and gem get their tint as a template
    // argument: each tint becomes a function of its own that fits here.
    void (*build)(Model&);
};

constexpr ModelFile modelFiles[] = {
    {"Gold", "Gold.x", coin},
    {"BoosterPad", "BoosterPad.x", boosterPad},
    {"Mine", "Mine.x", mine},
    {"KeyInvert", "KeyInvert.X", keyInverter},
    {"Piggy", "Piggy.X", piggyBank},
    {"Missile", "Missile.x", missile},
    {"Box", "box.x", monkeyBall<brown>},
    {"Box", "BoxMyteam.X", monkeyBall<blue>},
    {"Mobile", "Heart.X", heart},
    {"Mobile", "Mobile0.x", gem<cyan>},
    {"Mobile", "Mobile1.x", gem<green>},
    {"Mobile", "Mobile2.x", gem<violet>},
    {"Mobile", "Mobile3.x", gem<red>},
    {"Mobile", "Mobile4.x", gem<amber>},
    {"Mobile", "PPuZZi.x", chick},
};

}  // namespace

void writeItemModels(const Folder& folder) {
    const Bytes texture = palette().encode(paletteName);
    for (const ModelFile& file : modelFiles) {
        const std::string directory = std::string("Media/Model/") + file.folder + '/';
        // A new model for each file, since parts and materials gather in the builder.
        Model model;
        file.build(model);
        folder.write(directory + file.name, model.shaded());
        // The meshes name the palette without a folder, so a copy goes beside each of them.
        // Folders with several models get the same bytes again.
        folder.write(directory + paletteName, texture);
    }
}

}  // namespace vantorel::sample
