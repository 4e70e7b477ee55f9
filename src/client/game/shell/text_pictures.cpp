/*
 * Rasterises a line of text with stb_truetype into a picture of 32-bit pixels. One walk over the
 * glyphs serves both measuring and drawing, so the width that sizes a picture agrees with where
 * its letters fall. The letters become a coverage map, a widened copy of it becomes the dark edge,
 * and the two are combined into grey and alpha.
 */
#include "client/game/shell/text_pictures.h"

#include "os/fonts.h"
#include "os/text.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace vantorel {
namespace {

// In pixels. A longer line is cut off at the right, not shrunk.
constexpr int32_t widestPicture = 4096;

// Set up once, at first use. stb_truetype keeps a pointer to the font's bytes and does not copy
// them, so they must stay in memory.
const stbtt_fontinfo& boldFace() {
    static const stbtt_fontinfo face = [] {
        stbtt_fontinfo info{};
        stbtt_InitFont(&info, os::dejaVuSansBold().data(), 0);
        return info;
    }();
    return face;
}

/// Calls `visit` with each glyph and its pen position in font units, and answers the line's advance.
template <class Visit>
int32_t walkGlyphs(std::string_view text, Visit visit) {
    // Kept in unscaled font units, so that rounding errors do not add up along the line.
    int32_t pen = 0;
    for (int previous = 0; !text.empty();) {
        const int glyph = stbtt_FindGlyphIndex(&boldFace(), static_cast<int>(takeCharacter(text)));
        // Kerning moves the pen before the visit, so it shifts this glyph and not the next. Glyph
        // 0 stands for the line's start here, and also for a character that the font lacks.
        if (previous != 0)
            pen += stbtt_GetGlyphKernAdvance(&boldFace(), previous, glyph);
        visit(glyph, pen);
        int advance = 0;
        stbtt_GetGlyphHMetrics(&boldFace(), glyph, &advance, nullptr);
        pen += advance;
        previous = glyph;
    }
    return pen;
}

// One byte for each pixel, row after row, zero at first. The sizes must be declared before
// `values`, whose initialiser uses them.
struct Coverage {
    int32_t width;
    int32_t height;
    std::vector<uint8_t> values = std::vector<uint8_t>(size_t(width) * size_t(height));

    /// Keeps the larger of each pixel and the one of `other`, whose corner lies at (left, top).
    void unite(const Coverage& other, int32_t left, int32_t top) {
        // Parts outside this map are dropped. A shape 4 wide at left -1 fills columns 0 to 2 from
        // its own columns 1 to 3.
        const int32_t right = std::min(width, left + other.width);
        for (int32_t y = std::max(0, top); y < std::min(height, top + other.height); ++y)
            for (int32_t x = std::max(0, left); x < right; ++x) {
                uint8_t& value = values[size_t(y * width + x)];
                value = std::max(value, other.values[size_t((y - top) * other.width + x - left)]);
            }
    }
};

Coverage coverLetters(std::string_view text, int32_t lineHeight, const TextPicture& picture) {
    const float scale = stbtt_ScaleForPixelHeight(&boldFace(), float(lineHeight));
    int ascent = 0;
    stbtt_GetFontVMetrics(&boldFace(), &ascent, nullptr, nullptr);
    // Glyph boxes are measured from the baseline, which lies the scaled ascent below the line's
    // top.
    const auto baseline = picture.border + static_cast<int32_t>(std::lround(float(ascent) * scale));

    Coverage letters{picture.width, picture.height};
    walkGlyphs(text, [&](int glyph, int32_t pen) {
        float whole = 0;
        // The fraction goes into the rasteriser and the whole part into the placement. A pen at
        // 12.4 pixels gives a glyph shifted by 0.4 and placed 12 pixels along.
        const float shift = std::modf(float(pen) * scale, &whole);
        int left = 0, top = 0, right = 0, bottom = 0;
        stbtt_GetGlyphBitmapBoxSubpixel(&boldFace(), glyph, scale, scale, shift, 0, &left, &top, &right,
                                        &bottom);
        Coverage letter{right - left, bottom - top};
        stbtt_MakeGlyphBitmapSubpixel(&boldFace(), letter.values.data(), letter.width, letter.height,
                                      letter.width, scale, scale, shift, 0, glyph);
        letters.unite(letter, picture.border + static_cast<int32_t>(whole) + left, baseline + top);
    });
    return letters;
}

/// Growing by turns to four and to eight neighbours keeps the corners nearly round.
Coverage grown(Coverage shape, int32_t radius) {
    for (int32_t step = 0; step < radius; ++step) {
        // A copy is needed: uniting the shape with itself would let one pixel spread along the
        // whole row.
        Coverage before = shape;
        shape.unite(before, -1, 0);
        shape.unite(before, 1, 0);
        // On odd steps the vertical growth starts from the row-widened shape and so reaches the
        // diagonals. A single pixel with radius 2 first becomes a plus, then a 5 by 5 square
        // without its four corners.
        if (step % 2 == 1)
            before = shape;
        shape.unite(before, 0, -1);
        shape.unite(before, 0, 1);
    }
    return shape;
}

}  // namespace

float boldTextWidth(std::string_view text, float size) {
    return float(walkGlyphs(text, [](int, int32_t) {})) * stbtt_ScaleForPixelHeight(&boldFace(), size);
}

TextPicture renderBoldText(std::string_view text, int32_t lineHeight, TextLook look) {
    const int32_t edge = std::max(1, lineHeight / (look == TextLook::Title ? 11 : 16));
    TextPicture picture;
    picture.border = edge + 2;
    const auto advance = static_cast<int32_t>(std::ceil(boldTextWidth(text, float(lineHeight))));
    picture.width = std::min(advance + 2 * picture.border, widestPicture);
    picture.height = lineHeight + 2 * picture.border;

    const Coverage letters = coverLetters(text, lineHeight, picture);
    const Coverage outline = grown(letters, edge);
    picture.pixels.resize(letters.values.size());
    for (int32_t y = 0; y < picture.height; ++y) {
        // A title darkens downwards from 255, but not below 186.
        const uint32_t light = look == TextLook::Title ? uint32_t(255 - 70 * y / picture.height) : 255;
        for (size_t at = size_t(y * picture.width); at < size_t((y + 1) * picture.width); ++at) {
            const uint32_t grey = letters.values[at] * light / 255;
            // Alpha comes from the widened shape and colour from the letters, so the rim outside
            // the letters is opaque black. The multiplication copies the grey into red, green and
            // blue: 0x80 becomes 0x808080.
            picture.pixels[at] = uint32_t{outline.values[at]} << 24 | grey * 0x010101;
        }
    }
    return picture;
}

}  // namespace vantorel
