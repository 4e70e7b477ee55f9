/*
 * Draws a choice box with its list and turns mouse and keyboard input into a selection. Painting
 * and hit testing both take item positions from `itemArea`, so they agree. What the user picks by
 * press, key or typing goes through `choose`, which alone calls `onChange`; `select` sets the
 * selection without it. The highlight starts from the selection whenever a press opens the list.
 */
#include "dialog/controls.h"
#include "dialog/theme.h"
#include "os/text.h"

#include <algorithm>
#include <utility>

namespace vantorel::dialog {
namespace {

constexpr int itemHeight = 17;
constexpr int textMargin = 5;
constexpr int arrowRoom = 16;

}  // namespace

DropDown::DropDown(const Rect& place, std::vector<std::string> items)
    : Control(place), items_(std::move(items)) {}

void DropDown::select(int index) {
    selection_ = index >= 0 && index < count() ? index : none;
}

// Counts back from the box's top: with three items and a top of 100, item 0 starts at 49 and item
// 2 at 83, ending at 100.
Rect DropDown::itemArea(int index) const {
    return Rect::at({area.left + 1, area.top - (count() - index) * itemHeight}, area.width() - 2, itemHeight);
}

void DropDown::paint(Picture& target, bool focused) const {
    target.fill(area, background);
    target.frame(area, focused ? theme::focusedEdge : theme::edge);
    if (selection_ != none)
        drawText(target, items_[size_t(selection_)],
                 {area.left, area.top, area.right - arrowRoom, area.bottom},
                 {.font = font, .colour = ink, .middle = true, .indent = textMargin});
    const Point arrow{area.right - arrowRoom + 4, (area.top + area.bottom) / 2 - 2};
    for (int row = 0; row < 4; ++row)
        target.fill(Rect::at({arrow.x + row, arrow.y + row}, 7 - 2 * row, 1), ink);
    if (open_)
        paintList(target);
}

void DropDown::paintList(Picture& target) const {
    const Rect list{area.left, itemArea(0).top - 1, area.right, area.top + 1};
    // Leaves out the alpha, which then defaults to 255, so the list covers what is below it even
    // if the box is transparent.
    target.fill(list, {background.red, background.green, background.blue});
    target.frame(list, theme::focusedEdge);
    for (int index = 0; index < count(); ++index) {
        if (index == highlighted_)
            target.fill(itemArea(index), theme::accent);
        drawText(target, items_[size_t(index)], itemArea(index),
                 {.font = font, .colour = ink, .middle = true, .indent = textMargin - 1});
    }
}

void DropDown::press(Point point) {
    open_ = !open_;
    // A second press closes the list wherever it lands; outside the items `itemAt` gives `none`,
    // which `choose` ignores.
    if (open_)
        highlighted_ = selection_;
    else
        choose(itemAt(point));
}

bool DropDown::track(Point point, bool) {
    const int item = open_ ? itemAt(point) : none;
    return item != none && std::exchange(highlighted_, item) != item;
}

void DropDown::key(const KeyPress& press) {
    // Arrows choose at once, even in an open list, so Escape closes it without bringing back the
    // earlier selection. From `none` (-1), down gives 0; an empty list gives -1, which `choose`
    // rejects.
    const int current = open_ ? highlighted_ : selection_;
    if (press.key == Key::up || press.key == Key::down)
        choose(std::min(std::max(current + (press.key == Key::up ? -1 : 1), 0), count() - 1));
    else if (press.key == Key::home || press.key == Key::end)
        choose(press.key == Key::home ? 0 : count() - 1);
    else if (press.key == Key::escape)
        open_ = false;
    else if ((press.key == Key::enter || press.key == Key::tab) && std::exchange(open_, false))
        choose(current);
}

void DropDown::type(std::string_view text) {
    for (int index = 0; index < count(); ++index)
        if (lowerCase(items_[size_t(index)]).starts_with(lowerCase(text)))
            return choose(index);
}

int DropDown::itemAt(Point point) const {
    for (int index = 0; index < count(); ++index)
        if (itemArea(index).contains(point))
            return index;
    return none;
}

void DropDown::choose(int index) {
    if (index < 0 || index >= count())
        return;
    highlighted_ = index;
    // Stored before the call, so `onChange` already finds the new index in `selection()`.
    if (std::exchange(selection_, index) != index && onChange)
        onChange(index);
}

}  // namespace vantorel::dialog
