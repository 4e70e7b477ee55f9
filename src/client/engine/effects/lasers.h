#pragma once

#include "client/engine/effects/effect_pool.h"
#include "client/host/calls.h"

#include <array>

namespace vantorel {

/// Two crossed quads along a line, as a list of four triangles.
using BeamVertices = std::array<QuadVertex, 12>;

struct LaserShot {
    bool active;
    int32_t shooter;
    Vec3 origin;
    Vec3 tail;
    Vec3 head;
    Vec3 direction;
    BeamVertices vertices;
    float age;    ///< In frame steps.
    float range;  ///< From the origin to the track.
    float rangeLeft;
};

/// The blaster's straight shots.
struct BulletLaser {
    Ptr32<IDirect3DTexture9> texture;
    int32_t capacity;
    LaserShot entries[1000];
    float halfWidth;
    Ptr32<IDirect3DTexture9> ballTexture;
    Ptr32<IDirect3DVertexBuffer9> ballQuad;
    CLIENT_GAP(308020, 308024);
};
CLIENT_SIZE(BulletLaser, 308024);

/// Any other kind is drawn like the beam before it.
enum class BeamKind : uint32_t { Red, Normal };

struct Beam {
    bool active;
    Vec3 from;
    Vec3 to;
    int32_t alpha;
    BeamVertices vertices;
    float age;  ///< In draws.
    BeamKind kind;
};

/// Fading lines: tail lights and the trails of thrown shots.
struct LineLaser {
    Ptr32<IDirect3DTexture9> normalTexture;
    Ptr32<IDirect3DTexture9> redTexture;
    CLIENT_GAP(8, 12);
    int32_t capacity;
    Beam entries[3000];
    float halfWidth;
    int32_t activeCount;
};
CLIENT_SIZE(LineLaser, 840024);

struct HomingShot {
    bool active;
    Vec3 previous;
    Vec3 position;
    CLIENT_GAP(28, 52);
    Vec3 direction;
    Vec3 liftDirection;
    float lift;
    Ptr32<const Vec3> target;
};

/// Shots that arc towards a target and leave beams behind.
struct CurveLaser {
    HomingShot entries[100];
    int32_t capacity;
    float speed;
    bool announceMiss;  ///< When a shot arrives.
};
CLIENT_SIZE(CurveLaser, 8412);

inline constexpr Global<Ptr32<BulletLaser>> theBulletLaser{0x9e90c0};
inline constexpr Global<Ptr32<LineLaser>> theLineLaser{0x9e90f4};
inline constexpr Global<Ptr32<CurveLaser>> theCurveLaser{0x9e9178};

void initTrails(BulletLaser& pool);
void laserShot(BulletLaser& pool, Vec3 from, Vec3 towards, int32_t shooter);
/// Two crossed quads from one point to another, `halfWidth` to each side.
BeamVertices beamBetween(Vec3 from, Vec3 to, float halfWidth);
/// Moves and draws the shots, and lets them hit racers.
void laserShots(BulletLaser& pool);

void initLineLaser(LineLaser& pool);
void addBeam(LineLaser& pool, Vec3 from, Vec3 to, BeamKind kind);
/// Draws and ages the beams.
void drawSkidMarks(LineLaser& pool);

void initListCurveLaser(CurveLaser& pool);
/// The target must outlive the shot. One that has no ground under it is moved to just below the start.
void addShot(CurveLaser& pool, Vec3 from, Vec3& target);
/// Moves the homing shots.
void updateSparks(CurveLaser& pool);

struct GameClient;
struct WordEffects;

inline constexpr Global<Ptr32<WordEffects>> theWordEffects{0x9e917c};

namespace client {
inline constexpr ClientFunction<0x525dd0, void(GameClient&, int32_t kind, int32_t attacker, int32_t victim)>
    sendCrashReport;
inline constexpr ClientFunction<0x479230,
                                void(WordEffects&, const Vec3* position, int32_t value, int32_t kind)>
    addEffect;
}  // namespace client

}  // namespace vantorel
