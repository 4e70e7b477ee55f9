#pragma once

#include "client/game/track/object_pools.h"

namespace vantorel {

/// Once a frame: the hearts of item death, or the boosters of time attack.
void updateAndDrawCoins(BoosterItems& items);

inline constexpr int32_t pickupsPerLap = 5;

/// The checkpoint beside which one of a lap's pickups lies. A heart needs a place without coins there.
constexpr int32_t pickupGate(int32_t pickup, int32_t gateCount) {
    return (pickup * gateCount / pickupsPerLap + gateCount / 8) % gateCount;
}

/// Sets them along the checkpoints.
void placePickups();

}  // namespace vantorel
