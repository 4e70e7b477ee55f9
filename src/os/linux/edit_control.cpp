// The system's EDIT class as the launcher uses it: one line of text with a caret and a selection, typing,
// the keys that move and erase, a limit on typing, password characters and the colours of its parent.

#include "os/linux/window_state.h"

#include <SDL3/SDL_keyboard.h>

#include <algorithm>

namespace vantorel::os {
namespace {

/// The system's limit on typing before EM_LIMITTEXT, and after EM_LIMITTEXT with 0.
constexpr size_t defaultLimit = 30000, largestLimit = 0x7FFFFFFE;
/// Pixels between the edge and the text.
constexpr int32_t margin = 1;
constexpr COLORREF highlight = RGB(0, 120, 215);

// The caret and the anchor are indexes into the window's text, in 16-bit units, and the selection
// is what lies between them in either order. Where they are equal nothing is selected.
struct Edit : ControlState {
    size_t caret = 0, anchor = 0;
    size_t limit = defaultLimit;
    int32_t scroll = 0;  ///< Pixels of the text scrolled out on the left.
};

// The state is made on first use, so whichever message comes first finds a valid one. The cast
// holds only while nothing but an Edit is stored as the control of such a window.
Edit& editOf(HWND window) {
    if (!window->control)
        window->control = std::make_unique<Edit>();
    return static_cast<Edit&>(*window->control);
}

size_t selectionStart(const Edit& edit) {
    return std::min(edit.caret, edit.anchor);
}
size_t selectionEnd(const Edit& edit) {
    return std::max(edit.caret, edit.anchor);
}

// The masked text has as many characters as the real one, so that caret and selection indexes fit
// both.
std::u16string shownText(HWND window) {
    return window->style & ES_PASSWORD ? std::u16string(window->text.size(), u'*') : window->text;
}

void repaint(HWND window) {
    InvalidateRect(window, nullptr, false);
}

// Inserts where nothing is selected, and erases where the new text is empty. The caret ends up
// behind the new text with no selection; the typing limit is for the caller to check.
void replaceSelection(HWND window, Edit& edit, std::u16string_view with) {
    const size_t start = selectionStart(edit);
    window->text.replace(start, selectionEnd(edit) - start, with);
    edit.caret = edit.anchor = start + with.size();
    repaint(window);
}

// Picks the boundary between characters nearest to x, not the character under it. With edges 0, 8
// and 16, no scroll and x = 6, the position is 5, which is nearer to 8 than to 0, so the result is
// 1. A tie goes to the left one.
size_t characterAt(HWND window, const Edit& edit, int32_t x) {
    const std::vector<int32_t> edges = characterEdges(window->font, shownText(window));
    const int32_t at = x - margin + edit.scroll;
    size_t nearest = 0;
    for (size_t i = 1; i < edges.size(); ++i)
        if (std::abs(edges[i] - at) < std::abs(edges[nearest] - at))
            nearest = i;
    return nearest;
}

// A target past the end is cut to the end, so callers may pass caret + 1 freely. With Shift held
// the anchor stays behind, which is what extends the selection.
void moveCaret(HWND window, Edit& edit, size_t to) {
    edit.caret = std::min(to, window->text.size());
    if (!(SDL_GetModState() & SDL_KMOD_SHIFT))
        edit.anchor = edit.caret;
    repaint(window);
}

void type(HWND window, Edit& edit, char16_t character) {
    switch (character) {
    case 0x01:  // Control and A.
        edit.anchor = 0;
        edit.caret = window->text.size();
        repaint(window);
        return;
    case 0x08:
        // With nothing selected, the character before the caret is selected first and then erased
        // like any selection. At the start of the text nothing changes.
        if (edit.caret == edit.anchor && edit.caret > 0)
            --edit.anchor;
        replaceSelection(window, edit, {});
        return;
    default:
        if (character < u' ')
            return;
        // What is selected will be replaced and does not count. With a limit of 5, a text of 5 and
        // 2 selected, 5 - 2 + 1 = 4 is allowed; with nothing selected, 6 is refused.
        if (window->text.size() - (selectionEnd(edit) - selectionStart(edit)) + 1 > edit.limit)
            return;
        replaceSelection(window, edit, std::u16string_view(&character, 1));
    }
}

void press(HWND window, Edit& edit, WPARAM key) {
    switch (key) {
    case VK_LEFT: moveCaret(window, edit, edit.caret > 0 ? edit.caret - 1 : 0); break;
    case VK_RIGHT: moveCaret(window, edit, edit.caret + 1); break;
    case VK_HOME: moveCaret(window, edit, 0); break;
    case VK_END: moveCaret(window, edit, window->text.size()); break;
    case VK_DELETE:
        // The mirror of backspace: the anchor steps over the character after the caret, and the
        // replacement erases it.
        if (edit.caret == edit.anchor && edit.caret < window->text.size())
            ++edit.anchor;
        replaceSelection(window, edit, {});
        break;
    default: break;
    }
}

void paint(HWND window, Edit& edit) {
    PAINTSTRUCT paintStruct;
    HDC context = BeginPaint(window, &paintStruct);
    RECT client;
    GetClientRect(window, &client);
    HWND parent = window->parent;
    // The parent may set the text colours on the context while it answers, so this has to come
    // before any drawing. A control without a parent, or a parent that returns no brush, falls
    // back on the default procedure.
    auto brush = reinterpret_cast<HBRUSH>(parent ? SendMessageW(parent, WM_CTLCOLOREDIT,
                                                                reinterpret_cast<WPARAM>(context),
                                                                reinterpret_cast<LPARAM>(window))
                                                 : 0);
    if (!brush)
        brush = reinterpret_cast<HBRUSH>(DefWindowProcW(
            window, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(window)));
    FillRect(context, &client, brush);

    const std::u16string shown = shownText(window);
    const std::vector<int32_t> edges = characterEdges(window->font, shown);
    const int32_t room = std::max(client.right - 2 * margin, 1);
    const int32_t caretAt = edges[std::min(edit.caret, shown.size())];
    // Scrolls just far enough to show the caret. With room for 100 pixels and the caret at 120,
    // the scroll becomes 21 and the caret is drawn at 1 - 21 + 120 = 100, the last pixel of the
    // room.
    if (caretAt - edit.scroll >= room)
        edit.scroll = caretAt - room + 1;
    if (caretAt < edit.scroll)
        edit.scroll = caretAt;
    const int32_t height = lineHeight(window->font);
    const int32_t top = std::max(0, (client.bottom - height) / 2);
    const int32_t left = margin - edit.scroll;
    RECT line{left, top, left + edges.back() + 1, top + height};
    DrawTextW(context, shown.c_str(), int32_t(shown.size()), &line, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);

    const bool focused = GetFocus() == window;
    if (focused && edit.caret != edit.anchor) {
        const size_t start = selectionStart(edit), end = std::min(selectionEnd(edit), shown.size());
        RECT selected{left + edges[start], top, left + edges[end], top + height};
        // The selected part is drawn a second time over the plain line, and the context's earlier
        // colours and mode are put back afterwards.
        const COLORREF ink = SetTextColor(context, RGB(255, 255, 255));
        const COLORREF paper = SetBkColor(context, highlight);
        const int32_t mode = SetBkMode(context, OPAQUE);
        DrawTextW(context, shown.c_str() + start, int32_t(end - start), &selected,
                  DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        SetTextColor(context, ink);
        SetBkColor(context, paper);
        SetBkMode(context, mode);
    }
    if (focused) {
        // The caret inverts what it covers, as the system's does.
        HBRUSH caretBrush = CreateSolidBrush(brush->colour ^ 0xFFFFFF);
        const RECT caret{left + caretAt, top, left + caretAt + 1, top + height};
        FillRect(context, &caret, caretBrush);
        DeleteObject(caretBrush);
    }
    EndPaint(window, &paintStruct);
}

}  // namespace

LRESULT VANTOREL_CALLBACK editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Edit& edit = editOf(window);
    switch (message) {
    case WM_SETTEXT:
        DefWindowProcW(window, message, wParam, lParam);
        // The old positions could lie past the end of the new text, so they go back to the start
        // along with the scroll.
        edit.caret = edit.anchor = 0;
        edit.scroll = 0;
        repaint(window);
        return true;
    case EM_LIMITTEXT:
        // The limit binds typing alone; a longer text that is already there is not cut.
        edit.limit = wParam == 0 ? largestLimit : std::min<size_t>(wParam, largestLimit);
        return 0;
    case EM_GETLIMITTEXT: return LRESULT(edit.limit);
    case EM_SETSEL: {
        // The values are narrowed to signed numbers so that -1 is seen as negative. A negative
        // start drops the selection at the caret, and a negative end means the end of the text: 0
        // and -1 select everything.
        const auto start = int32_t(wParam), end = int32_t(lParam);
        const size_t length = window->text.size();
        if (start < 0) {
            edit.anchor = edit.caret;
        } else {
            edit.anchor = std::min(size_t(start), length);
            edit.caret = end < 0 ? length : std::min(size_t(end), length);
        }
        repaint(window);
        return 0;
    }
    case EM_GETSEL: {
        const auto start = DWORD(selectionStart(edit)), end = DWORD(selectionEnd(edit));
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = start;
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = end;
        // The start goes in the low half and the end in the high half, each capped at 0xFFFF. A
        // selection from 2 to 5 gives 0x00050002; the pointers above receive the uncapped values.
        return LRESULT(std::min<DWORD>(start, 0xFFFF) | std::min<DWORD>(end, 0xFFFF) << 16);
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: repaint(window); return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window);
        edit.caret = characterAt(window, edit, GET_X_LPARAM(lParam));
        edit.anchor = edit.caret;
        repaint(window);
        return 0;
    case WM_MOUSEMOVE:
        // Dragging with the left button moves the caret alone, so the selection grows from where
        // the button went down.
        if (wParam & 1 && GetFocus() == window) {
            edit.caret = characterAt(window, edit, GET_X_LPARAM(lParam));
            repaint(window);
        }
        return 0;
    case WM_KEYDOWN: press(window, edit, wParam); return 0;
    case WM_CHAR: type(window, edit, char16_t(wParam)); return 0;
    // Painting fills the whole client area itself, so erasing beforehand would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: paint(window, edit); return 0;
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace vantorel::os
