#include "client/game/items/weapon_pages.h"

#include "client/game/shop/dragging.h"

namespace vantorel {

void previousWeaponPage(WeaponList& list) {
    turnView(list.view, -1);
}

void nextWeaponPage(WeaponList& list) {
    turnView(list.view, 1);
}

void pageList(WeaponList& list) {
    fillVisible(list);
}

void drawDragged(WeaponList& list) {
    if (const OwnedWeapon* weapon = visibleAt(list, list.view.dragged))
        drawAtCursor(list.view, weapon->record->medium.colour);
}

}  // namespace vantorel
