#pragma once

#include "os/fixed_text.h"

namespace vantorel::qivShop {

/// The longest rental that the player has left of an item, in days; 0 for none.
int32_t rentedDays(int32_t code);
/// Whether the player has a copy of the item that does not run out.
bool ownedForGood(int32_t code);
/// 1 to 5 for the places where a character, a kart, a suit, goggles and a scarf are worn; 0 for an item that
/// is not worn.
int32_t slotKindOf(int32_t code);
/// Another rented item that is worn in the same place. Without one the name is empty and the days are 0.
void rentedInSlot(FixedText<65>& name, int32_t code, int32_t& days);

}  // namespace vantorel::qivShop
