/*
 * Sets up, starts and draws two flip books, which differ in size, frame time, sound and the blend
 * state they leave behind. Each one's init must run before it is started or drawn.
 */
#include "client/engine/effects/explosions.h"

#include "client/engine/audio/sound.h"
#include "client/engine/render/device_states.h"

namespace vantorel {

void initEffect(Explosion& pool) {
    initFlipBook(pool, 200, "./Media/Effect/Explosion/Exp_%d.png");
}

void playEffectAt(Explosion& pool, Vec3 position) {
    if (SpriteAnimation* explosion = startFlipBook(pool, position)) {
        // A zero stamp normally lies far more than 25 ms back, so the first frame gives way after
        // one draw.
        explosion->steppedAt = 0;
        playSound(*theSound, nullptr, false, &explosion->position, false, 100, 5000, StreamKind::Positional,
                  "MiniGame/Explosion.wav", SoundClass::Effect);
    }
}

void drawEffect(Explosion& pool) {
    drawFlipBook(pool, 25, FlipBookEnd::keepSourceBlend);
}

void initShards(ShockWave& pool) {
    initFlipBook(pool, 40, "./Media/Effect/ShockWave/energydis%d.png");
}

void addShockWave(ShockWave& pool, Vec3 position) {
    startFlipBook(pool, position);
}

void drawEffect(ShockWave& pool) {
    drawFlipBook(pool, 50, FlipBookEnd::sourceAlpha);
}

}  // namespace vantorel
