#pragma once

// Breaking text into lines and placing them in a rectangle, by the DT_ flags.

#include "client/platform/d3d/typeface.h"

namespace vantorel::d3d {

struct TextLine {
    std::u32string_view text;
    int32_t width;
    POINT corner{};  ///< Top left.
};

/// Replaces `lines` with those of the text; there is always at least one.
void layOutText(std::u32string_view text, Metrics& font, const RECT& area, uint32_t format,
                std::vector<TextLine>& lines);

/// What DT_CALCRECT makes of `area`: as wide as the widest line and `height` high.
RECT measuredArea(std::span<const TextLine> lines, int32_t height, const RECT& area, uint32_t format);

}  // namespace vantorel::d3d
