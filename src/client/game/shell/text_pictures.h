#pragma once

// Lines of bold text as pictures: white letters with a dark edge, to be tinted when they are drawn.

#include "client/game/shell/ui_toolkit.h"

#include <vector>

namespace vantorel {

struct TextPicture {
    int32_t width = 0;
    int32_t height = 0;
    int32_t border = 0;  ///< Pixels around the line, for the edge.
    std::vector<D3DCOLOR> pixels;
};

/// The advance of a line whose height is `size`.
float boldTextWidth(std::string_view text, float size);
TextPicture renderBoldText(std::string_view text, int32_t lineHeight, TextLook look);

}  // namespace vantorel
