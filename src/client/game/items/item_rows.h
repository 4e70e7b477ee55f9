#pragma once

#include "client/host/registry.h"

namespace vantorel {

/// The weapons and their effects, the item files, the dates and the word game.
void addGameItems(Rows& rows);
/// The construction of the box and the mobiles, the mines and the item notice.
void addItemObjectRows(Rows& rows);

}  // namespace vantorel
