#pragma once

#include "client/game/track/checkpoints.h"

namespace vantorel {

/// Traces that the race log tells from all others.
inline constexpr const char* lastPlaneTrace = "%d 플랜이 마지막임 \n";
inline constexpr const char* planePassedTrace = "%d 플랜 지남 \n";

/// Orders the racers who are still driving. `pastGate` is negative before the next checkpoint.
int32_t progressKey(int32_t lap, int32_t checkpoint, float pastGate);

/// Ends the player's race here and now, with the time on the clock.
void finishMe();

/// Once a frame: the player's checkpoints, laps, finish and put-backs, and everybody's place.
void raceProgress(Checkpoints& checkpoints);

}  // namespace vantorel
