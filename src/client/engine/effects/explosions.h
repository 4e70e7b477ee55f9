#pragma once

// Flip-book effects: each plays its frames once, at a point.

#include "client/engine/effects/effect_pool.h"
#include "client/engine/render/device_states.h"
#include "client/host/calls.h"

namespace vantorel {

struct SpriteAnimation {
    bool active;
    Vec3 position;
    CLIENT_GAP(16, 20);
    int32_t frame;
    uint32_t steppedAt;
};

template <int Frames, int Count>
struct SpriteAnimationPool {
    Ptr32<IDirect3DTexture9> textures[Frames];
    Ptr32<IDirect3DVertexBuffer9> quad;
    SpriteAnimation entries[Count];
    Vec2 halfSize;
    int32_t frameCount;
    int32_t capacity;
};

template <int Frames, int Count>
void initFlipBook(SpriteAnimationPool<Frames, Count>& pool, float halfSize, const char* pattern) {
    pool.halfSize = {halfSize, halfSize};
    pool.frameCount = Frames;
    std::ranges::for_each(pool.textures, clearObjectSlot<IDirect3DTexture9>);
    resetPool(pool);
    clearObjectSlot(pool.quad);
    createRectQuad(pool.quad, pool.halfSize);
    loadEffectFrames(pattern, pool.textures);
}

/// Puts a free entry at `position` on its first frame. Null when the pool is full.
template <int Frames, int Count>
SpriteAnimation* startFlipBook(SpriteAnimationPool<Frames, Count>& pool, Vec3 position) {
    SpriteAnimation* animation = takeFreeEntry(pool);
    if (animation) {
        animation->position = position;
        animation->frame = 0;
    }
    return animation;
}

/// The shock wave's variant also sets the source blend back to the source alpha.
enum class FlipBookEnd { keepSourceBlend, sourceAlpha };

template <EffectPool Pool>
void drawFlipBook(Pool& pool, uint32_t frameMilliseconds, FlipBookEnd end = FlipBookEnd::keepSourceBlend) {
    const Billboards quads(pool.quad);
    beginGlow();
    for (SpriteAnimation& animation : activeEntries(pool)) {
        theDevice->SetTexture(0, pool.textures[animation.frame]);
        quads.draw(animation.position);
        if (takeStep(animation.steppedAt, frameMilliseconds))
            animation.active = ++animation.frame < pool.frameCount;
    }
    setRenderStates({{D3DRS_ZWRITEENABLE, true},
                     {D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    if (end == FlipBookEnd::sourceAlpha)
        theDevice->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    resetWorldTransform();
}

using Explosion = SpriteAnimationPool<27, 100>;
using ShockWave = SpriteAnimationPool<6, 30>;
CLIENT_SIZE(Explosion, 2928);
CLIENT_SIZE(ShockWave, 884);

inline constexpr Global<Ptr32<Explosion>> theExplosion{0x9e9100};
inline constexpr Global<Ptr32<ShockWave>> theShockWave{0x9e9148};

void initEffect(Explosion& pool);
/// An explosion with its sound.
void playEffectAt(Explosion& pool, Vec3 position);
void drawEffect(Explosion& pool);

void initShards(ShockWave& pool);
/// Adds a shock wave at a point; nothing when the pool is full.
void addShockWave(ShockWave& pool, Vec3 position);
namespace client {
inline constexpr ClientFunction<0x473df0, void(ShockWave&, Vec3 position)> client_473df0;
}  // namespace client
void drawEffect(ShockWave& pool);

}  // namespace vantorel
