#pragma once

// Snow, blob shadows, track lights and ring markers.

#include "client/engine/effects/effect_pool.h"

#include <array>

namespace vantorel {

struct SnowFlake {
    bool active;
    Vec3 position;
    Vec3 velocity;  ///< Per draw.
    uint32_t age;   ///< In draws.
    CLIENT_GAP(32, 36);
};

struct Snow {
    static constexpr const char* texturePath = "./Media/Effect/Snow.png";
    static constexpr float halfSize = 2.5f;

    Ptr32<IDirect3DTexture9> texture;
    Ptr32<IDirect3DVertexBuffer9> quad;
    int32_t alpha;
    SnowFlake entries[200];
    int32_t capacity;
};
CLIENT_SIZE(Snow, 7216);

struct BlobShadow {
    bool active;
    CLIENT_GAP(1, 12);
    std::array<QuadVertex, 6> vertices;
    Matrix orientation;  ///< The racer update writes this and the height.
    float height;
};

/// One for each racer.
struct Shadows {
    Ptr32<IDirect3DTexture9> texture;
    int32_t capacity;
    BlobShadow entries[8];
    float halfSize;
};
CLIENT_SIZE(Shadows, 1612);

struct LightGlow {
    bool active;
    Vec3 position;
    CLIENT_GAP(16, 20);
};

struct Lights {
    Ptr32<IDirect3DTexture9> texture;
    CLIENT_GAP(4, 8);
    Ptr32<IDirect3DVertexBuffer9> quad;
    LightGlow entries[100];
    Vec2 halfSize;
    int32_t capacity;
};
CLIENT_SIZE(Lights, 2024);

struct RingMarker {
    bool active;
    Ptr32<const Vec3> followed;
    Vec3 position;
    float age;  ///< In frame steps.
    float alpha;
    float scale;
    CLIENT_GAP(32, 36);
    bool attached;
};

/// Rings that grow and fade.
struct Marks {
    Ptr32<IDirect3DTexture9> texture;
    Ptr32<IDirect3DTexture9> attachedTexture;
    Ptr32<IDirect3DVertexBuffer9> quad;
    RingMarker entries[30];
    Vec2 halfSize;
    int32_t capacity;
};
CLIENT_SIZE(Marks, 1224);

inline constexpr Global<Ptr32<Snow>> theSnow{0x9e9140};
inline constexpr Global<Ptr32<Shadows>> theShadows{0x9e9078};
inline constexpr Global<Ptr32<Lights>> theLights{0x9e90b4};
inline constexpr Global<Ptr32<Marks>> theMarks{0x9e90c4};

/// Adds a flake within `radius` of `centre`, then moves and draws them all.
void drawFlakes(Snow& pool, Vec3 centre, int32_t radius);

void initShadows(Shadows& pool);
void drawShadows(Shadows& pool);

void initLights(Lights& pool);
/// Adds a light, which stays until the pool is initialised again.
void client_43d620(Lights& pool, Vec3 position);
void drawLights(Lights& pool);

/// Sets up the markers' pool, its quad and its two textures.
void client_43fa50(Marks& pool);
/// An attached marker follows `position`, which must then outlive it.
void addMarker(Marks& pool, const Vec3& position, bool attached);
/// Grows, fades and draws the markers.
void drawSmokeQuads(Marks& pool);

}  // namespace vantorel
