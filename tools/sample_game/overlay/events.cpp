// Missions, results and the boost flame.

#include "client/game/hud/missions.h"
#include "sample_game/kit/mesh_builder.h"
#include "sample_game/overlay/painters.h"

#include <algorithm>

namespace vantorel::sample {
namespace {

using namespace theme;

void taskPanel(Canvas& canvas) {
    plate(canvas, {0, 0, 190, 140}, 12, 0.85f);
    shout(canvas, "MISSION", {95, 22}, 28, sun);
    body(canvas, "Collect the tokens!", {95, 54}, Align::Centre);
    label(canvas, "Goal", {16, 88}, Align::Left, 17);
    label(canvas, "Bonus", {16, 116}, Align::Left, 17);
}

void progressFrame(Canvas& canvas) {
    plate(canvas, {0, 12, 245, 41}, 10);
    label(canvas, "MISSION", {14, 33}, Align::Left, 17);
    shout(canvas, "/", {168, 32}, 24, white);
}

// The painter runs after this function has returned and holds only a view of `text`, so callers
// must pass text that outlives it, such as a literal. `textHeight` is a share of the canvas
// height: 0.5 is the middle, 0.4 a little above it.
Painter burst(std::string_view text, Color color, float textHeight) {
    return [=](Canvas& canvas) {
        const Box box = canvas.box();
        edged(canvas, Shape::star(box.centre(), 80, 102, 14), color, 5);
        shout(canvas, text, box.at(0.5f, textHeight), 38, white, 156);
    };
}

void pedestal(Canvas& canvas, Box box, std::string_view text, Color color) {
    edged(canvas, Shape::roundedRectangle(box.inset(2), 8), Paint::vertical(box, color, color.darker(0.45f)),
          4);
    shout(canvas, text, box.centre(), 34, white);
}

// `x` is the middle of the column in pixels, since `table` centres the text on it.
struct Heading {
    std::string_view text;
    float x;
};

void table(Canvas& canvas, std::initializer_list<Heading> headings) {
    panel(canvas, canvas.box());
    for (const auto& [text, x] : headings)
        label(canvas, text, {x, 17}, Align::Centre);
}

void singleTable(Canvas& canvas) {
    table(canvas, {{"Driver", 106}, {"Time", 232}, {"Reveze", 313}, {"EXP", 370}});
    list(canvas, {5, 31, 394, 200}, 25);
    // The rows are 25 pixels high from y = 31, so place 1 is centred on 18.5 + 25 = 43.5, and
    // eight of them fill the list's 200 pixels. The first three places take the medal colours,
    // which are indexed from 0.
    for (int place = 1; place <= 8; ++place)
        shout(canvas, std::to_string(place), {19, 18.5f + 25 * float(place)}, 20,
              place <= 3 ? medals[place - 1] : pale);
}

// Two blocks, each with a header and a list of 100 pixels, which is room for four rows of 25.
void teamTable(Canvas& canvas) {
    table(canvas, {{"Driver", 106}, {"Time", 232}, {"Reveze", 314}, {"EXP", 374}, {"Points", 440}});
    header(canvas, {5, 33, 467, 23}, "Winners", orange.darker(0.25f));
    list(canvas, {5, 56, 467, 100}, 25);
    header(canvas, {5, 158, 467, 23}, "Runners-up", steel);
    list(canvas, {5, 182, 467, 100}, 25);
}

}  // namespace

void writeMissionPictures(const Folder& folder) {
    // Paired with `missionTextures` purely by position, so both must keep the same order. The
    // assertion below catches a difference in length but not a swap.
    const Painter painters[] = {
        [](Canvas& canvas) {
            sticker(canvas, Icon::Gift, {44, 10, 110, 110}, pink);
        },
        taskPanel,
        digitStrip(white),
        digitStrip(sun),
        progressFrame,
        burst("SUCCESS!", green, 0.5f),
        burst("BONUS", violet, 0.4f),
    };
    static_assert(std::size(painters) == std::size(missionTextures));
    // The pointer moves on once per texture, in step with the loop; each painter gets a new canvas
    // in its texture's size.
    for (const Painter* paint = painters; const MissionTexture& texture : missionTextures) {
        Canvas canvas(texture.width, texture.height);
        (*paint++)(canvas);
        savePicture(folder, canvas, texture.path);
    }
}

void writeResultPictures(const Folder& folder) {
    // The first place stands between the other two and 27 pixels lower in the picture.
    paintPicture(folder, LobbyPicture::ResultHeaderSingle, [](Canvas& canvas) {
        pedestal(canvas, {0, 16, 146, 46}, "2", medals[1]);
        pedestal(canvas, {416, 16, 146, 46}, "3", medals[2]);
        pedestal(canvas, {196, 43, 170, 46}, "1", medals[0]);
    });
    paintPicture(folder, LobbyPicture::ResultHeaderTeam, [](Canvas& canvas) {
        pedestal(canvas, {0, 22, 563, 40}, "WINNERS", medals[0]);
    });
    paintPicture(folder, LobbyPicture::ResultTableSingle, singleTable);
    paintPicture(folder, LobbyPicture::ResultTableTeam, teamTable);
    paintPicture(folder, LobbyPicture::ResultMission,
                 [](Canvas& canvas) { pill(canvas, canvas.box(), violet, "Mission bonus"); });
}

/// Two crossed jets behind the kart, which faces -z.
void writeBoostFlame(const Folder& folder) {
    constexpr int frames = 11;
    for (int frame = 0; frame < frames; ++frame) {
        Canvas flame(64, 64);
        flame.fill(Paint::shader([frame](Point p) {
            // 0 at the top edge of the picture, close to 1 at the bottom.
            const float along = p.y / 64;
            // Each frame shifts the noise by 4/11 along the jet, which makes the flame flow.
            // Adding 4 keeps the second coordinate positive: its lowest value, in frame 10, is
            // about 0.36.
            const float flicker = smoothNoise({p.x / 6, along * 3 - 4 * float(frame) / frames + 4}, 5, 4);
            // Heat fades along the jet, fades in over the first twelfth, and drops by 1 for every
            // 26 pixels from the middle column. Halfway along with a flicker of 0.5 it is 0.5 in
            // the middle, between orange and sun, and 0 at 13 pixels to the side, which is clear.
            const float heat =
                (1 - along) * (0.6f + 0.8f * flicker) * std::min(1.0f, along * 12) - std::abs(p.x - 32) / 26;
            // Beyond the edges of the jet the heat is negative, so it is clamped to the range of
            // the colour stops.
            return colorAt({{0, red.withAlpha(0)}, {0.3f, orange.withAlpha(0.8f)}, {0.6f, sun}, {1, white}},
                           std::clamp(heat, 0.0f, 1.0f));
        }));
        flame.save(folder, "Media/Effect/Booster/Eft_Ql_PGS" + std::to_string(frame) + ".png");
    }
    MeshBuilder mesh;
    mesh.useMaterial("");
    // One jet on each side, at x = -9 and x = 9, running from z = 22 to z = 84 and rising by 4 on
    // the way.
    for (const float side : {-9.0f, 9.0f}) {
        const Vec3 pipe{side, 9, 22};
        const Vec3 tip{side, 13, 84};
        // One sheet spreads sideways and one upwards, each 22 units across, so the flame has width
        // from the side as well as from above.
        for (const Vec3 spread : {Vec3{11, 0, 0}, Vec3{0, 11, 0}})
            mesh.quad(pipe - spread, pipe + spread, tip + spread, tip - spread);
    }
    folder.write("Media/Model/booster/booster.x", mesh.toXFile());
}

}  // namespace vantorel::sample
