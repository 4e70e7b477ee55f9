#pragma once

#include "client/state/weapon_list.h"

namespace vantorel {

/// The weapons page: the list and the key slots.
void drawGarage(WeaponList& weapons);
void drawItemCard(WeaponList& weapons);

}  // namespace vantorel
