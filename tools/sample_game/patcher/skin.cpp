// The bitmaps are opaque, so each is painted in its place on the whole window and then cut out.

#include "sample_game/patcher/skin.h"

#include "client/platform/window/window_icon.h"
#include "sample_game/patcher/indexed_bitmap.h"
#include "sample_game/ui/theme.h"

namespace vantorel::sample {
namespace {

using namespace theme;
using dialog::ResourceId;
namespace skin = dialog::skin;

constexpr Box windowBox{0, 0, 528, 402};
constexpr Box topBar{0, 0, 528, 40};
constexpr Box closeButton{505, 2, 22, 22};
constexpr Box newsArea{14, 40, 500, 230};
constexpr Box leftBorder{0, 40, 14, 230};
constexpr Box rightBorder{514, 40, 14, 230};
constexpr Box bottomPanel{0, 270, 528, 132};
constexpr Box panelArt{12, 275, 506, 85};
constexpr Box registerButton{20, 310, 121, 29};
constexpr Box loginButton{390, 364, 121, 29};
// Around the edits of the dialog's template.
constexpr Box userField{256, 289, 112, 21};
constexpr Box passwordField{256, 319, 112, 21};
constexpr Box rememberBox{377, 320, 12, 12};
constexpr Box fullScreenBox{264, 369, 12, 12};
constexpr Box progressTrack{29, 328, 469, 16};
constexpr Box englishLink{243, 342, 141, 13};
/// The two windows put it 40 pixels apart, so its ground must not change from left to right.
constexpr Box wideLink{203, 342, 200, 13};

struct Wording {
    const char *newHere, *signUp, *logIn;
    const char *user, *password, *remember, *rememberHint, *lost, *fullScreen;
    const char *status, *file;
};

constexpr Wording wordings[] = {
    {"New to the track?", "Sign up", "Log in", "Username", "Password", "Remember password",
     "Leave this off on a\nshared computer.", "Lost username or password?", "Full\nscreen", "Status", "File"},
    {"Nieuw op de baan?", "Registreren", "Inloggen", "Gebruiker", "Wachtwoord", "Wachtwoord onthouden",
     "Laat dit uit op een\ngedeelde computer.", "Inloggegevens vergeten?", "Volledig\nscherm", "Status",
     "Bestand"},
    {"Neu auf der Piste?", "Registrieren", "Anmelden", "Benutzer", "Passwort", "Passwort merken",
     "Nicht auf fremden\nRechnern verwenden.", "Zugangsdaten vergessen?", "Voll-\nbild", "Status", "Datei"},
    {"Nuovo in pista?", "Registrati", "Accedi", "Utente", "Password", "Ricorda la password",
     "Non usare su un\ncomputer condiviso.", "Credenziali dimenticate?", "Schermo\nintero", "Stato", "File"},
};
static_assert(std::size(wordings) == std::size(dialog::skin_table));

void note(Canvas& canvas, std::string_view text, Point anchor, float size, Color color = white) {
    canvas.text(text, anchor,
                {.size = size,
                 .paint = color,
                 .align = Align::Left,
                 .font = Font::Regular,
                 .maxWidth = panelArt.right() - 6 - anchor.x});
}

void paintLogo(Canvas& canvas) {
    TextStyle style{.size = 27,
                    .paint = Paint::vertical({0, 10, 0, 20}, white, rgb(0xbfe6ff)),
                    .align = Align::Left,
                    .outlineWidth = 2.4f,
                    .outlineColor = ink,
                    .slant = 0.2f};
    canvas.text("VANTOREL", {18, 20}, style);
    style.paint = Paint::vertical({0, 10, 0, 20}, sun.lighter(0.2f), orange);
    canvas.text("KESRA", {26 + Shape::text("VANTOREL", style.size).bounds().right(), 20}, style);
}

/// A chequered flag that fades in towards the close button.
void paintFlag(Canvas& canvas) {
    constexpr int columns = 24;
    constexpr float cell = 10;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < 4; ++row)
            canvas.fill(Shape::rectangle({298 + cell * float(column), cell * float(row), cell, cell})
                            .slanted({0, 20}, 0.3f),
                        ((row + column) % 2 ? white : navy).withAlpha(0.6f * float(column) / columns));
}

Canvas emptyWindow() {
    Canvas canvas(int(windowBox.width), int(windowBox.height));
    canvas.fill(Paint::linear({0, 0}, {0, windowBox.height},
                              {{0, blue}, {0.1f, sky}, {0.67f, blue}, {1, steel.darker(0.12f)}}));
    paintFlag(canvas);
    paintLogo(canvas);
    canvas.fill(Shape::roundedRectangle(newsArea.inset(-3), 4), white.withAlpha(0.55f));
    canvas.fill(Shape::roundedRectangle(newsArea.inset(-1), 2), ink);
    canvas.outline(Shape::rectangle(windowBox), 2, ink);

    const Shape panelFace = Shape::roundedRectangle(panelArt.inset(1), 8);
    canvas.fill(panelFace, Paint::vertical(panelArt, navy, deep));
    canvas.outline(panelFace, 1.5f, ink);
    return canvas;
}

void paintGlobe(Canvas& canvas, Point centre) {
    canvas.outline(Shape::circle(centre, 7), 1.4f, white);
    canvas.outline(Shape::ellipse({centre.x - 3, centre.y - 7, 6, 14}), 1, white);
    canvas.line(centre - Point{7, 0}, centre + Point{7, 0}, 1, white);
}

void paintKeyboard(Canvas& canvas, Point corner) {
    canvas.fill(Shape::roundedRectangle({corner.x, corner.y, 17, 11}, 2), white);
    for (float y : {2.0f, 5.0f})
        for (float x = 2; x < 16; x += 3)
            canvas.fill(Shape::rectangle({corner.x + x - 0.5f, corner.y + y, 2, 2}), navy);
    canvas.fill(Shape::rectangle({corner.x + 4, corner.y + 8, 9, 1.5f}), navy);
}

void paintLoginBackground(Canvas& canvas, const Wording& words) {
    paintGlobe(canvas, {22.5f, 373.5f});
    paintKeyboard(canvas, {137, 368});
    field(canvas, fullScreenBox.inset(-1));
    note(canvas, words.fullScreen, fullScreenBox.at(1.4f, 0.5f), 12);
}

void paintLoginPanel(Canvas& canvas, const Wording& words) {
    canvas.text(words.newHere, {registerButton.centre().x, 295},
                {.size = 14, .paint = sun, .slant = 0.15f, .maxWidth = registerButton.width});
    canvas.line({153.5f, 285}, {153.5f, 350}, 1, steel);
    for (const auto& [name, box] : {std::pair{words.user, userField}, {words.password, passwordField}}) {
        label(canvas, name, box.at(-0.06f, 0.5f), Align::Right);
        field(canvas, box);
    }
    field(canvas, rememberBox.inset(-1));
    note(canvas, words.remember, rememberBox.at(1.5f, 0.5f), 13);
    note(canvas, words.rememberHint, {rememberBox.x, 298}, 12, pale.darker(0.15f));
}

void paintPatchBackground(Canvas& canvas) {
    const Box road{1, 368, windowBox.width - 2, 33};
    canvas.fill(Shape::rectangle(road), Paint::vertical(road, rgb(0x566080), rgb(0x3c4462)));
    for (int stone = 0; stone < 24; ++stone) {
        const float x = road.x + road.width * float(stone) / 24;
        canvas.fill(Shape::rectangle({x, road.y - 3, road.width / 24, 4}), stone % 2 ? white : red);
        if (stone % 2 == 0 && stone < 21)
            canvas.fill(Shape::rectangle({x + 8, road.y + 16, 22, 2}), white.withAlpha(0.8f));
    }
    chequer(canvas, {482, road.y + 1, 24, 32}, 8);
}

void paintPatchPanel(Canvas& canvas, const Wording& words) {
    label(canvas, words.status, {progressTrack.x + 1, 293});
    label(canvas, words.file, {progressTrack.x + 1, 314});
    field(canvas, progressTrack);
}

void paintLink(Canvas& canvas, Box box, std::string_view text, Color color) {
    constexpr float size = 12;
    const float width = std::min(Shape::text(text, size, Font::Regular).bounds().right(), 139.0f);
    canvas.text(text, box.at(0.5f, 0.42f),
                {.size = size, .paint = color, .font = Font::Regular, .maxWidth = width});
    canvas.fill(Shape::rectangle({box.centre().x - width / 2, box.bottom() - 1, width, 1}),
                color.withAlpha(0.6f));
}

/// Only its top ten rows are shown.
Canvas progressBar() {
    Canvas canvas(462, 12);
    canvas.fill(Paint::vertical({0, 0, 0, 10}, sun.lighter(0.25f), orange));
    for (float x = 0; x < float(canvas.width()); x += 16)
        canvas.fill(Shape::rectangle({x, 0, 8, 12}).slanted({0, 12}, 1), white.withAlpha(0.18f));
    return canvas;
}

Canvas programIcon() {
    const window::IconImage image = window::bestIconImage(window::programIcon()).value();
    Canvas canvas(image.width, image.width);
    ByteReader pixels(image.pixels);
    for (int y = image.width - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const auto argb = pixels.read<uint32_t>();
            canvas.pixel(x, y) = rgb(argb, float(argb >> 24) / 255);
        }
    return canvas;
}

class SkinCutter {
public:
    std::vector<SkinBitmap> cutAll() && {
        cutFixedParts();
        for (size_t language = 0; language < std::size(wordings); ++language)
            cutLanguage(dialog::skin_table[language], wordings[language],
                        language == 0 ? englishLink : wideLink);
        bitmaps_.push_back({skin::progressBar, indexedBitmap(progressBar(), 4)});
        return std::move(bitmaps_);
    }

private:
    void cut(ResourceId id, Box box, const std::function<void(Canvas&)>& paint = {}) {
        Canvas whole = window_;
        if (paint)
            paint(whole);
        Canvas part(int(box.width), int(box.height));
        part.blit(whole, -int(box.x), -int(box.y));
        bitmaps_.push_back({id, indexedBitmap(part, 8)});
    }

    void cutButton(ResourceId id, Box box, std::string_view text, State state, Color color) {
        cut(id, box, [&](Canvas& canvas) { button(canvas, box, text, state, color); });
    }

    void cutCloseButton(ResourceId id, State state, Color color) {
        cut(id, closeButton, [&](Canvas& canvas) {
            button(canvas, closeButton.inset(1), {}, state, color);
            icon(canvas, Icon::Cross, closeButton.inset(5).moved(0, -0.5f));
        });
    }

    void cutFixedParts() {
        cut(skin::topBar, topBar);
        cut(skin::leftBorder, leftBorder);
        cut(skin::rightBorder, rightBorder);
        cut(skin::patchBackground, bottomPanel, paintPatchBackground);
        cut(skin::tick, rememberBox, [](Canvas& canvas) {
            canvas.fill(green.darker(0.1f));
            icon(canvas, Icon::Tick, rememberBox);
        });
        cutCloseButton(skin::closeInitial, State::Normal, red);
        cutCloseButton(skin::closeNormal, State::Normal, red.darker(0.04f));
        cutCloseButton(skin::closeHover, State::Hover, red);
    }

    void cutLanguage(const dialog::skin_row& ids, const Wording& words, Box link) {
        cut(ids.patchPanel, panelArt, [&](Canvas& canvas) { paintPatchPanel(canvas, words); });
        cut(ids.loginBackground, bottomPanel, [&](Canvas& canvas) { paintLoginBackground(canvas, words); });
        cut(ids.loginPanel, panelArt, [&](Canvas& canvas) { paintLoginPanel(canvas, words); });
        cutButton(ids.registerNormal, registerButton, words.signUp, State::Normal, green);
        cutButton(ids.registerHover, registerButton, words.signUp, State::Hover, green);
        cutButton(ids.registerDisabled, registerButton, words.signUp, State::Inactive, green);
        cutButton(ids.loginNormal, loginButton, words.logIn, State::Normal, orange);
        cutButton(ids.loginHover, loginButton, words.logIn, State::Hover, orange);
        cutButton(ids.loginPressed, loginButton, words.logIn, State::Pressed, orange.darker(0.1f));
        cut(ids.linkNormal, link, [&](Canvas& canvas) { paintLink(canvas, link, words.lost, sky); });
        cut(ids.linkHover, link, [&](Canvas& canvas) { paintLink(canvas, link, words.lost, sun); });
    }

    Canvas window_ = emptyWindow();
    std::vector<SkinBitmap> bitmaps_;
};

}  // namespace

std::vector<SkinBitmap> skinBitmaps() {
    return SkinCutter().cutAll();
}

Bytes larkmoorIconFile() {
    // The sizes and depths that older systems pick from, too.
    constexpr struct { int size, bitsPerPixel; } images[] = {{32, 8}, {16, 8}, {48, 32}, {32, 24}, {16, 32}};
    const Canvas whole = programIcon();
    ByteWriter directory, pixels;
    directory.write(uint16_t(0)).write(uint16_t(1)).write(uint16_t(std::size(images)));
    uint32_t at = 6 + 16 * uint32_t(std::size(images));
    for (const auto [size, bitsPerPixel] : images) {
        Canvas scaled(size, size);
        scaled.blit(whole, scaled.box());
        const Bytes image = iconImage(scaled, bitsPerPixel);
        directory.write(uint8_t(size)).write(uint8_t(size)).zeros(2).write(uint16_t(1));
        directory.write(uint16_t(bitsPerPixel)).write(uint32_t(image.size())).write(at);
        pixels.append(image);
        at += uint32_t(image.size());
    }
    return directory.append(pixels.bytes()).take();
}

void writePatcherFiles(const Folder& folder) {
    if (!folder.has("PatchServer.ini"))
        folder.write("PatchServer.ini", "[PatchServer]\r\nAddress=127.0.0.1\r\n");
    // Larkmoor needs the folder, to keep the server's list in.
    folder.write("Temp/Update.inf", "");
}

}  // namespace vantorel::sample
