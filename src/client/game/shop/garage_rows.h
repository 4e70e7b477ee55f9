/*
 * Declares the map cache's constructor and the garage's table of rows.
 */
#pragma once

#include "client/host/registry.h"

namespace vantorel {

struct MapCache;

MapCache& constructMapCache(MapCache& cache);

void addGameGarage(Rows& rows);

}  // namespace vantorel
