// The system's COMBOBOX class as a drop-down list: a field with the selected item, and a list that opens
// under it (over it where the window has no room below) and tells the parent of a new selection.

#include "os/linux/window_state.h"

#include <algorithm>

namespace vantorel::os {
namespace {

constexpr int32_t buttonWidth = 17;
constexpr COLORREF highlight = RGB(0, 120, 215), frame = RGB(122, 122, 122), face = RGB(225, 225, 225),
                   arrow = RGB(64, 64, 64);

// The state behind one window of the class. selection and hot are indices into items, or -1 for
// none.
struct Combo : ControlState {
    std::vector<std::u16string> items;
    int32_t selection = -1;
    int32_t hot = -1;  ///< The item under the pointer in the open list.
    bool dropped = false;
    int32_t createdHeight = 0;  ///< Of the field and the list together, as the window was made.
    WORD id = 0;
};

// The one combo whose list is open, across the whole program. open and close change it together
// with the combo's own flag, and WM_DESTROY clears it so that it does not outlast its window.
HWND dropped = nullptr;

// Makes the state on first use, so that the earliest message already finds it. The cast is
// unchecked: pass only windows of this class.
Combo& comboOf(HWND window) {
    if (!window->control)
        window->control = std::make_unique<Combo>();
    return static_cast<Combo&>(*window->control);
}

int32_t fieldHeight(HWND window) {
    return lineHeight(window->font) + 6;
}

int32_t itemHeight(HWND window) {
    return lineHeight(window->font) + 2;
}

/// The field takes the height that its font needs; the rest of the height made is the list's.
void fitField(HWND window) {
    window->rect.bottom = window->rect.top + fieldHeight(window);
}

/// In the combo's client coordinates.
RECT listRect(HWND window, const Combo& combo) {
    const int32_t field = fieldHeight(window);
    // The field and two border lines come off the created height, and whole rows fill the rest:
    // 200 with a field of 22 and rows of 18 leaves 176, so 9 rows at most. Four items shrink the
    // list to 4 rows; an empty one keeps 1. The inner max keeps the clamp's upper bound from
    // falling below its lower one.
    const int32_t rows = std::clamp(int32_t(combo.items.size()), 1,
                                    std::max(1, (combo.createdHeight - field - 2) / itemHeight(window)));
    const int32_t height = rows * itemHeight(window) + 2;
    const int32_t width = window->rect.right - window->rect.left;
    const RECT inTop = rectInTopLevel(window);
    const int32_t room = topLevelOf(window)->rect.bottom;
    // Opens upwards only when the list does not fit below and does fit above. A field of 22 at
    // 400, with a list of 164 and room to 500, would need 586, so the list runs from -164 to 0 and
    // callers must cope with negative coordinates.
    if (inTop.top + field + height > room && inTop.top - height >= 0)
        return {0, -height, width, 0};
    return {0, field, width, field + height};
}

void notifyParent(HWND window, const Combo& combo) {
    if (window->parent)
        SendMessageW(window->parent, WM_COMMAND, MAKEWPARAM(combo.id, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(window));
}

void close(HWND window, Combo& combo) {
    if (!combo.dropped)
        return;
    const RECT list = listRect(window, combo);
    combo.dropped = false;
    dropped = nullptr;
    // The list lies outside the combo's own area, so the parent has to repaint what it covered;
    // window->rect shifts the list into the parent's coordinates.
    const RECT inParent{window->rect.left + list.left, window->rect.top + list.top,
                        window->rect.left + list.right, window->rect.top + list.bottom};
    if (window->parent)
        InvalidateRect(window->parent, &inParent, true);
    InvalidateRect(window, nullptr, false);
}

void open(HWND window, Combo& combo) {
    // Only one list can be remembered, so another that is open closes first.
    if (dropped && dropped != window && isWindow(dropped))
        close(dropped, comboOf(dropped));
    combo.dropped = true;
    combo.hot = combo.selection;
    dropped = window;
    InvalidateRect(window, nullptr, false);
}

void choose(HWND window, Combo& combo, int32_t item) {
    if (item < 0 || item >= int32_t(combo.items.size()) || item == combo.selection)
        return;
    // Stored before the parent is told, since it may send CB_GETCURSEL while it handles the
    // message.
    combo.selection = item;
    InvalidateRect(window, nullptr, false);
    notifyParent(window, combo);
}

int32_t itemAt(HWND window, const Combo& combo, int32_t x, int32_t y) {
    const RECT list = listRect(window, combo);
    if (!contains(list, x, y))
        return -1;
    // Skips the border line: with the list's top at 22 and rows of 18, y = 59 gives 36 / 18, item
    // 2. The count check turns the blank row of an empty list into -1.
    const int32_t item = (y - list.top - 1) / itemHeight(window);
    return item < int32_t(combo.items.size()) ? item : -1;
}

// The parent may set the context's text colour while it answers with a brush. Without a parent or
// an answer the default procedure supplies one. Callers do not own the brush and must not delete
// it.
HBRUSH coloursFrom(HWND window, HDC context) {
    auto brush = reinterpret_cast<HBRUSH>(window->parent ? SendMessageW(window->parent, WM_CTLCOLORLISTBOX,
                                                                        reinterpret_cast<WPARAM>(context),
                                                                        reinterpret_cast<LPARAM>(window))
                                                         : 0);
    return brush ? brush
                 : reinterpret_cast<HBRUSH>(DefWindowProcW(window, WM_CTLCOLORLISTBOX,
                                                           reinterpret_cast<WPARAM>(context),
                                                           reinterpret_cast<LPARAM>(window)));
}

void fillWith(HDC context, const RECT& rect, COLORREF colour) {
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(context, &rect, brush);
    DeleteObject(brush);
}

void outline(HDC context, const RECT& rect, COLORREF colour) {
    fillWith(context, {rect.left, rect.top, rect.right, rect.top + 1}, colour);
    fillWith(context, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    fillWith(context, {rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    fillWith(context, {rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void drawItem(HDC context, const std::u16string& text, RECT place, bool highlighted) {
    // SetTextColor answers the former colour, which is put back below because the next row is
    // drawn in the same context.
    const COLORREF ink = highlighted ? SetTextColor(context, RGB(255, 255, 255)) : 0;
    if (highlighted)
        fillWith(context, place, highlight);
    SetBkMode(context, TRANSPARENT);
    place.left += 3;
    DrawTextW(context, text.c_str(), int32_t(text.size()), &place, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (highlighted)
        SetTextColor(context, ink);
}

void paintField(HWND window, const Combo& combo, HDC context) {
    RECT client;
    GetClientRect(window, &client);
    FillRect(context, &client, coloursFrom(window, context));
    outline(context, client, frame);
    const RECT button{client.right - buttonWidth, 1, client.right - 1, client.bottom - 1};
    fillWith(context, button, face);
    const int32_t middleX = (button.left + button.right) / 2, middleY = (button.top + button.bottom) / 2;
    // Four lines of 7, 5, 3 and 1 pixels, each one lower, make the arrow.
    for (int32_t row = 0; row < 4; ++row)
        fillWith(context, {middleX - 3 + row, middleY - 2 + row, middleX + 4 - row, middleY - 1 + row},
                 arrow);
    if (combo.selection >= 0)
        drawItem(context, combo.items[size_t(combo.selection)], {2, 2, button.left - 1, client.bottom - 2},
                 GetFocus() == window && !combo.dropped);
}

void paintList(HWND window, const Combo& combo) {
    const RECT list = listRect(window, combo);
    // The list is outside the client area, to which an ordinary window context would clip.
    HDC context = contextBeyondClient(window, list);
    FillRect(context, &list, coloursFrom(window, context));
    outline(context, list, RGB(100, 100, 100));
    const int32_t height = itemHeight(window);
    for (size_t i = 0; i < combo.items.size(); ++i) {
        const RECT place{list.left + 1, list.top + 1 + int32_t(i) * height, list.right - 1,
                         list.top + 1 + int32_t(i + 1) * height};
        if (place.bottom > list.bottom - 1)
            break;
        drawItem(context, combo.items[i], place, int32_t(i) == combo.hot);
    }
    ReleaseDC(window, context);
}

}  // namespace

HWND droppedCombo() {
    return isWindow(dropped) ? dropped : nullptr;
}

RECT droppedListRect(HWND window) {
    const RECT list = listRect(window, comboOf(window));
    const RECT client = rectInTopLevel(window);
    return {client.left + list.left, client.top + list.top, client.left + list.right,
            client.top + list.bottom};
}

LRESULT VANTOREL_CALLBACK comboProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Combo& combo = comboOf(window);
    switch (message) {
    case WM_CREATE: {
        const auto& create = *reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // Noted before fitField cuts the window down to its field, since listRect works out the
        // number of rows from the full height.
        combo.createdHeight = create.cy;
        combo.id = WORD(reinterpret_cast<uintptr_t>(create.hMenu));
        fitField(window);
        return 0;
    }
    case WM_DESTROY:
        if (dropped == window)
            dropped = nullptr;
        return 0;
    case WM_SETFONT:
        DefWindowProcW(window, message, wParam, lParam);
        // fieldHeight measures window->font, so the field is fitted again after the default
        // procedure has had the message.
        fitField(window);
        return 0;
    case CB_ADDSTRING:
        if (!lParam)
            return CB_ERR;
        combo.items.emplace_back(reinterpret_cast<const char16_t*>(lParam));
        return LRESULT(combo.items.size() - 1);
    case CB_GETCOUNT: return LRESULT(combo.items.size());
    case CB_GETITEMHEIGHT: return int32_t(wParam) == -1 ? fieldHeight(window) : itemHeight(window);
    case CB_GETDROPPEDSTATE: return combo.dropped;
    case CB_GETDROPPEDCONTROLRECT: {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        if (!rect)
            return 0;
        const RECT list = listRect(window, combo);
        // The screen's origin in client coordinates is minus the window's place: for a client area
        // at 300, 200 corner becomes -300, -200, and taking it away turns a list top of 22 into
        // 222.
        POINT corner{0, 0}, end{list.right, list.bottom};
        ScreenToClient(window, &corner);
        *rect = {list.left - corner.x, list.top - corner.y, end.x - corner.x, end.y - corner.y};
        return 1;
    }
    case CB_GETCURSEL: return combo.selection;
    case CB_RESETCONTENT:
        combo.items.clear();
        // Either index would otherwise point past the emptied items, and paintField reads the
        // selected one.
        combo.selection = combo.hot = -1;
        InvalidateRect(window, nullptr, false);
        return 0;
    case CB_SETCURSEL: {
        const auto item = int32_t(wParam);
        // An index out of range, -1 included, clears the selection. The parent is not told, unlike
        // after choose.
        const bool valid = item >= 0 && item < int32_t(combo.items.size());
        combo.selection = valid ? item : -1;
        InvalidateRect(window, nullptr, false);
        return valid ? item : CB_ERR;
    }
    case WM_LBUTTONDOWN: {
        const int32_t x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
        // With the list open, a press outside it, on the field too, shuts it, while one inside
        // waits for the release.
        if (!combo.dropped) {
            SetFocus(window);
            open(window, combo);
        } else if (!contains(listRect(window, combo), x, y)) {
            close(window, combo);
        }
        return 0;
    }
    case WM_LBUTTONUP:
        // The release of the click that opened the list falls on the field, where itemAt gives -1,
        // so the list stays open.
        if (combo.dropped)
            if (const int32_t item = itemAt(window, combo, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
                item >= 0) {
                // Shut before the choice, so that the parent, told from within choose, already
                // finds the list closed.
                close(window, combo);
                choose(window, combo, item);
            }
        return 0;
    case WM_MOUSEMOVE:
        if (combo.dropped)
            if (const int32_t item = itemAt(window, combo, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
                item >= 0 && item != combo.hot) {
                combo.hot = item;
                InvalidateRect(window, nullptr, false);
            }
        return 0;
    case WM_KEYDOWN:
        switch (wParam) {
        case VK_UP:
        case VK_DOWN: {
            const int32_t step = wParam == VK_UP ? -1 : 1;
            // An open list moves on from its marked item, which the pointer may have set, a shut
            // one from the selection.
            const int32_t from = combo.dropped ? combo.hot : combo.selection;
            const int32_t to = std::clamp(from < 0 ? 0 : from + step, 0, int32_t(combo.items.size()) - 1);
            if (combo.dropped) {
                combo.hot = to;
                InvalidateRect(window, nullptr, false);
            }
            choose(window, combo, to);
            return 0;
        }
        // Both keys only shut the list: the arrow keys have already made their choice at each
        // step, and an item merely under the pointer is not taken.
        case VK_RETURN:
        case VK_ESCAPE: close(window, combo); return 0;
        default: return 0;
        }
    case WM_KILLFOCUS:
        close(window, combo);
        // close does nothing for a shut list, yet the field still has to lose its focus highlight.
        InvalidateRect(window, nullptr, false);
        return 0;
    case WM_SETFOCUS: InvalidateRect(window, nullptr, false); return 0;
    // paintField fills the whole client area, so nothing needs erasing first.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC context = BeginPaint(window, &paint);
        paintField(window, combo, context);
        EndPaint(window, &paint);
        // Drawn after the field and in a context of its own. Since this follows each painting of
        // the field, a new hot item needs only the window invalidated.
        if (combo.dropped)
            paintList(window, combo);
        return 0;
    }
    default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace vantorel::os
