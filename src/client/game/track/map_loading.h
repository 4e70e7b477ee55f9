#pragma once

#include "client/host/calls.h"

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

namespace client {
/// The map loader reaches `resetObjects` through the client's address, so that a row switched off reaches
/// the client's call too.
inline constexpr ClientFunction<0x4c6a00, void()> resetObjects;
}  // namespace client

}  // namespace vantorel
