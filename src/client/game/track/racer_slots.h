#pragma once

#include "client/state/racers.h"

namespace vantorel {

/// Stamps a fresh object and its records with the time.
RacerSlots& initSlots(RacerSlots& slots);
RacerRecord& constructRacerSlot(RacerRecord& racer);
/// These free the samples of the rings.
void releaseSlots(RacerSlots& slots);
void releaseMember130(RacerRecord& racer);

/// Empties the room's places and makes their name textures, once the device exists.
void resetSlots(RacerSlots& slots);

/// Keeps each racer's grade and tier in step with the experience.
void updateLevels();

}  // namespace vantorel
