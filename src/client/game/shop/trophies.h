#pragma once

#include "client/state/trophies.h"

namespace vantorel {

/// The trophies on the weapons page.
void updateTrophies(Trophies& trophies);
void drawTrophyCard(Trophies& trophies);

}  // namespace vantorel
