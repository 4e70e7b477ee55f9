/*
 * Paints popup windows from the layout's screen coordinates. paintWindow draws the frame, icon and
 * title in picture coordinates, then hands a PopupSheet to the caller's painter for the contents.
 * The sheet keeps the window's corner, and its methods subtract it through point and box before
 * they call the theme. Painters that use the public canvas directly have to make that conversion
 * themselves.
 */
#include "sample_game/ui/popup_sheet.h"

namespace vantorel::sample {

PopupSheet::PopupSheet(Canvas& target, const popup::Window& window)
    : canvas(target), origin_{window.x, window.y} {}

// Just the corner is shifted: with the window at (200, 150), an area from (240, 180) to (300, 200)
// becomes {40, 30, 60, 20}.
Box PopupSheet::box(const RECT& area) const {
    const Point corner = point(area.left, area.top);
    return {corner.x, corner.y, float(area.width()), float(area.height())};
}

void PopupSheet::label(std::string_view text, int32_t x, int32_t y, Align align) {
    theme::label(canvas, text, point(x, y), align);
}

void PopupSheet::hint(std::string_view text, int32_t x, int32_t y, Align align) {
    canvas.text(text, point(x, y),
                {.size = 15, .paint = theme::pale.withAlpha(0.8f), .align = align, .font = Font::Regular});
}

void PopupSheet::field(std::string_view name, const RECT& area) {
    theme::field(canvas, box(area));
    label(name, area.left - 10, (area.top + area.bottom) / 2, Align::Right);
}

void PopupSheet::tick(std::string_view name, POINT at) {
    // The negative inset grows the 12 by 12 box to 16 by 16 around the same centre.
    theme::field(canvas, box(RECT::at(at.x, at.y, 12, 12)).inset(-2));
    label(name, at.x + 22, at.y + 6);
}

void PopupSheet::well(const RECT& area) {
    theme::well(canvas, box(area), 5);
}

void PopupSheet::table(const popup::RowGrid& rows, int32_t left, int32_t right,
                       std::initializer_list<Title> titles) {
    constexpr int32_t headerHeight = 22;
    // rows.y(rows.count), where one more row would start, serves as the bottom edge.
    theme::list(canvas, box({left, rows.top, right, rows.y(rows.count)}), float(rows.height));
    if (titles.size() > 0)
        theme::header(canvas, box({left, rows.top - headerHeight - 1, right, rows.top - 1}));
    for (const auto& [column, title] : titles) {
        const bool centred = column.align == DT_CENTER;
        // The header runs from 23 to 1 above the rows, so its middle is 12 above them.
        canvas.text(title,
                    point(column.x + 1 + (centred ? column.width / 2 : 2), rows.top - 1 - headerHeight / 2),
                    {.size = 14, .align = centred ? Align::Centre : Align::Left});
    }
}

void PopupSheet::pageNumber(const RECT& area) {
    const int32_t middle = (area.top + area.bottom) / 2;
    theme::well(canvas, box({area.left - 24, middle - 12, area.right + 24, middle + 12}), 12);
}

void paintWindow(const Folder& folder, const popup::Window& window, theme::Icon icon, std::string_view title,
                 const std::function<void(PopupSheet&)>& paint, int32_t bottom) {
    paintPicture(folder, window.picture, [&](Canvas& canvas) {
        // Held to the canvas, so the right border is not cut off when the close box lies near the
        // edge.
        const float width = std::min(float(window.closeX + 30 - window.x), canvas.box().width);
        theme::window(canvas, {0, 0, width, float(bottom ? bottom - window.y : canvas.height())}, "");
        theme::sticker(canvas, icon, {12, 8, 20, 20}, theme::sun);
        theme::heading(canvas, title, {40, 18}, 19, Align::Left);
        PopupSheet sheet(canvas, window);
        paint(sheet);
    });
}

}  // namespace vantorel::sample
