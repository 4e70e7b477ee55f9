#pragma once

#include "client/game/track/object_pools.h"

namespace vantorel {

/// Once a frame: pays the free coin, and lets the player collect the track's.
void updateAndDrawCoins(Coins& coins);

// The coin editor.
void dropLastCoin(Coins& coins);
void dropNearestCoins(Coins& coins);
/// Moves every coin back by one lift.
void lowerCoins(Coins& coins);
/// Writes the current map's coin list, and says in the chat how that went.
void saveCoins(Coins& coins);

}  // namespace vantorel
