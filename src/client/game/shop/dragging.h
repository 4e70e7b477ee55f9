#pragma once

// Pages of icons that are dragged into slots: the weapons and the trophies. `Page` has the list `owned`, the
// nodes `visible` on the page, and a DragPage `view`.

#include "client/game/lobby/input.h"
#include "client/game/lobby/widgets.h"
#include "client/state/drag_page.h"

#include <algorithm>

namespace vantorel {

inline constexpr RECT iconSource{0, 0, 64, 64};
/// Of the card that tells what the icon under the cursor is.
inline constexpr SIZE infoCardSize{136, 136};

inline void resetView(DragPage& view) {
    view.firstIndex = 0;
    view.origin = {303, 126};
    view.dragged = -1;
    view.page = view.pageCount = 1;
}

/// Counts the pages, and lists the current one.
template <class Page>
void fillVisible(Page& page) {
    constexpr auto perPage = int32_t(std::extent_v<decltype(page.visible)>);
    DragPage& view = page.view;
    view.pageCount = (int32_t(page.owned.size()) + perPage - 1) / perPage;
    view.firstIndex = (view.page - 1) * perPage;
    std::ranges::fill(page.visible, page.owned.end().node());

    int32_t place = -view.firstIndex;
    for (auto entry = page.owned.begin(); entry != page.owned.end() && place < perPage; ++entry, ++place)
        if (place >= 0)
            page.visible[place] = entry.node();
}

/// Null for an empty place, and for none.
template <class Page>
auto* visibleAt(Page& page, int32_t place) {
    const bool filled =
        size_t(place) < std::size(page.visible) && page.visible[place] != page.owned.end().node();
    return filled ? &page.visible[place]->value : nullptr;
}

/// A box whose place is given from the page's corner.
inline RECT onPage(const DragPage& view, int32_t x, int32_t y, int32_t width, int32_t height) {
    return RECT::at(view.origin.x + x, view.origin.y + y, width, height);
}

inline void readDragButton(DragPage& view) {
    view.held = keyActive(VK_LBUTTON);
    view.armed |= !view.held;
}

/// Starts to drag the place's icon if the button has just gone down, and tells whether it did.
inline bool grab(DragPage& view, int32_t place, const RECT& icon) {
    if (!view.held || !std::exchange(view.armed, false))
        return false;
    view.dragged = place;
    view.grab = {view.cursor.x - icon.left, view.cursor.y - icon.top};
    return true;
}

inline void drawAtCursor(const DragPage& view, IDirect3DTexture9* icon) {
    drawPicture(icon, iconSource, view.cursor.x - view.grab.x, view.cursor.y - view.grab.y);
}

inline void drawPageNumber(const DragPage& view, int32_t x, int32_t y) {
    FixedText<32> text;
    text.format("%d / %d", view.page, view.pageCount);
    lineText(text.view(), onPage(view, x, y, 51, 22), DT_CENTER, opaqueWhite);
}

/// Holds the info card back until the cursor has rested on one icon for a moment.
struct HoverDelay {
    Global<int32_t> lastHovered;
    Global<uint32_t> since;
    Global<bool> shown;

    bool over(const DragPage& view) const {
        constexpr uint32_t delay = 200;  // Milliseconds.
        if (std::exchange(*lastHovered, view.hovered) != view.hovered) {
            *since = timeGetTime();
            *shown = false;
        }
        if (millisecondsSince(*since) > delay)
            *shown = true;
        return view.hovered != -1 && view.dragged == -1 && *shown;
    }
};

}  // namespace vantorel
