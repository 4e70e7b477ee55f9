/*
 * Paints the game's title artwork on canvases and saves it as picture files in the given folder.
 * One backdrop, painted back to front from sky to logo, is made once; the two shell screens each
 * draw their cards and fields on a copy of it, and the news picture pastes it beside a blank area
 * for text. The banners share none of that and are built from a small table of words and colours.
 * Positions are pixels with y growing downwards, and the rectangles for input fields come from
 * constants that are not set here.
 */
#include "sample_game/title/title_pictures.h"

#include "client/game/shell/login_screen.h"
#include "local_servers/web/site.h"
#include "os/text.h"
#include "sample_game/kit/canvas.h"

#include <cmath>
#include <numbers>

namespace vantorel::sample {
namespace {

constexpr Color navy = rgb(0x0e2452);
constexpr Color gold = rgb(0xffd84a);
constexpr Color orange = rgb(0xff8a1f);
constexpr float horizon = 430;
constexpr float pi = std::numbers::pi_v<float>;

Box boxOf(const RECT& area) {
    return {float(area.left), float(area.top), float(area.right - area.left), float(area.bottom - area.top)};
}

void drawSky(Canvas& canvas) {
    canvas.fill(
        Paint::linear({0, 0}, {0, horizon}, {{0, rgb(0x1668d8)}, {0.6f, rgb(0x59b9ff)}, {1, rgb(0xd9f3ff)}}));
    // The sun sits on the horizon, so the rays fan over half a turn. Each fills the middle half of
    // its slot of pi / 11: the first runs from about 4 to 12 degrees past pi. Their paint fades to
    // nothing at 500, which is also their length, so they have no visible ends.
    const Point sun{512, horizon};
    const Paint rays = Paint::radial(sun, 500, {{0, white.withAlpha(0.45f)}, {1, white.withAlpha(0)}});
    for (int ray = 0; ray < 11; ++ray)
        canvas.fill(
            Shape::arc(sun, 0, 500, pi + (float(ray) + 0.25f) * pi / 11, pi + (float(ray) + 0.75f) * pi / 11),
            rays);
    for (Point cloud : {Point{130, 300}, Point{880, 270}, Point{110, 70}, Point{900, 60}})
        for (Box puff : {Box{-70, -8, 140, 30}, Box{-45, -28, 60, 46}, Box{-8, -38, 58, 56}})
            canvas.fill(Shape::ellipse(puff.moved(cloud.x, cloud.y)), rgb(0xf4fbff));
}

/// The hills flatten out at both sides, where a wide window repeats the picture's edge.
void drawHills(Canvas& canvas, float height, float waves, Color colour) {
    // The outline starts with its two lower corners, right then left, so that the crest, added
    // from left to right, closes it without crossing itself. It reaches one pixel below the
    // horizon, where the ground painted later covers it.
    Shape::Contour outline{{1024, horizon + 1}, {0, horizon + 1}};
    for (float x = 0; x <= 1024; x += 4) {
        // Squaring a full sine wave gives two humps that touch zero at x = 0, 512 and 1024. The
        // last factor stays between 0.5 and 1, so no crest rises above `height`: at x = 256 with
        // height 92 and waves 31 the crest is about 92 up, at y = 338.
        const float hump = std::sin(x / 1024 * 2 * pi);
        outline.push_back({x, horizon - height * hump * hump * (0.75f + 0.25f * std::sin(x / 1024 * waves))});
    }
    canvas.fill(Shape::polygon(outline), colour);
}

/// A patch of the ground between two depths, 0 at the horizon and 1 at the bottom; the road spans -1 to 1.
Shape groundPatch(float left, float right, float far, float near) {
    // Half the road is 14 pixels wide at the horizon and 454 at the bottom. Depth 0.5 with across
    // 1 gives x = 512 + 234 = 746 and y = 430 + 169 = 599. Both are linear in depth, so the four
    // corners are enough for straight edges.
    const auto at = [](float across, float depth) {
        return Point{512 + across * (14 + 440 * depth), horizon + (768 - horizon) * depth};
    };
    return Shape::polygon({at(left, far), at(right, far), at(right, near), at(left, near)});
}

void drawRoad(Canvas& canvas) {
    const Box ground{0, horizon, 1024, 768 - horizon};
    canvas.fill(Shape::rectangle(ground), Paint::vertical(ground, rgb(0x8fdc62), rgb(0x2f9e44)));
    // The white strip is wider than the grey road painted over it, and what is left at the sides
    // forms the white parts of the kerbs. The red patches then go on top.
    canvas.fill(groundPatch(-1.1f, 1.1f, 0, 1), white);
    canvas.fill(groundPatch(-1, 1, 0, 1), Paint::vertical(ground, rgb(0x7b8598), rgb(0x3a4152)));
    constexpr int stripes = 16;
    // Squaring makes the stripes longer towards the viewer: stripe 1 spans depths 1/256 to 4/256,
    // stripe 15 spans 0.88 to 1. `stripes` has to stay even for the last painted stripe to reach
    // the bottom edge.
    const auto depth = [](int stripe) { return std::pow(float(stripe) / stripes, 2.0f); };
    for (int stripe = 1; stripe < stripes; stripe += 2) {
        canvas.fill(groundPatch(-1.1f, -1, depth(stripe), depth(stripe + 1)), rgb(0xe83a3a));
        canvas.fill(groundPatch(1, 1.1f, depth(stripe), depth(stripe + 1)), rgb(0xe83a3a));
        canvas.fill(groundPatch(-0.015f, 0.015f, depth(stripe), depth(stripe + 1)), white.withAlpha(0.8f));
    }
}

/// A waving chequered flag whose pole is at `top`; `side` is -1 for one that flies to the left.
void drawFlag(Canvas& canvas, Point top, float side) {
    // Neighbouring squares take their corners from the same function, so they meet without gaps.
    // Each row shifts 6 pixels for 19 down, the slope of the pole (54 for 171), which keeps the
    // cloth's edge on the pole.
    const auto at = [&](int column, int row) {
        const float along = float(column) * 19;
        return top + Point{side * (along - float(row) * 6),
                           float(row) * 19 + along * 0.2f + 8 * std::sin(along / 22)};
    };
    canvas.line(top, top + Point{-side * 54, 171}, 7, navy);
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 7; ++column)
            canvas.fill(Shape::polygon({at(column, row), at(column + 1, row), at(column + 1, row + 1),
                                        at(column, row + 1)}),
                        (row + column) % 2 == 0 ? navy : white);
}

void drawLogo(Canvas& canvas) {
    drawFlag(canvas, {270, 168}, -1);
    drawFlag(canvas, {754, 168}, 1);
    TextStyle style{.size = 112,
                    .paint = Paint::vertical({0, 90, 0, 80}, white, rgb(0xbfe6ff)),
                    .outlineWidth = 8,
                    .outlineColor = navy,
                    .shadowBlur = 10,
                    .slant = 0.2f};
    canvas.text("VANTOREL", {512, 126}, style);
    // The style is reused: only size and paint change, while outline, shadow and slant carry over.
    // Each paint's box covers the height of its own line of text, here y 190 to 290 around 240, so
    // a moved line needs its box moved too.
    style.size = 146;
    style.paint = Paint::vertical({0, 190, 0, 100}, gold, orange);
    canvas.text("KESRA", {512, 240}, style);
    canvas.text("ONLINE KART RACING", {512, 334},
                {.size = 28, .outlineWidth = 3, .outlineColor = navy, .slant = 0.2f});
}

Canvas titleScene() {
    Canvas canvas(1024, 768);
    drawSky(canvas);
    // The taller, paler range goes first so that the lower green one stands in front of it.
    drawHills(canvas, 92, 31, rgb(0x7fb7e6));
    drawHills(canvas, 48, 47, rgb(0x5cbf6a));
    drawRoad(canvas);
    drawLogo(canvas);
    return canvas;
}

void drawCard(Canvas& canvas, Box box) {
    const Shape card = Shape::roundedRectangle(box, 16);
    canvas.shadow(card, 14, {0, 6}, black.withAlpha(0.45f));
    canvas.fill(card, Paint::vertical(box, rgb(0x1f4f9f), navy));
    canvas.outline(card, 2.5f, rgb(0x9fd4ff));
}

void drawField(Canvas& canvas, Box box, float radius) {
    const Shape field = Shape::roundedRectangle(box, radius);
    canvas.fill(field, rgb(0x071530));
    canvas.outline(field, 1.5f, rgb(0x6fa8e8));
}

// The canvas is taken by value, so drawing here leaves the caller's scene untouched for the next
// picture.
Canvas loadingScreen(Canvas canvas) {
    drawCard(canvas, {232, 540, 560, 100});
    canvas.text("Warming up the engines...", {512, 572}, {.size = 22});
    // The frame lies three pixels outside the bar's rectangle. It follows that constant, whereas
    // the card and the text have fixed positions and must be moved by hand if the bar moves.
    drawField(canvas, boxOf(loadingBar).inset(-3), 4);
    return canvas;
}

Canvas loginScreen(Canvas canvas) {
    drawCard(canvas, {302, 408, 420, 258});
    canvas.text("Welcome, racer!", {512, 440}, {.size = 26, .paint = gold});
    for (const auto& [label, field] :
         {std::pair{"Account", accountField}, std::pair{"Password", passwordField}}) {
        canvas.text(label, {336, boxOf(field).centre().y}, {.size = 19, .align = Align::Left});
        drawField(canvas, boxOf(field), 5);
    }
    // Only the position of the tick box is read from its constant; its size of 12 is set here.
    const Box tick{float(rememberBox.x), float(rememberBox.y), 12, 12};
    drawField(canvas, tick.inset(-1), 2);
    canvas.text("Remember my account", tick.centre() + Point{16, 0},
                {.size = 15, .align = Align::Left, .font = Font::Regular});
    return canvas;
}

struct Banner {
    const char* headline;
    const char* line;
    Color from, to;
};

// The order matters: the first entry becomes banner1.png, the second banner2.png and so on, so an
// entry inserted in the middle renumbers those after it.
constexpr Banner bannerTexts[] = {
    {"Drift to boost!", "Fill the gauge in the bends, then tap Up twice.", rgb(0xff7a1a), rgb(0xd92662)},
    {"Short of rivals?", "Right-click an empty place in your room to add a bot.", rgb(0x1fb87a),
     rgb(0x0f6fb0)},
    {"New in the shop", "Karts, helmets and suits: try them on for free.", rgb(0x9a4df0), rgb(0x3a35c0)},
    {"Race as a clan", "Found one with your friends and pick your emblem.", rgb(0x1f9bf0), rgb(0x1a3fa8)},
};

Canvas banner(const Banner& text) {
    Canvas canvas(940, 124);
    const Shape face = Shape::roundedRectangle(canvas.box().inset(2), 16);
    canvas.fill(face, Paint::horizontal(canvas.box(), text.from, text.to));
    // Even columns fill rows 0 and 2, odd ones rows 1 and 3, which gives a chequered pattern. Four
    // rows of 31 make up the full height of 124. Opacity grows from 0.05 to 0.45 to the right, and
    // Atop keeps the squares within the face already painted, rounded corners included.
    for (int column = 0; column < 9; ++column)
        for (int row = column % 2; row < 4; row += 2)
            canvas.fill(
                Shape::rectangle({690 + 31 * float(column), 31 * float(row), 31, 31}).slanted({0, 62}, 0.25f),
                white.withAlpha(0.05f * float(column + 1)), Blend::Atop);
    canvas.outline(face, 3, white.withAlpha(0.8f));
    canvas.text(text.headline, {34, 42}, {.size = 48, .align = Align::Left, .shadowBlur = 4, .slant = 0.2f});
    canvas.text(text.line, {32, 91}, {.size = 27, .align = Align::Left, .shadowBlur = 2, .maxWidth = 700});
    return canvas;
}

/// The news text runs over its white left part.
Canvas newsPicture(const Canvas& scene) {
    Canvas canvas(499, 230, white);
    canvas.blit(scene, Box{232, 0, 307, 230});
    // The right edge leans from x + 8 at the top to x at the bottom. Gold up to 268 with white up
    // to 264 over it leaves a four-pixel gold rim, and both cover the seam where the scene begins
    // at 232.
    const auto upTo = [](float x) { return Shape::polygon({{0, 0}, {x + 8, 0}, {x, 230}, {0, 230}}); };
    canvas.shadow(upTo(268), 5, {1, 0}, navy.withAlpha(0.5f));
    canvas.fill(upTo(268), Paint::vertical(canvas.box(), gold, orange));
    canvas.fill(upTo(264), white);
    return canvas;
}

std::string inEnglish(const char* path) {
    // The path serves as a format string, so it needs a place for one character, which the
    // language letter fills.
    return format(path, 'E');
}

}  // namespace

void writeTitlePictures(const Folder& folder) {
    const Canvas scene = titleScene();
    loadingScreen(scene).save(folder, inEnglish(loadingPicturePath));
    loginScreen(scene).save(folder, inEnglish(loginPicturePath));
    newsPicture(scene).save(folder, servers::newsPictureFile);
    int number = 0;
    for (const Banner& text : bannerTexts)
        banner(text).save(folder, format("Banners/banner%d.png", ++number));
}

}  // namespace vantorel::sample
