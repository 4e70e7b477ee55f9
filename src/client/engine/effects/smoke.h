#pragma once

#include "client/engine/effects/effect_pool.h"
#include "client/host/calls.h"

namespace vantorel {

struct SmokePuff {
    bool active;
    Vec3 position;
    CLIENT_GAP(16, 20);
    int32_t step;
    uint32_t steppedAt;
    uint32_t value;  ///< The adder's own.
    float swell;
};

/// The bursts of a crash; the faster the player drives, the larger they are.
struct SmokePuffs {
    Ptr32<IDirect3DTexture9> texture;
    CLIENT_GAP(4, 36);
    Ptr32<IDirect3DVertexBuffer9> quad;
    SmokePuff entries[20];
    Vec2 halfSize;
    int32_t stepCount;
    int32_t capacity;
};
CLIENT_SIZE(SmokePuffs, 776);

struct SmokeCloud {
    bool active;
    Vec3 position;
    CLIENT_GAP(16, 20);
    float alpha;
    float age;  ///< In frame steps.
    bool fading;
};

/// Large clouds that hang for some seconds.
struct Smoke {
    static constexpr const char* texturePath = "./Media/Effect/SpaceExplosion.png";
    static constexpr float halfSize = 1000;

    Ptr32<IDirect3DTexture9> texture;
    Ptr32<IDirect3DVertexBuffer9> quad;
    SmokeCloud entries[20];
    int32_t capacity;
};
CLIENT_SIZE(Smoke, 652);

inline constexpr int trailLength = 21;

struct SmokeTrail {
    bool active;
    Vec3 history[trailLength];  ///< Newest first.
    CLIENT_GAP(256, 268);
    Ptr32<const bool> followedAlive;
    Ptr32<const Vec3> followed;
    uint32_t age;  ///< In draws.
};

struct MissileSmoke {
    Ptr32<IDirect3DTexture9> textures[trailLength];
    Ptr32<IDirect3DVertexBuffer9> quad;
    SmokeTrail entries[100];
    int32_t capacity;
};
CLIENT_SIZE(MissileSmoke, 28092);

struct SpeedStreak {
    bool active;
    Vec3 history[trailLength];  ///< Newest first.
    float angles[6];
    CLIENT_GAP(280, 368);
};

/// The swirls behind the player's car. Each racer has three entries and uses the first.
struct PlayerSmoke {
    static constexpr const char* texturePath = "./Media/Effect/smoke.png";
    static constexpr float halfSize = 50;

    Ptr32<IDirect3DTexture9> texture;
    Ptr32<IDirect3DVertexBuffer9> quad;
    SpeedStreak entries[24];
    int32_t capacity;
};
CLIENT_SIZE(PlayerSmoke, 8844);

/// World matrices, written by the racer update.
struct ExhaustPipes {
    Matrix pair[2];
    Matrix single;  ///< For the one kart that has a single pipe.
    CLIENT_GAP(192, 196);
};

/// The flames at the player's exhaust pipes.
struct EngineEffect {
    Ptr32<IDirect3DTexture9> flameTexture;
    Ptr32<IDirect3DTexture9> glowTexture;
    Ptr32<IDirect3DVertexBuffer9> flameQuad;
    Ptr32<IDirect3DVertexBuffer9> glowQuad;
    ExhaustPipes racers[8];
    int32_t count;
};
CLIENT_SIZE(EngineEffect, 1588);

inline constexpr Global<Ptr32<SmokePuffs>> theSmokePuffs{0x9e9150};
inline constexpr Global<Ptr32<Smoke>> theSmoke{0x9e9104};
inline constexpr Global<Ptr32<MissileSmoke>> theMissileSmoke{0x9e913c};
inline constexpr Global<Ptr32<PlayerSmoke>> thePlayerSmoke{0x9e90ac};
inline constexpr Global<Ptr32<EngineEffect>> theEngineEffect{0x9e9124};

void initSmoke(SmokePuffs& pool);
/// At most five a second are taken.
void addSmokePuff(SmokePuffs& pool, Vec3 position, uint32_t value = 0);
void drawPuffs(SmokePuffs& pool);

void addEffectAt(Smoke& pool, Vec3 position);
namespace client {
inline constexpr ClientFunction<0x476170, void(Smoke&, Vec3)> client_476170;
}  // namespace client
void drawPuffs(Smoke& pool);

void initNumbers(MissileSmoke& pool);
/// The trail follows `position` until `alive` is cleared; both must stay where they are.
void addTrail(MissileSmoke& pool, const bool& alive, const Vec3& position);
void drawTrails(MissileSmoke& pool);

void speedStreaks(PlayerSmoke& pool);

void initMarksEngineEffect(EngineEffect& effect);
void drawExhaust(EngineEffect& effect);

}  // namespace vantorel
