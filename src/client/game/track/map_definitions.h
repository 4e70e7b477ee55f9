#pragma once

#include "client/game/track/minimap.h"
#include "client/host/registry.h"
#include "client/state/racers.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vantorel {

struct MapCache;

/// Where a mission object hovers: a point on the road and the road's normal there.
struct MobilePlace {
    Vec3 point;
    Vec3 normal;
};

/// How a race on a map begins.
struct MapDefinition {
    float fallHeight;
    bool noMobilesInFreeView;
    Axes start;  ///< The way the cars face; of any length.
    std::array<Vec3, racerSlotCount> grid;
    std::string music;
    std::vector<MobilePlace> mobiles;
    std::vector<Vec3> lights;
};

/// The maps below this index can be raced without a definition file.
inline constexpr int32_t presetMapCount = 14;

/// The map's built-in values, overridden by its definition file. What a file gave stays until the next
/// call for the same map.
const MapDefinition& definition(int32_t mapIndex);

/// Nothing for a map whose corners are not known.
std::optional<MinimapCorners> minimapCorners(int32_t mapIndex);
/// Takes the corners that the map's definition file gives.
void setMinimap(int32_t mapIndex);

/// Places the racers and starts the map's mobiles, lights, fog and music.
void play(MapCache& cache, const MapDefinition& map, int32_t mapIndex);
/// Sets up a map from its definition file; false when it has none.
bool setUp(MapCache& cache, int32_t mapIndex);

/// The row of a preset map's own set-up function.
const Row& presetSetUpRow(int32_t mapIndex);

}  // namespace vantorel
