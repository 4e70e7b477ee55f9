/*
 * Measures and draws text in the one carried font through stb_truetype, and decodes game text into
 * characters. The font is opened on first use and kept. Each pixel height has one shared Metrics,
 * which remembers an advance once it has been asked for. When the font cannot be read, the
 * measures fall back to fixed values, but the glyph functions need a readable font and must not be
 * called.
 */
#include "client/platform/d3d/typeface.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <optional>

#include "os/fonts.h"
#include "os/text.h"

namespace vantorel {
namespace d3d {
namespace {

/// Null when the carried font cannot be read.
const stbtt_fontinfo* face() {
    // Opened once, and a failure is remembered too. The font info keeps pointing into the file's
    // bytes, so these must stay in place as long as the program runs.
    static const std::optional<stbtt_fontinfo> info = []() -> std::optional<stbtt_fontinfo> {
        const uint8_t* file = os::liberationSans().data();
        stbtt_fontinfo opened{};
        if (!stbtt_InitFont(&opened, file, stbtt_GetFontOffsetForIndex(file, 0)))
            return std::nullopt;
        return opened;
    }();
    return info ? &*info : nullptr;
}

constexpr float unreadableScale = 1;
constexpr int32_t unreadableAscent = 12;

// Needs a readable font, as does advanceOf: stb_truetype reads through the pointer without a
// check.
float ascentOf(float scale) {
    int ascent = 0;
    stbtt_GetFontVMetrics(face(), &ascent, nullptr, nullptr);
    return static_cast<float>(ascent) * scale;
}

// Left unrounded: Metrics rounds it for layout, while renderLine adds up the fractions.
float advanceOf(char32_t character, float scale) {
    int advance = 0;
    stbtt_GetCodepointHMetrics(face(), static_cast<int>(character), &advance, nullptr);
    return static_cast<float>(advance) * scale;
}

template <class Char>
std::basic_string_view<Char> viewOf(const Char* text, int32_t length) {
    // A negative length needs a terminated text that is not null.
    return length < 0 ? std::basic_string_view(text)
                      : std::basic_string_view(text, static_cast<size_t>(length));
}

}  // namespace

bool typefaceReadable() {
    return face() != nullptr;
}

// The members are set in the order of their declaration, which matters here: the scale needs the
// height, and the ascent needs the scale.
Metrics::Metrics(int32_t pixelHeight)
    : height(pixelHeight),
      scale(face() ? stbtt_ScaleForPixelHeight(face(), static_cast<float>(height)) : unreadableScale),
      ascent(face() ? static_cast<int32_t>(std::lround(ascentOf(scale))) : unreadableAscent) {}

int32_t Metrics::advance(char32_t character) {
    // One lookup serves both cases; a new entry starts at 0 and is filled at once. Without a font,
    // a height of 15 gives 7 for every character.
    const auto [entry, isNew] = advances_.try_emplace(character);
    if (isNew)
        entry->second = face() ? static_cast<int32_t>(std::lround(advanceOf(character, scale))) : height / 2;
    return entry->second;
}

// Adds up the same rounded advances that line breaking does, so both agree on whether a text fits.
int32_t Metrics::width(std::u32string_view text) {
    int32_t sum = 0;
    for (char32_t character : text)
        sum += advance(character);
    return sum;
}

Metrics& metrics(int32_t height) {
    constexpr int32_t defaultHeight = 15;
    static std::unordered_map<int32_t, Metrics> all;
    if (height < 1)
        height = defaultHeight;
    // Builds the Metrics only for a new height. References into an unordered_map survive its
    // growth, so callers may keep the result.
    return all.try_emplace(height, height).first->second;
}

// The y axis points down from the baseline, so the top of a glyph that stands on it is negative.
RECT glyphBox(char32_t character, float scale) {
    RECT box{};
    stbtt_GetCodepointBitmapBox(face(), static_cast<int>(character), scale, scale, &box.left, &box.top,
                                &box.right, &box.bottom);
    return box;
}

DecodedImage renderGlyph(char32_t character, float scale) {
    const RECT box = glyphBox(character, scale);
    DecodedImage image(box.width(), box.height());
    // Coverage has one byte for each pixel, the image four.
    std::vector<uint8_t> coverage(image.pixels.size() / 4);
    stbtt_MakeCodepointBitmap(face(), coverage.data(), box.width(), box.height(), box.width(), scale, scale,
                              static_cast<int>(character));
    fillWith(image, Rgba{255, 255, 255, 0});
    for (size_t pixel = 0; pixel < coverage.size(); ++pixel)
        image.pixels[pixel * 4 + 3] = coverage[pixel];
    return image;
}

DecodedImage renderLine(std::string_view text, int32_t height) {
    if (!face())
        return DecodedImage(1, height);
    const float scale = metrics(height).scale;
    int32_t width = 0;
    // Rounding each advance up makes the image at least as wide as the way the pen travels. The
    // unsigned type keeps bytes from 128 up from turning into negative codes.
    for (unsigned char character : text)
        width += static_cast<int32_t>(std::ceil(advanceOf(character, scale)));

    width = std::max(width, 1);
    DecodedImage line(width, height);
    fillWith(line, Rgba{255, 255, 255, 0});
    float pen = 0;
    for (unsigned char character : text) {
        const RECT box = glyphBox(character, scale);
        const int32_t left = static_cast<int32_t>(pen) + box.left,
                      top = static_cast<int32_t>(ascentOf(scale)) + box.top;
        pen += advanceOf(character, scale);
        // A glyph that would reach outside the image is left out whole, as the copy below has no
        // clipping. The pen has already moved, so the characters after it keep their places.
        if (left < 0 || top < 0 || left + box.width() > width || top + box.height() > height)
            continue;

        const DecodedImage glyph = renderGlyph(character, scale);
        for (int32_t y = 0; y < glyph.height; ++y)
            std::copy_n(glyph.row(y), rgbaBytes(glyph.width, 1), &line.pixels[line.offsetOf(left, top + y)]);
    }
    return line;
}

/// Narrow text that is valid UTF-8 reads as UTF-8, the client's own code page: read as Windows-1252, every
/// text beyond ASCII that the game converted would show as garbage.
void decode(const char* text, int32_t length, std::u32string& characters) {
    std::string_view rest = viewOf(text, length);
    // Decided once for the whole text: the bytes C3 A9 alone read as one character, but with a
    // stray FF after them all three bytes are read singly.
    const bool utf8 = isUtf8(rest);
    characters.clear();
    while (!rest.empty()) {
        // A byte that stands alone is never UTF-8 beyond ASCII, so it reads as Windows-1252.
        std::string_view source = utf8 ? rest : rest.substr(0, 1);
        // The call shortens the view by what it used, and the difference is what the rest moves on
        // by.
        const size_t before = source.size();
        characters += takeCharacter(source);
        rest.remove_prefix(before - source.size());
    }
}

void decode(const char16_t* text, int32_t length, std::u32string& characters) {
    characters.clear();
    for (char16_t unit : viewOf(text, length))
        characters += unit;
}

}  // namespace d3d

int32_t vantorelTextWidth(const char* text, int32_t length, int32_t height) {
    // Kept between calls to reuse its memory; decode empties it first.
    static std::u32string characters;
    d3d::decode(text, length, characters);
    return d3d::metrics(height).width(characters);
}

}  // namespace vantorel
