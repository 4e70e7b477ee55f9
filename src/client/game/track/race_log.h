#pragma once

// [Debug] race_log: where the player's car is and what lies under it, for finding holes in a new map.

namespace vantorel {

void installRaceLog();

/// Called once a frame, and writes four times a second. Without the race log these do nothing.
void raceLogFrame();
/// Before and after a car is put back on its checkpoint.
void logReset(bool done);

/// Set while the car's own ground ray is cast, so that the log reports that ray and no other.
inline bool carGroundQuery = false;

}  // namespace vantorel
