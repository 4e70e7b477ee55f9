#pragma once

#include <cstdint>

namespace vantorel {

struct MapCache;

void resetMapSlots(MapCache& cache);
/// Picks the slot that holds the current map, or else a free one, or else the one unused for longest.
void chooseMapSlot(MapCache& cache);

/// Makes the current map ready to race. When one of its files is missing or corrupt it tells the player
/// and answers false; the caller must then return to the lobby without running a race frame.
bool loadMap(MapCache& cache);

/// Keys that Fog.ini lacks keep their values.
void readFog(MapCache& cache, int32_t mapIndex);
/// Empties every pool of effects, items and track objects.
void resetObjects();

}  // namespace vantorel
