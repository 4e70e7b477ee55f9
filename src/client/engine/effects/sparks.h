#pragma once

#include "client/engine/effects/effect_pool.h"
#include "client/state/d3d_mesh.h"

namespace vantorel {

struct FlyingSpark {
    bool active;
    Vec3 position;
    Vec3 velocity;  ///< Per draw.
    float age;      ///< In frame steps.
    int32_t blink;
    D3DCOLORVALUE colour;
};

/// Twinkling particles thrown off a racer.
struct Flash {
    static constexpr const char* texturePath = "./Media/Effect/flash.png";
    static constexpr float halfSize = 2;

    Ptr32<IDirect3DTexture9> texture;
    Ptr32<IDirect3DVertexBuffer9> quad;
    FlyingSpark entries[1000];
    int32_t capacity;
};
CLIENT_SIZE(Flash, 52012);

struct SkidFlash {
    bool active;
    Matrix world;
    CLIENT_GAP(68, 72);
    uint32_t addedAt;
    CLIENT_GAP(76, 80);
};

/// Short flashes along the path of the player's drifting car.
struct Sparks {
    D3DMESH mesh;
    int32_t capacity;
    SkidFlash entries[200];
    bool addedSinceDraw;
};
CLIENT_SIZE(Sparks, 16572);

inline constexpr Global<Ptr32<Flash>> theFlash{0x9e9108};
inline constexpr Global<Ptr32<Sparks>> theSparks{0x9e90fc};

void addSparks(Flash& pool, int32_t racer);
void drawSparks(Flash& pool);

void initPool(Sparks& pool);
void addSpark(Sparks& pool);
void drawFlashes(Sparks& pool);

}  // namespace vantorel
