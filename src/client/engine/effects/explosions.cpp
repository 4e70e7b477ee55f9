#include "client/engine/effects/explosions.h"

#include "client/engine/audio/sound.h"
#include "client/engine/render/device_states.h"

namespace vantorel {
namespace {

template <int Frames, int Count>
void initFlipBook(SpriteAnimationPool<Frames, Count>& pool, float halfSize, const char* pattern) {
    resetPool(pool);
    pool.halfSize = {halfSize, halfSize};
    pool.frameCount = Frames;
    createQuad(pool.quad, pool.halfSize);
    loadEffectFrames(pattern, pool.textures);
}

template <EffectPool Pool>
void drawFlipBook(Pool& pool, uint32_t frameMilliseconds) {
    const Billboards quads(pool.quad);
    beginGlow();
    for (SpriteAnimation& animation : activeEntries(pool)) {
        theDevice->SetTexture(0, pool.textures[animation.frame]);
        quads.draw(animation.position);
        if (takeStep(animation.steppedAt, frameMilliseconds))
            animation.active = ++animation.frame < pool.frameCount;
    }
    endGlow();
}

}  // namespace

void initEffect(Explosion& pool) {
    initFlipBook(pool, 200, "./Media/Effect/Explosion/Exp_%d.png");
}

void playEffectAt(Explosion& pool, Vec3 position) {
    if (SpriteAnimation* explosion = takeFreeEntry(pool)) {
        explosion->position = position;
        explosion->frame = 0;
        explosion->steppedAt = 0;
        playSound(*theSound, nullptr, false, &explosion->position, false, 100, 5000, StreamKind::Positional, "MiniGame/Explosion.wav", SoundClass::Effect);
    }
}

void drawEffect(Explosion& pool) {
    drawFlipBook(pool, 25);
}

void initShards(ShockWave& pool) {
    initFlipBook(pool, 40, "./Media/Effect/ShockWave/energydis%d.png");
}

void addShockWave(ShockWave& pool, Vec3 position) {
    if (SpriteAnimation* wave = takeFreeEntry(pool)) {
        wave->position = position;
        wave->frame = 0;
    }
}

void drawEffect(ShockWave& pool) {
    drawFlipBook(pool, 50);
    blendByAlpha();
}

}  // namespace vantorel
