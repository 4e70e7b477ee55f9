#include "launcher/painting.h"

#include "launcher/layout.h"

namespace vantorel::launcher {

void fill(os::HDC context, const dialog::Rect& area, os::COLORREF colour) {
    const os::HBRUSH brush = os::CreateSolidBrush(colour);
    const os::RECT rect = layout::system_rect(area);
    os::FillRect(context, &rect, brush);
    os::DeleteObject(brush);
}

void draw_text(os::HDC context, const std::u16string& text, const dialog::Rect& area, os::HFONT font,
               os::COLORREF colour, os::UINT format) {
    os::SelectObject(context, font);
    os::SetTextColor(context, colour);
    os::SetBkMode(context, os::TRANSPARENT);
    os::RECT rect = layout::system_rect(area);
    os::DrawTextW(context, text.c_str(), -1, &rect, format);
}

}  // namespace vantorel::launcher
