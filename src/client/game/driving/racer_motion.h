#pragma once

#include "client/state/racers.h"

namespace vantorel {

/// Once a frame: turns what the car and the network wrote into the pose, shadow and model of each racer.
void updateRacers(RacerSlots& slots);

}  // namespace vantorel
