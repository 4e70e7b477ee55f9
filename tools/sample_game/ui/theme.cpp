/*
 * Paints interface pictures from plain shapes and gradients and writes them to a folder.
 * paintPicture makes a canvas, lets the callback draw on it and hands it to savePicture. The theme
 * functions keep no state: they only add to the canvas they are given, so later calls cover
 * earlier ones and grounds must come before their texts. Many grounds and controls start from
 * plate, which keeps a border within its box, and the button, tab and pill texts go through
 * caption.
 */
#include "sample_game/ui/theme.h"

#include "client/game/lobby/pictures.h"

#include <algorithm>
#include <cmath>

namespace vantorel::sample {

// The picture is encoded once and the same bytes go to five files. Only the first "%c" is
// replaced, two characters by one letter: "a_%c.png" gives "a_K.png", "a_E.png" and so on.
void savePicture(const Folder& folder, const Canvas& canvas, std::string_view path) {
    const size_t letterAt = path.find("%c");
    if (letterAt == path.npos)
        return canvas.save(folder, path);
    const Bytes file = canvas.encode(path);
    for (char letter : std::string_view("KENDI"))
        folder.write(std::string(path).replace(letterAt, 2, 1, letter), file);
}

void paintPicture(const Folder& folder, LobbyPicture picture, const std::function<void(Canvas&)>& paint) {
    const LobbyPictureRow& row = lobbyPictureRow(picture);
    Canvas canvas(row.width, row.height);
    paint(canvas);
    savePicture(folder, canvas, row.path);
}

namespace theme {
namespace {

// The radius is cut to half the shorter side, so callers may ask for too much: a 100 by 20 box
// with radius 12 gets 10.
Shape rounded(Box box, float radius) {
    return Shape::roundedRectangle(box, std::min({radius, box.width / 2, box.height / 2}));
}

/// A filled box whose edge lies inside it.
void plate(Canvas& canvas, Box box, float radius, const Paint& face, Color edge, float edgeWidth) {
    // The stroke runs along the middle of the shape's edge, so half its width is taken off first:
    // a width of 2 insets by 1 and covers 0 to 2.
    const Shape shape = rounded(box.inset(edgeWidth / 2), radius);
    canvas.fill(shape, face);
    canvas.outline(shape, edgeWidth, edge);
}

void caption(Canvas& canvas, Box box, std::string_view text, Color color, Color edge) {
    // Half the box height, within limits that shrink for low boxes: height 60 gives 22, 28 gives
    // 14, 20 gives 13, and 12 gives 10.
    canvas.text(text, box.centre(),
                {.size = std::clamp(box.height * 0.5f, std::min(13.0f, box.height - 2), 22.0f),
                 .paint = color,
                 .outlineWidth = box.height > 34 ? 1.6f : 1.0f,
                 .outlineColor = edge,
                 .maxWidth = box.width - 8});
}

// Level and height are fractions of the canvas, with y growing downwards. Whole numbers of waves
// make both cosines flat at the left and right ends, so the ridge meets its mirror image without a
// kink.
void hills(Canvas& canvas, float level, float height, float waves, Color top, Color bottom) {
    const Box all = canvas.box();
    // The outline starts with the bottom corners, right then left, so that the ridge points from
    // left to right close it without crossing.
    Shape::Contour ridge{all.at(1, 1), all.at(0, 1)};
    for (int step = 0; step <= 64; ++step) {
        const float u = float(step) / 64;
        const float swell = std::cos(u * waves * 3.14159f) + 0.4f * std::cos(u * (waves * 2 + 1) * 3.14159f);
        ridge.push_back(all.at(u, level - height * swell));
    }
    canvas.fill(Shape::polygon(ridge),
                Paint::linear(all.at(0, level - height), all.at(0, level + 0.2f), {{0, top}, {1, bottom}}));
}

void cloud(Canvas& canvas, Point at, float size) {
    const Color color = rgb(0xf2faff);
    // The asked radius exceeds half the bar's height, so rounded cuts it to 0.4 of size and the
    // ends become half circles.
    canvas.fill(rounded({at.x - size * 1.6f, at.y, size * 3.2f, size * 0.8f}, size), color);
    canvas.fill(Shape::circle({at.x - size * 0.55f, at.y + size * 0.1f}, size * 0.6f), color);
    canvas.fill(Shape::circle({at.x + size * 0.35f, at.y - size * 0.05f}, size * 0.8f), color);
}

}  // namespace

void panel(Canvas& canvas, Box box, float radius) {
    plate(canvas, box, radius, Paint::vertical(box, navy.lighter(0.04f), navy.darker(0.18f)), ink, 2);
    // This line covers 2 to 3 units from the edge, just inside the dark border. It lies 1.5
    // further in than the border's path, hence the smaller radius, which keeps the corners
    // parallel.
    canvas.outline(rounded(box.inset(2.5f), radius - 1.5f), 1, sky.withAlpha(0.4f));
}

void window(Canvas& canvas, Box box, std::string_view title) {
    panel(canvas, box);
    const Box bar{box.x + 4, box.y + 4, box.width - 8, titleBarHeight - 6};
    canvas.fill(rounded(bar, 8), Paint::vertical(bar, blue.lighter(0.15f), blue.darker(0.18f)));
    // The text starts 12 into the bar and may be 50 narrower than it, which leaves 38 free at the
    // right end.
    heading(canvas, title, {bar.x + 12, bar.centre().y}, 19, Align::Left, white, bar.width - 50);
}

void well(Canvas& canvas, Box box, float radius) {
    plate(canvas, box, radius, deep, ink, 1);
}

void list(Canvas& canvas, Box box, float rowHeight) {
    well(canvas, box, 5);
    // Stripes begin at the second row; with a height of 100 and rows of 20 they lie at 20 and 60.
    // The extra 1 still admits a last row that is slightly too tall. The row height must be above
    // zero, or y never advances.
    for (float y = box.y + rowHeight; y + rowHeight <= box.bottom() + 1; y += 2 * rowHeight)
        canvas.fill(Shape::rectangle({box.x + 1, y, box.width - 2, rowHeight}), steel.withAlpha(0.18f));
}

void field(Canvas& canvas, Box box) {
    plate(canvas, box, std::min(5.0f, box.height / 5), ink, steel.lighter(0.25f), 1);
}

void header(Canvas& canvas, Box box, std::string_view title, Color color) {
    canvas.fill(rounded(box, 5), Paint::vertical(box, color.darker(0.12f), color.darker(0.35f)));
    canvas.text(title, {box.x + 8, box.centre().y},
                {.size = std::min(16.0f, box.height - 4), .align = Align::Left, .maxWidth = box.width - 16});
}

void card(Canvas& canvas, Box box, Color tint, float radius) {
    plate(canvas, box, radius, Paint::vertical(box, mix(navy, tint, 0.75f), mix(deep, tint, 0.2f)),
          mix(tint, white, 0.2f), 1.5f);
}

void highlight(Canvas& canvas, Box box, Color color, float radius) {
    // A wide faint band from 1.5 to 5.5 units in makes the glow, and the sharp line after it
    // covers 0 to 2. The low alpha keeps what was drawn before visible.
    plate(canvas, box.inset(1.5f), radius, color.withAlpha(0.1f), color.withAlpha(0.35f), 4);
    canvas.outline(rounded(box.inset(1), radius), 2, color);
}

void pill(Canvas& canvas, Box box, Color color, std::string_view text) {
    plate(canvas, box, box.height / 2, Paint::vertical(box, color.lighter(0.1f), color.darker(0.15f)),
          color.darker(0.55f), 1);
    caption(canvas, box, text, white, color.darker(0.6f));
}

void chequer(Canvas& canvas, Box box, float cell, Color color) {
    // Only whole cells are painted, so a remainder at the right or bottom stays bare. Odd rows
    // start one column later. The cell size must be above zero for the loops to end.
    for (int row = 0; float(row + 1) * cell <= box.height; ++row)
        for (int column = row % 2; float(column + 1) * cell <= box.width; column += 2)
            canvas.fill(
                Shape::rectangle({box.x + float(column) * cell, box.y + float(row) * cell, cell, cell}),
                color);
}

void landscape(Canvas& canvas) {
    const Box all = canvas.box();
    canvas.fill(Paint::linear(all.at(0, 0), all.at(0, 0.7f),
                              {{0, rgb(0x2f9bf5)}, {0.6f, rgb(0x7fd3ff)}, {1, rgb(0xdff6ff)}}));
    // Clouds grow towards the right, and none reaches a side edge, where the mirrored picture
    // would cut it.
    for (Point at : {Point{0.12f, 0.2f}, {0.36f, 0.42f}, {0.66f, 0.4f}, {0.88f, 0.27f}, {0.1f, 0.47f}})
        cloud(canvas, all.at(at.x, at.y), all.width * (0.025f + 0.02f * at.x));
    // Each range is filled down to the canvas bottom, so they must go from the farthest and
    // highest to the nearest.
    hills(canvas, 0.62f, 0.045f, 5, rgb(0x8fc4e8), rgb(0xb4e2d8));
    hills(canvas, 0.71f, 0.035f, 3, rgb(0x7edb6e), rgb(0x4cb85c));
    hills(canvas, 0.8f, 0.02f, 2, rgb(0x55c457), rgb(0x2f9a4c));

    const Box road{0, all.height * 0.87f, all.width, all.height * 0.11f};
    canvas.fill(Shape::rectangle(road), Paint::vertical(road, rgb(0x566080), rgb(0x3c4462)));
    constexpr int kerbStones = 32;
    const float stone = all.width / kerbStones;
    const float kerb = all.height * 0.01f;
    for (int n = 0; n < kerbStones; ++n) {
        const float x = float(n) * stone;
        // Stones change colour in pairs, but the first and last are single and white: 0 white, 1
        // and 2 red, 3 and 4 white, up to 31 white. The mirror image completes the pairs at the
        // joint.
        for (float y : {road.y - kerb, road.bottom()})
            canvas.fill(Shape::rectangle({x, y, stone, kerb}), (n + 1) / 2 % 2 ? red : white);
        // Dashes cover stones 1 and 2, 5 and 6, up to 29 and 30. One bare stone at each end makes
        // the usual gap of two at the joint.
        if (n % 4 == 1)
            canvas.fill(Shape::rectangle({x, road.centre().y, stone * 2, kerb / 2}), white.withAlpha(0.8f));
    }
}

void label(Canvas& canvas, std::string_view text, Point anchor, Align align, float size) {
    canvas.text(text, anchor, {.size = size, .paint = pale, .align = align});
}

void body(Canvas& canvas, std::string_view text, Point anchor, Align align, float size) {
    canvas.text(text, anchor, {.size = size, .align = align, .font = Font::Regular});
}

void heading(Canvas& canvas, std::string_view text, Point anchor, float size, Align align, Color color,
             float maxWidth) {
    canvas.text(text, anchor,
                {.size = size,
                 .paint = color,
                 .align = align,
                 .outlineWidth = std::max(1.2f, size / 12),
                 .outlineColor = ink,
                 .slant = 0.16f,
                 .maxWidth = maxWidth});
}

// Each byte gets a cell, so the characters must be single-byte ones. Ten on a canvas 200 wide get
// 20 each, the first centred at 10. The width limit leaves room for the outline on both sides.
void digits(Canvas& canvas, Color color, std::string_view characters) {
    const float width = float(canvas.width()) / float(characters.size());
    const float height = float(canvas.height());
    const float edge = height < 14 ? 0.7f : height / 16;
    for (size_t n = 0; n < characters.size(); ++n)
        canvas.text(characters.substr(n, 1), {width * (float(n) + 0.5f), height / 2},
                    {.size = height * 1.2f,
                     .paint = color,
                     .outlineWidth = edge,
                     .outlineColor = ink,
                     .maxWidth = width - 2 * edge});
}

void button(Canvas& canvas, Box box, std::string_view text, State state, Color color) {
    const Color tone = state == State::Inactive  ? grey.darker(0.2f)
                       : state == State::Hover   ? color.lighter(0.22f)
                       : state == State::Pressed ? color.darker(0.15f)
                                                 : color;
    const float radius = std::min(10.0f, box.height / 3.5f);
    // Rounded down to whole units: a height of 28 gives 2, and below 12 there is no lip.
    const float lip = std::min(3.0f, std::floor(box.height / 12));
    plate(canvas, box, radius, tone.darker(0.42f), ink, 1);
    Box face = box.inset(1);
    // The face is shorter than the dark plate, which shows below it as a lip. Pressing moves the
    // face down by that amount, so the dark strip appears above instead, and the caption follows
    // because it is centred on the face.
    face.height -= lip;
    if (state == State::Pressed)
        face.y += lip;
    canvas.fill(rounded(face, radius - 1), Paint::vertical(face, tone.lighter(0.2f), tone.darker(0.06f)));
    canvas.outline(rounded(face.inset(0.5f), radius - 1), 1,
                   Paint::vertical(face, white.withAlpha(0.45f), white.withAlpha(0)));
    caption(canvas, face, text, state == State::Inactive ? pale.darker(0.15f) : white, tone.darker(0.58f));
}

void tab(Canvas& canvas, Box box, std::string_view text, State state) {
    const bool chosen = state == State::Pressed;
    const Color tone = chosen                   ? orange
                       : state == State::Hover  ? blue
                       : state == State::Normal ? steel
                                                : grey.darker(0.3f);
    plate(canvas, box, std::min(8.0f, box.height / 3),
          Paint::vertical(box, tone.lighter(chosen ? 0.2f : 0.04f), tone.darker(0.14f)), ink, 1);
    // The fixed height of 28 makes caption choose size 14, so texts match on tabs of different
    // heights.
    caption(canvas, {box.x, box.centre().y - 14, box.width, 28}, text,
            chosen || state == State::Hover ? white : pale.lighter(0.4f), tone.darker(0.55f));
}

void keyCap(Canvas& canvas, Box box, std::string_view text) {
    plate(canvas, box, 6, rgb(0x94a3c4), ink, 1);
    // The margin is 1.5 above but 4.5 below, which shows the plate as the key's front side.
    const Box top{box.x + 2, box.y + 1.5f, box.width - 4, box.height - 6};
    canvas.fill(rounded(top, 5), Paint::vertical(top, white, rgb(0xdde6f7)));
    canvas.text(text, top.centre(),
                {.size = std::min(17.0f, top.height - 3), .paint = ink, .maxWidth = top.width - 6});
}

}  // namespace theme
}  // namespace vantorel::sample
