#include "client/game/items/weapon_pages.h"

#include "client/game/hud/hud_drawing.h"

namespace vantorel {

void previousWeaponPage(WeaponList& list) {
    list.view.page = std::max(list.view.page - 1, 1);
}

void nextWeaponPage(WeaponList& list) {
    list.view.page = std::min(list.view.page + 1, list.view.pageCount);
}

void pageList(WeaponList& list) {
    DragPage& view = list.view;
    view.pageCount = static_cast<int32_t>(list.owned.size() + weaponsPerPage - 1) / weaponsPerPage;
    view.firstIndex = (view.page - 1) * weaponsPerPage;
    std::ranges::fill(list.visible, list.owned.end().node());

    int32_t place = -view.firstIndex;
    for (auto weapon = list.owned.begin(); weapon != list.owned.end() && place < weaponsPerPage;
         ++weapon, ++place)
        if (place >= 0)
            list.visible[place] = weapon.node();
}

void drawDragged(WeaponList& list) {
    const DragPage& view = list.view;
    if (view.dragged < 0 || view.dragged >= weaponsPerPage ||
        list.visible[view.dragged] == list.owned.end().node())
        return;
    const SpriteBatch batch;
    drawArea(list.visible[view.dragged]->value.record->medium.colour, {0, 0, 64, 64},
             {view.cursor.x - view.grab.x, view.cursor.y - view.grab.y});
}

}  // namespace vantorel
