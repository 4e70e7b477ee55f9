#pragma once

#include "client/state/d3d_mesh.h"
#include "client/state/racers.h"

namespace vantorel {

/// The flame around a boosting car.
struct BoostFlash {
    struct Animation {
        CLIENT_GAP(0, 4);
        int32_t picture;
        uint32_t steppedAt;
    };

    Ptr32<IDirect3DTexture9> pictures[11];
    Animation racers[racerSlotCount];
    EffectMesh mesh;
    int32_t pictureCount;
    CLIENT_GAP(708, 712);
};
CLIENT_OFFSET(BoostFlash, mesh, 140);
CLIENT_SIZE(BoostFlash, 712);

inline constexpr Global<Ptr32<BoostFlash>> theBoostFlash{0x9e9130};

/// Loads the flame's mesh and its numbered pictures.
void loadDigits(BoostFlash& flash);
/// Once a race frame; only the player's own boost shows.
void drawBoostFlash(BoostFlash& flash);

}  // namespace vantorel
