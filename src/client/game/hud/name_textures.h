#pragma once

#include "client/state/racers.h"

namespace vantorel {

/// Once a frame: renders the names that have changed.
void updateNameTextures(RacerSlots& slots);

}  // namespace vantorel
