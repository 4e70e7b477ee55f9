#pragma once

#include "dialog/picture.h"

#include <string>
#include <string_view>

/// Text is UTF-8 throughout the dialog kit.
namespace vantorel::dialog {

struct Font {
    int height = 11;  ///< Of the characters, in pixels.
    bool bold = false;
    /// The system's face of that name where it gives one; else, and when null, the kit's own.
    const char* face = nullptr;
};

enum class Align { left, centre, right };

/// What becomes of a line that is wider than its place.
enum class Overflow { clip, endEllipsis, pathEllipsis };

struct TextStyle {
    Font font;
    Colour colour = white;
    Align align = Align::left;
    Overflow overflow = Overflow::clip;
    bool middle = false;  ///< Centred between top and bottom, instead of hanging from the top.
    int indent = 0;       ///< Pixels to the right; negative for a line that has scrolled.
};

int textWidth(std::string_view text, Font font);
/// The text as it is shown in `width` pixels.
std::string shortened(std::string_view text, Font font, int width, Overflow overflow);
/// Breaks one line at its spaces; gives at least one. A word wider than `width` stands alone.
std::vector<std::string> wrapLine(std::string_view line, Font font, int width);

/// One line, cut to the area.
void drawText(Picture& target, std::string_view text, const Rect& area, const TextStyle& style);

}  // namespace vantorel::dialog
