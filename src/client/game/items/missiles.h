#pragma once

#include "client/host/image.h"
#include "client/state/d3d_mesh.h"

namespace vantorel {

struct Missile {
    bool active;
    Vec3 position;
    Vec3 previousPosition;
    int32_t target;  ///< A racer slot.
    int32_t shooter;
    float age;    ///< In frame steps.
    float climb;  ///< Units per frame step.
    bool flareShown;
};
CLIENT_SIZE(Missile, 48);

struct Missiles {
    D3DMESH model;
    Ptr32<IDirect3DTexture9> flareTexture;
    Ptr32<IDirect3DVertexBuffer9> flareQuad;
    int32_t count;
    Missile entries[100];
    float flareHalfSize;
    float speed;  ///< Units per frame step.
};
CLIENT_OFFSET(Missiles, entries, 576);
CLIENT_SIZE(Missiles, 5384);

inline constexpr Global<Ptr32<Missiles>> theMissiles{0x9e9098};
/// A missile flies at the player in this frame.
inline constexpr Global<bool> playerTargeted{0x9e9938};
/// Set while none does.
inline constexpr Global<bool> missileWarningArmed{0x9e5659};

void initItems(Missiles& missiles);
void clearMissiles(Missiles& missiles);
/// Answers the new entry, or -1 when all are in flight.
int32_t addMarkMissile(Missiles& missiles, int32_t shooter, int32_t target);
/// The same with a smoke trail.
void launchMissile(int32_t shooter, int32_t target);

/// Once a frame: flies and draws the missiles, and updates the App's missile warning.
void guidedMissiles(Missiles& missiles);
/// Only draws the missiles' bodies.
void drawMissionObjects(Missiles& missiles);

void describeMissiles(ImageBuilder& image);

}  // namespace vantorel
