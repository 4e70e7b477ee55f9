#pragma once

#include "dialog/picture.h"
#include "os/user_interface.h"

#include <string>

namespace vantorel::launcher {

/// Fills the area with a brush of that colour, made and deleted for the fill.
void fill(os::HDC context, const dialog::Rect& area, os::COLORREF colour);

/// Draws the text in the area with the font and colour, on a transparent ground, in the DrawTextW format.
void draw_text(os::HDC context, const std::u16string& text, const dialog::Rect& area, os::HFONT font,
               os::COLORREF colour, os::UINT format);

}  // namespace vantorel::launcher
