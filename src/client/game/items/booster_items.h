#pragma once

#include "client/game/track/object_pools.h"

namespace vantorel {

/// Once a frame: the hearts of item death, or the boosters of time attack.
void updateAndDrawBoosterItems(BoosterItems& items);

/// Sets them along the checkpoints.
void placePickups();

}  // namespace vantorel
