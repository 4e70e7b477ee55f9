#pragma once

#include "client/game/popups/layouts.h"
#include "sample_game/ui/theme.h"

namespace vantorel::sample {

/// The picture of a popup's window, painted in the screen coordinates of the popup's layout.
class PopupSheet {
public:
    using Title = std::pair<popup::Column, std::string_view>;

    PopupSheet(Canvas& target, const popup::Window& window);

    Canvas& canvas;

    Point point(int32_t x, int32_t y) const { return {float(x - origin_.x), float(y - origin_.y)}; }
    Box box(const RECT& area) const;

    void label(std::string_view text, int32_t x, int32_t y, Align align = Align::Left);
    /// Small print; lines are split at '\n'.
    void hint(std::string_view text, int32_t x, int32_t y, Align align = Align::Left);
    /// An edit box or a figure, with its name on its left.
    void field(std::string_view name, const RECT& area);
    void tick(std::string_view name, POINT at);
    void well(const RECT& area);
    /// Rows from `left` to `right`, under a header when there are titles.
    void table(const popup::RowGrid& rows, int32_t left, int32_t right,
               std::initializer_list<Title> titles = {});
    void pageNumber(const RECT& area);

private:
    POINT origin_;
};

/// The window reaches a little beyond its close box, and down to `bottom` when that is given.
void paintWindow(const Folder& folder, const popup::Window& window, theme::Icon icon, std::string_view title,
                 const std::function<void(PopupSheet&)>& paint, int32_t bottom = 0);

void writePopupPictures(const Folder& folder);

}  // namespace vantorel::sample
