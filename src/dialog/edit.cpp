/*
 * Edits one line of text held as a vector with one string per character, so that caret, anchor and
 * limit count characters and not bytes. The selection is the range between anchor and caret, in
 * either order, and is empty when they are equal. Typing and pasting share `type`, and changes to
 * the text end in `moveCaret`, which brings the scroll offset back in line with it.
 */
#include "dialog/controls.h"
#include "dialog/theme.h"
#include "os/text.h"

#include <SDL3/SDL_clipboard.h>

#include <algorithm>
#include <numeric>

namespace vantorel::dialog {
namespace {

constexpr int margin = 3;
constexpr const char* maskCharacter = "\u2022";

/// Those of the first line, without control characters.
std::vector<std::string> charactersOf(std::string_view text) {
    std::vector<std::string> characters;
    for (text = text.substr(0, text.find_first_of("\r\n")); !text.empty();) {
        // `takeCharacter` shortens `text`, so the difference in size is the character's length in
        // bytes. "a\tb\nc" gives "a" and "b".
        const std::string_view before = text;
        if (takeCharacter(text) >= U' ')
            characters.emplace_back(before.substr(0, before.size() - text.size()));
    }
    return characters;
}

std::string joined(std::span<const std::string> characters) {
    return std::accumulate(characters.begin(), characters.end(), std::string());
}

}  // namespace

std::string Edit::text() const {
    return joined(characters_);
}

void Edit::setText(std::string_view text) {
    characters_ = charactersOf(text);
    moveCaret(characters_.size(), false);
}

void Edit::paint(Picture& target, bool focused) const {
    target.fill(area, background);
    const Rect inside = area.inset(margin - 1, 0);
    // One pixel wider than the text it spans, so an empty range still gives the caret its column.
    // The origin must match where the text is drawn: `inside` starts at 2 and the indent adds 1,
    // together `margin`.
    const auto columns = [&](size_t from, size_t to) {
        const int origin = area.left + margin - scroll_;
        return Rect{origin + offsetOf(from), area.top + 2, origin + offsetOf(to) + 1, area.bottom - 2};
    };
    if (focused && anchor_ != caret_)
        target.fill(columns(std::min(anchor_, caret_), std::max(anchor_, caret_)).within(inside),
                    theme::accent);

    drawText(target, shown(characters_.size()), inside,
             {.font = font, .colour = ink, .middle = true, .indent = 1 - scroll_});
    if (focused)
        target.fill(columns(caret_, caret_).within(inside), ink);
}

void Edit::press(Point point) {
    moveCaret(indexAt(point), false);
}

bool Edit::track(Point point, bool held) {
    if (held)
        moveCaret(indexAt(point), true);
    return held;
}

void Edit::key(const KeyPress& press) {
    const size_t previous = caret_ - (caret_ > 0), next = std::min(caret_ + 1, characters_.size());
    // Without Shift, an arrow only drops a selection and goes to its end on that side: with 2 to 5
    // selected, left goes to 2 and right to 5.
    const bool collapses = anchor_ != caret_ && !press.shift;
    switch (press.key) {
    case Key::left: return moveCaret(collapses ? std::min(anchor_, caret_) : previous, press.shift);
    case Key::right: return moveCaret(collapses ? std::max(anchor_, caret_) : next, press.shift);
    case Key::home: return moveCaret(0, press.shift);
    case Key::end: return moveCaret(characters_.size(), press.shift);
    case Key::backspace:
    case Key::erase:
        // With nothing selected, selects the neighbouring character first. At either end of the
        // text that range stays empty and nothing is erased.
        if (anchor_ == caret_)
            anchor_ = press.key == Key::backspace ? previous : next;
        return eraseSelection();
    default:
        if (press.control)
            useClipboard(press.key);
    }
}

void Edit::type(std::string_view text) {
    // Comes before the limit is checked, so the replaced characters make room. With a limit of 5,
    // "xyz" typed at the end of "abcd" adds only "x".
    eraseSelection();
    for (std::string& character : charactersOf(text))
        if (characters_.size() < limit)
            characters_.insert(characters_.begin() + ptrdiff_t(caret_++), std::move(character));
    moveCaret(caret_, false);
}

void Edit::enter() {
    anchor_ = 0;
    moveCaret(characters_.size(), true);
}

std::string Edit::shown(size_t count) const {
    return masked ? joined(std::vector<std::string>(count, maskCharacter))
                  : joined(std::span(characters_).first(count));
}

int Edit::offsetOf(size_t index) const {
    return textWidth(shown(index), font);
}

size_t Edit::indexAt(Point point) const {
    const int offset = point.x - area.left - margin + scroll_;
    size_t index = 0;
    // Passes a character once the point is beyond its middle: for one from 10 to 18, offset 14
    // puts the caret before it and 15 after it.
    while (index < characters_.size() && offsetOf(index) + offsetOf(index + 1) < 2 * offset)
        ++index;
    return index;
}

// `index` must not exceed the number of characters, and `characters_` must already be up to date,
// since the scroll limits are measured from it.
void Edit::moveCaret(size_t index, bool extend) {
    caret_ = index;
    if (!extend)
        anchor_ = index;
    const int room = std::max(area.width() - 2 * margin, 0);
    // First brings the caret into view, then keeps the text from scrolling past its end. With room
    // for 100, a text of 250 and the caret at 180, a scroll of 0 becomes 80. Text that fits goes
    // back to 0.
    scroll_ = std::clamp(scroll_, offsetOf(caret_) - room, offsetOf(caret_));
    scroll_ = std::clamp(scroll_, 0, std::max(offsetOf(characters_.size()) - room, 0));
}

void Edit::eraseSelection() {
    const size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    characters_.erase(characters_.begin() + ptrdiff_t(from), characters_.begin() + ptrdiff_t(to));
    moveCaret(from, false);
}

void Edit::useClipboard(Key key) {
    const size_t from = std::min(anchor_, caret_), to = std::max(anchor_, caret_);
    if (key == Key::a) {
        enter();
    } else if (key == Key::v) {
        // SDL hands over this copy, so it must be freed here once `type` has taken its characters.
        char* pasted = SDL_GetClipboardText();
        type(pasted);
        SDL_free(pasted);
    } else if ((key == Key::c || key == Key::x) && !masked && from < to) {
        SDL_SetClipboardText(joined(std::span(characters_).subspan(from, to - from)).c_str());
        if (key == Key::x)
            eraseSelection();
    }
}

}  // namespace vantorel::dialog
