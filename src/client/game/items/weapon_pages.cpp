/*
 * Splits the owned weapons into pages and draws the one being dragged. The two page functions
 * change view.page alone, so pageList must run afterwards to refresh the visible places.
 */
#include "client/game/items/weapon_pages.h"

#include "client/game/shop/dragging.h"

#include <algorithm>

namespace vantorel {

void previousWeaponPage(WeaponList& list) {
    list.view.page = std::max(list.view.page, 2) - 1;
}

void nextWeaponPage(WeaponList& list) {
    DragPage& view = list.view;
    // With no weapons pageCount is 0, and so is the page then.
    view.page = view.page >= view.pageCount ? view.pageCount : view.page + 1;
}

/// A page beyond the last one stays, and shows no weapon.
void pageList(WeaponList& list) {
    DragPage& view = list.view;
    view.pageCount = (static_cast<int32_t>(list.owned.size()) + weaponsPerPage - 1) / weaponsPerPage;
    view.firstIndex = view.page * weaponsPerPage - weaponsPerPage;
    std::ranges::fill(list.visible, list.owned.end().node());
    // Starts negative and reaches 0 at the page's first weapon. Places left over keep the list's
    // end node, which marks them empty.
    int32_t place = -view.firstIndex;
    for (auto entry = list.owned.begin(); entry != list.owned.end() && place < weaponsPerPage;
         ++entry, ++place)
        if (place >= 0)
            list.visible[place] = entry.node();
}

void drawDragged(WeaponList& list) {
    if (const OwnedWeapon* weapon = visibleAt(list, list.view.dragged))
        drawAtCursor(list.view, weapon->record->medium.colour);
}

}  // namespace vantorel
