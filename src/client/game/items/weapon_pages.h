#pragma once

#include "client/state/weapon_list.h"

namespace vantorel {

void previousWeaponPage(WeaponList& list);
void nextWeaponPage(WeaponList& list);
/// Counts the pages and lists the weapons of the current one.
void pageList(WeaponList& list);
/// The icon that follows the cursor. It begins the sprite itself.
void drawDragged(WeaponList& list);

}  // namespace vantorel
