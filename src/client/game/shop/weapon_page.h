#pragma once

#include "client/state/weapon_list.h"

namespace vantorel {

/// The weapons page: the list and the key slots.
void drawGarage(WeaponList& weapons);
/// Tells what the weapon under the cursor does.
void drawItemCard(WeaponList& weapons);

// The pieces of the page.
void garageWeaponSlots(WeaponList& weapons);
void weaponList(WeaponList& weapons);
void drawPlayerCard(WeaponList& weapons);

/// A weapon that is on another key changes places with this key's. The closed fourth key takes none.
void assignWeaponKey(int32_t key, int32_t icon);

}  // namespace vantorel
