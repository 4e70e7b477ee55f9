#pragma once

#include "client/host/registry.h"

namespace vantorel {

/// The weapons and their effects, the item files, the dates and the word game.
void addGameItems(Rows& rows);
/// Coins, booster items, mobiles, traps and monkey balls.
void addItemObjectRows(Rows& rows);

}  // namespace vantorel
