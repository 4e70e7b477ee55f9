/*
 * Shows short words as camera-facing pictures over racers or points, then fades them out. Words
 * are taken from a fixed pool, and an entry keeps either a pointer to a moving position or a copy
 * of a fixed one. Drawing also advances each word's age, so the draw belongs in the frame exactly
 * once; a second call would make the words fade early.
 */
#include "client/game/items/word_effects.h"

#include "client/engine/effects/effect_pool.h"
#include "client/engine/render/device_states.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

constexpr int32_t wordCount = 9;
constexpr int32_t koreanWordCount = 7;
constexpr float opaqueAge = 10;
constexpr float fadeStep = 16;
constexpr float quarterTurn = 1.5707964f;

Vec3 placeOf(const WordEffect& effect) {
    const Vec3 anchor = effect.follows ? *effect.followed : effect.position;
    if (effect.word != Word::Missed)
        return anchor + Vec3{0, 100, 0};
    const Vec3 heading = localRacer().axes.look;
    // The heading's height is ignored, so on a slope the word still floats 70 above its anchor,
    // moved along the player's heading.
    return anchor + Vec3{100 * heading.x, 70, 100 * heading.z};
}

void age(WordEffect& effect) {
    const bool lingers = effect.word == Word::Missed || effect.word == Word::Dodged;
    // Halving the ageing delays the fade but does not slow it. At a frame step of 1 a normal word
    // starts to fade on frame 11 and ends on frame 26; a lingering one starts on frame 21 and ends
    // on frame 36.
    effect.age += app().frameStep * (lingers ? 0.5f : 1);
    if (effect.age > opaqueAge)
        effect.alpha -= fadeStep * app().frameStep;
    // Alpha is put back to 0 because the draw that follows converts it to an unsigned number,
    // which a negative value would not survive.
    if (effect.alpha < 0)
        effect.active = false, effect.alpha = 0;
}

}  // namespace

Matrix facingTheCamera() {
    // Turned towards where the camera is headed, not where the eased view is this frame.
    const CameraView& camera = app().camera;
    const float dx = camera.lookAt.x - camera.eye.x, dz = camera.lookAt.z - camera.eye.z;
    const float turn = std::atan(dz / dx);
    // The arctangent covers only half a circle, so the sign of `dx` picks the half. With `dx` 1
    // and `dz` 0 the result is a quarter turn, with `dx` -1 it is minus a quarter turn.
    return rotationY(dx > 0 ? quarterTurn - turn : -turn - quarterTurn);
}

void initWordEffects(WordEffects& words) {
    resetPool(words);
    words.halfSize = {50, 25};
    createRectQuad(words.quad, words.halfSize);
    const Language language = app().language;
    const char letter = languageLetter(language);
    if (letter == '\0')
        return;
    for (int32_t word = 1; word <= (language == Language::Korean ? koreanWordCount : wordCount); ++word)
        loadEffectTexture(format("./Media/Effect/WordEffect/[%c]M%02d.png", letter, word).c_str(),
                          words.pictures[word]);
}

void addEffect(WordEffects& words, const Vec3* position, int32_t follow, int32_t word) {
    WordEffect* effect = takeFreeEntry(words);
    // With the pool full the new word is dropped and those on show stay.
    if (!effect)
        return;
    effect->follows = follow == 1;
    effect->followed = effect->follows ? position : nullptr;
    effect->position = *position;
    effect->age = 0;
    effect->alpha = 255;
    effect->word = static_cast<Word>(word);
}

void showWord(int32_t slot, Word word) {
    addEffect(*theWordEffects, &racerAt(slot).position, 1, static_cast<int32_t>(word));
}

void drawWordEffects(WordEffects& words) {
    IDirect3DDevice9& device = *theDevice;
    device.SetFVF(QuadVertex::format);
    device.SetStreamSource(0, words.quad, 0, sizeof(QuadVertex));
    setRenderStates(
        {{D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_ALPHABLENDENABLE, true}, {D3DRS_ZENABLE, false}});
    setColourStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
    beginFading();
    // One that has just faded out is drawn once more, wholly transparent.
    for (WordEffect& effect : activeEntries(words)) {
        device.SetTexture(0, words.pictures[static_cast<int32_t>(effect.word)]);
        age(effect);
        Matrix world = facingTheCamera();
        world.setPosition(placeOf(effect));
        device.SetTransform(D3DTS_WORLD, world);
        device.SetRenderState(D3DRS_TEXTUREFACTOR, static_cast<uint32_t>(effect.alpha) << 24);
        device.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    }
    setRenderStates({{D3DRS_ZENABLE, true},
                     {D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                     {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}});
    setAlphaStage(0, D3DTOP_DISABLE);
    resetWorldTransform();
}

}  // namespace vantorel
