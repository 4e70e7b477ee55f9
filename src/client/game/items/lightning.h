#pragma once

// The two weapons that strike from afar: the missile strike, and the lightning that locks weapons.
#include "client/host/image.h"
#include "client/state/graphics.h"

namespace vantorel {

/// A bolt that fades over a racer.
struct HitMark {
    bool active;
    Vec3 position;
    int32_t slot;
    int32_t picture;
    uint32_t addedAt;
    int32_t alpha;
    int32_t value;
};

/// A hit that is still throwing bolts.
struct Strike {
    bool active;
    int32_t frame;
    CLIENT_GAP(8, 20);
    int32_t victim;
    int32_t attacker;
};

struct Lightning {
    Ptr32<IDirect3DTexture9> pictures[6];
    Ptr32<IDirect3DVertexBuffer9> quad;
    HitMark entries[40];
    Strike strikes[10];
    Vec2 halfSize;
    int32_t pictureCount;
    int32_t capacity;
};
CLIENT_OFFSET(Lightning, strikes, 1468);
CLIENT_SIZE(Lightning, 1764);

struct LightningHit {
    Lightning bolts;
    bool weaponsLocked;  ///< The player's; the weapon slots lift the lock.
    uint32_t lockedAt;
};
CLIENT_SIZE(LightningHit, 1772);

inline constexpr Global<Ptr32<Lightning>> theLightning{0x9e90dc};
inline constexpr Global<Ptr32<LightningHit>> theLightningHit{0x9e9180};

void initLightning(Lightning& lightning);
void initLightningHit(LightningHit& lightning);
namespace client {
/// What the start-up's set-up call at 0x402486 reaches.
inline constexpr ClientFunction<0x477810, void(LightningHit&)> initLightning;
}  // namespace client
void resetMarks(Lightning& lightning);

void missileStrike(Lightning& lightning, int32_t attacker, int32_t victim);
void lightningLightningHit(LightningHit& lightning, int32_t attacker, int32_t victim);

void addRacerMark(Lightning& lightning, int32_t slot, int32_t picture, int32_t value);
/// Turns the strikes into bolts, frees those that are over, and draws. Nothing in the race calls it, so
/// the marks never show.
void drawMarks(Lightning& lightning);
/// Once a frame: frees the strikes that are over, as the marks would, and shows nothing. Without it a
/// race's eleventh strike would be paid for and do nothing.
void endStrikes(Lightning& lightning);

void describeLightning(ImageBuilder& image);

}  // namespace vantorel
