#pragma once

#include "client/game/track/object_pools.h"

namespace vantorel {

/// A mission object.
struct Mobile {
    TrackObjectRecord object;
    int32_t meshNumber;
};

struct Mobiles {
    D3DMESH meshes[10];
    Mobile records[200];
    int32_t count;
    bool editorOn;

    std::span<Mobile> rows() { return firstEntries(records, count); }
};
CLIENT_OFFSET(Mobiles, editorOn, 16844);

inline constexpr Global<Ptr32<Mobiles>> theMobiles{0x9e90f8};

Mobiles& constructMobiles(Mobiles& mobiles);
void destroyMobiles(Mobiles& mobiles);
void loadEffectsMobiles(Mobiles& mobiles);
/// Also releases the models.
void resetMobiles(Mobiles& mobiles);
void resetRows(Mobiles& mobiles);
void addMobile(Mobiles& mobiles, Vec3 point, Vec3 normal);
/// Once a frame: draws the mobiles and lets the player collect them for the mission.
void missionObjects(Mobiles& mobiles);

// The mobile editor.
void placeMobile(Mobiles& mobiles, Vec3 point, Vec3 direction);
void dropLastMobile(Mobiles& mobiles);
void dropNearestMobiles(Mobiles& mobiles);
void lowerNearest(Mobiles& mobiles);
void dumpEffects(Mobiles& mobiles);

}  // namespace vantorel
