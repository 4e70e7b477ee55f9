/*
 * Implements the text editing of edit boxes: window messages read and set the text, the selection
 * and the limit, while keys and typed text act on the box that has the focus. Text and selection
 * live in the Window, as bytes and byte offsets. The offsets may be reversed, out of range or
 * inside a UTF-8 character, so editing goes through selectionOf, which orders them and moves them
 * back to character boundaries.
 */
#include "client/platform/window/edit_box.h"

#include <algorithm>
#include <bit>
#include <map>

#include "client/platform/window/controls.h"
#include "client/platform/window/reported_area.h"

namespace vantorel {

using namespace window;

namespace {

/// Where the game last drew an edit box, and when.
using EditBox = ReportedArea;

std::map<HWND, EditBox> editBoxes;

/// The end of the character at `position`. A byte that is not UTF-8 is a character by itself.
size_t nextCharacter(std::string_view text, size_t position) {
    if (position >= text.size())
        return text.size();
    // The leading one bits of the first byte give the length: 0xC3 is 11000011, so 2 bytes. ASCII
    // has none and a stray continuation byte has one, and both count as a single byte.
    const auto length = static_cast<size_t>(std::countl_one(static_cast<uint8_t>(text[position])));
    if (length < 2 || length > 4 || position + length > text.size())
        return position + 1;
    const auto continues = [](char byte) { return (byte & 0xc0) == 0x80; };
    return position + (std::ranges::all_of(text.substr(position + 1, length - 1), continues) ? length : 1);
}

/// The last place between two characters that is not after `position`.
size_t characterStart(std::string_view text, int64_t position) {
    // A negative position becomes 0 and one past the end becomes the length, so callers may pass
    // the result of a subtraction unchecked.
    const auto limit = static_cast<size_t>(std::clamp<int64_t>(position, 0, std::ssize(text)));
    size_t start = 0;
    // Walks from the front, so its boundaries agree with nextCharacter even around broken bytes.
    // In "aéb", whose é takes bytes 1 and 2, position 2 gives 1 and position 3 gives 3.
    while (start < limit && nextCharacter(text, start) <= limit)
        start = nextCharacter(text, start);
    return start;
}

size_t previousCharacter(std::string_view text, size_t position) {
    return characterStart(text, static_cast<int64_t>(position) - 1);
}

// An ordered byte range on character boundaries, with high excluded; an empty one is the caret.
struct Selection {
    size_t low;
    size_t high;

    bool empty() const { return low == high; }
};

Selection selectionOf(const Window& box) {
    const auto [low, high] = std::minmax(box.selectionStart, box.selectionEnd);
    return {characterStart(box.title, low), characterStart(box.title, high)};
}

void moveCaret(Window& box, size_t position) {
    box.selectionStart = box.selectionEnd = static_cast<int32_t>(position);
}

// Needs a range from the current text, since the offsets are not checked again. The caret ends up
// where the range began.
void erase(Window& box, Selection range) {
    box.title.erase(range.low, range.high - range.low);
    moveCaret(box, range.low);
}

void storePosition(uintptr_t destination, size_t position) {
    if (destination)
        *reinterpret_cast<uint32_t*>(destination) = static_cast<uint32_t>(position);
}

}  // namespace

Window* window::focusedEditBox() {
    Window* focused = findWindow(GetFocus());
    return focused && focused->isEditBox ? focused : nullptr;
}

void window::moveCaretToEnd(Window& box) {
    moveCaret(box, box.title.size());
}

int32_t window::copyWindowText(const Window& window, char* buffer, size_t size) {
    // Leaves room for the terminator and never splits a character: "aé" is 3 bytes, and a buffer
    // of 3 receives only "a". The rest of the buffer is zeroed, so all of its size must be
    // writable.
    const size_t length = characterStart(window.title, static_cast<int64_t>(size) - 1);
    std::fill(std::copy_n(window.title.data(), length, buffer), buffer + size, '\0');
    return static_cast<int32_t>(length);
}

LRESULT window::editMessage(Window& box, uint32_t message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        // A null text empties the box. The text limit is not applied here, only to typed text.
        box.title = lParam ? reinterpret_cast<const char*>(lParam) : "";
        moveCaretToEnd(box);
        return 1;
    case WM_GETTEXT: return wParam ? copyWindowText(box, reinterpret_cast<char*>(lParam), wParam) : 0;
    case WM_GETTEXTLENGTH: return std::ssize(box.title);
    case EM_GETSEL:
        storePosition(wParam, selectionOf(box).low);
        storePosition(static_cast<uintptr_t>(lParam), selectionOf(box).high);
        return 0;
    case EM_SETSEL:
        box.selectionStart = static_cast<int32_t>(wParam);
        box.selectionEnd = static_cast<int32_t>(lParam);
        // An end of -1 means the end of the text, so 0 and -1 select everything.
        if (box.selectionEnd < 0)
            box.selectionEnd = static_cast<int32_t>(box.title.size());
        return 0;
    case EM_LIMITTEXT:
        // Zero lifts the limit. A lower limit does not shorten text that is already there.
        box.textLimit = wParam ? static_cast<int32_t>(std::min<WPARAM>(wParam, noTextLimit)) : noTextLimit;
        return 0;
    default: return 0;
    }
}

void window::editKey(int32_t vk) {
    Window* box = focusedEditBox();
    if (!box)
        return;
    const Selection selected = selectionOf(*box);
    // Without a selection the keys act on the character beside the caret: a key that took one byte of
    // typed UTF-8 would leave a broken character in the text.
    const size_t before = selected.empty() ? previousCharacter(box->title, selected.low) : selected.low;
    // With a selection, before and after are its own edges, so Backspace and Delete remove just
    // the selection and the arrows collapse it to one side. At either end of the text the range is
    // empty and nothing is erased.
    const size_t after = selected.empty() ? nextCharacter(box->title, selected.high) : selected.high;
    switch (vk) {
    case VK_BACK: return erase(*box, {before, selected.high});
    case VK_DELETE: return erase(*box, {selected.low, after});
    case VK_HOME: return moveCaret(*box, 0);
    case VK_END: return moveCaretToEnd(*box);
    case VK_LEFT: return moveCaret(*box, before);
    case VK_RIGHT: return moveCaret(*box, after);
    default: return;
    }
}

void window::editText(std::string_view typed) {
    Window* box = focusedEditBox();
    if (!box)
        return;
    const Selection selected = selectionOf(*box);
    // The selection goes first, so the room it frees counts: with a limit of 8 and a full box, 3
    // selected bytes make room for 3 typed ones.
    erase(*box, selected);
    // The limit counts bytes, but the cut falls between characters: with 1 byte left, a typed é is
    // dropped whole. No room at all leaves nothing to insert.
    typed = typed.substr(0, characterStart(typed, box->textLimit - std::ssize(box->title)));
    box->title.insert(selected.low, typed);
    moveCaret(*box, selected.low + typed.size());
}

void vantorelEditRect(HWND edit, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // A new report for the same box replaces the earlier one.
    editBoxes[edit] = EditBox::inUiGroup(static_cast<float>(left), static_cast<float>(top),
                                         static_cast<float>(right), static_cast<float>(bottom))
                          .rounded();
}

}  // namespace vantorel
