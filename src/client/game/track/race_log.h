#pragma once

// [Debug] race_log: where the player's car is and what lies under it, for finding holes in a new map.

#include <cstdint>

namespace vantorel {

/// Sets the hooks and starts the thread that writes the position four times a second.
void installRaceLog();

/// Called with 0 before and 1 after a car is put back on its checkpoint; null without the race log.
inline void (*resetHook)(uint32_t flag) = nullptr;

/// Set while the car's own ground ray is cast, so that the log reports that ray and no other.
inline bool carGroundQuery = false;

}  // namespace vantorel
