#pragma once

#include "client/state/racers.h"

namespace vantorel {

/// Once a frame: renders the names that have changed.
void updateNameTextures(RacerSlots& slots);

// These begin and end the sprite themselves.

/// Names, places and team marks over the cars.
void racerLabels();
/// The names on the cars of team mates, and of whoever is near the aim point.
void drawNames();

}  // namespace vantorel
