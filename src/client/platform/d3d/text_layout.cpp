/*
 * Breaks text into lines and places each in a rectangle by the DT_ flags. The text splits at
 * newlines into paragraphs, a paragraph wraps to the width when asked to, and each line then gets
 * its corner. All lines are broken before the first is placed, since bottom and centre alignment
 * need their count. A line is a view into the caller's text, which must outlive it.
 */
#include "client/platform/d3d/text_layout.h"

#include <algorithm>

namespace vantorel::d3d {
namespace {

using Text = std::u32string_view;

/// How much of a non-empty text goes on a line: up to the last space that fits, else as many
/// characters as fit, and at least one.
size_t fittingLength(Text text, Metrics& font, int32_t width) {
    int32_t used = font.advance(text[0]);
    size_t lastSpace = 0;
    for (size_t at = 1; at < text.size(); ++at) {
        used += font.advance(text[at]);
        // With advances of 5 and a width of 22, "ab cdef" overflows at index 4 and is cut at the
        // space at index 2, giving "ab".
        if (used > width)
            return lastSpace > 0 ? lastSpace : at;
        if (text[at] == U' ')
            lastSpace = at;
    }
    return text.size();
}

/// Wraps only at a positive width.
void addParagraph(Text text, Metrics& font, int32_t wrapWidth, std::vector<TextLine>& lines) {
    do {
        const Text line =
            wrapWidth > 0 && !text.empty() ? text.substr(0, fittingLength(text, font, wrapWidth)) : text;
        lines.push_back({line, font.width(line)});
        // Drops the spaces at the break. If only spaces are left, the search gives npos, which the
        // minimum turns into the whole rest.
        text.remove_prefix(std::min(text.find_first_not_of(U' ', line.size()), text.size()));
    } while (!text.empty());
}

void breakLines(Text text, Metrics& font, const RECT& area, uint32_t format, std::vector<TextLine>& lines) {
    if (format & DT_SINGLELINE)
        return addParagraph(text, font, 0, lines);

    const int32_t wrapWidth = format & DT_WORDBREAK ? area.width() : 0;
    for (size_t end; (end = text.find(U'\n')) != Text::npos; text.remove_prefix(end + 1)) {
        const bool afterReturn = end > 0 && text[end - 1] == U'\r';
        addParagraph(text.substr(0, end - afterReturn), font, wrapWidth, lines);
    }
    // What follows the last newline counts even when empty, so text that ends in a newline gets a
    // blank last line.
    addParagraph(text, font, wrapWidth, lines);
}

int32_t leftOf(int32_t width, const RECT& area, uint32_t format) {
    if (format & DT_RIGHT)
        return area.right - width;
    return format & DT_CENTER ? area.left + (area.width() - width) / 2 : area.left;
}

int32_t topOf(int32_t height, const RECT& area, uint32_t format) {
    if (format & DT_BOTTOM)
        return area.bottom - height;
    return format & DT_VCENTER ? area.top + (area.height() - height) / 2 : area.top;
}

}  // namespace

void layOutText(Text text, Metrics& font, const RECT& area, uint32_t format, std::vector<TextLine>& lines) {
    lines.clear();
    breakLines(text, font, area, format, lines);
    int32_t y = topOf(static_cast<int32_t>(lines.size()) * font.height, area, format);
    for (TextLine& line : lines) {
        line.corner = {leftOf(line.width, area, format), y};
        y += font.height;
    }
}

RECT measuredArea(std::span<const TextLine> lines, int32_t height, const RECT& area, uint32_t format) {
    // Needs at least one line: the maximum of an empty range is undefined.
    const int32_t widest = std::ranges::max(lines, {}, &TextLine::width).width;
    return RECT::at(leftOf(widest, area, format), area.top, widest, height);
}

}  // namespace vantorel::d3d
