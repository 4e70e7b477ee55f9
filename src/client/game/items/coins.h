#pragma once

#include "client/game/track/object_pools.h"

namespace vantorel {

// The coin editor.
void dropLastCoin(Coins& coins);
void dropNearestCoins(Coins& coins);
/// Moves every coin back by one lift.
void lowerCoins(Coins& coins);

}  // namespace vantorel
