#pragma once

#include "client/state/app.h"
#include "client/state/collision_mesh.h"
#include "client/state/d3d_mesh.h"

namespace vantorel {

/// The meshes of one loaded track.
struct MapSlot {
    bool inUse;
    uint32_t lastUse;  ///< timeGetTime.
    int32_t mapIndex;  ///< -1 for none.
    D3DMESH track;
    CollisionMesh collision;
    D3DMESH sky;
    D3DMESH spare;
};
CLIENT_OFFSET(MapSlot, collision, 576);
CLIENT_OFFSET(MapSlot, sky, 1121132);
CLIENT_SIZE(MapSlot, 1122260);

struct Fog {
    int32_t start;
    int32_t end;
    int32_t red;
    int32_t green;
    int32_t blue;
};

/// The tracks raced last, kept because meshes are slow to load.
struct MapCache {
    MapSlot slots[5];
    bool mustLoad;  ///< The current slot does not hold the current map yet.
    int32_t currentSlot;
    int32_t previousMap;
    bool visited[builtInMapCount];
    Fog fog;
};
CLIENT_OFFSET(MapCache, currentSlot, 5611304);
CLIENT_OFFSET(MapCache, fog, 5611324);
CLIENT_SIZE(MapCache, 5611344);

inline constexpr Global<Ptr32<MapCache>> theMapCache{0x9e90f0};

inline MapSlot& currentMapSlot() {
    return theMapCache->slots[theMapCache->currentSlot];
}

}  // namespace vantorel
