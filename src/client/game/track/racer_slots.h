#pragma once

#include "client/state/racers.h"

namespace vantorel {

/// Empties the room's places and makes their name textures, once the device exists.
void resetSlots(RacerSlots& slots);

/// Keeps each racer's grade and tier in step with the experience.
void updateLevels();

}  // namespace vantorel
