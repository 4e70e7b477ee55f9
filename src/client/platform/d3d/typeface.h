#pragma once

// The one typeface behind every font: Liberation Sans Regular, without kerning.

#include <unordered_map>

#include "client/platform/d3d/image.h"

namespace vantorel::d3d {

/// False when the carried font cannot be read: every advance is then half the height, and no glyph has a
/// picture.
bool typefaceReadable();

/// The typeface's measures at one pixel height.
class Metrics {
public:
    explicit Metrics(int32_t pixelHeight);

    /// In whole pixels.
    int32_t advance(char32_t character);
    int32_t width(std::u32string_view text);

    const int32_t height;  ///< Also the distance from line to line.
    const float scale;     ///< Pixels per font unit.
    const int32_t ascent;

private:
    std::unordered_map<char32_t, int32_t> advances_;
};

/// Shared by all fonts of that height; a height below 1 stands for 15.
Metrics& metrics(int32_t height);

/// The pixels that a glyph covers, relative to the pen on the baseline.
RECT glyphBox(char32_t character, float scale);
/// White, with the glyph's coverage of that box as alpha.
DecodedImage renderGlyph(char32_t character, float scale);
/// A line of text in the same manner, as wide as it needs.
DecodedImage renderLine(std::string_view text, int32_t height);

/// Replaces `characters` with the text's: UTF-8 when it is valid as such, otherwise Windows-1252.
/// A negative length reads up to the terminator.
void decode(const char* text, int32_t length, std::u32string& characters);
/// Each unit is one character.
void decode(const char16_t* text, int32_t length, std::u32string& characters);

}  // namespace vantorel::d3d
