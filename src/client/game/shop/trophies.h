#pragma once

#include "client/host/registry.h"
#include "client/state/trophies.h"

namespace vantorel {

inline constexpr int32_t trophyCardColumns = 5;

void resetTrophyPage(Trophies& trophies);
/// The trophies on the weapons page.
void updateTrophies(Trophies& trophies);
/// Tells what the trophy under the cursor was won for.
void drawTrophyCard(Trophies& trophies);

// These answer the page that was shown.
int32_t previousTrophyPage(Trophies& trophies);
int32_t nextTrophyPage(Trophies& trophies);

void addGameTrophies(Rows& rows);

}  // namespace vantorel
