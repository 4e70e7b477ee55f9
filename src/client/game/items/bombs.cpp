/*
 * Keeps a fixed pool of dropped bombs, draws them and lets them hit racers. addHit fills a free
 * entry and arms it; from then on drawBombs does all the work, testing bots and then the player
 * while it draws, and retiring entries by age. Going off clears both active and armed, so a bomb
 * hits one racer at most. initQuad has to run first, because it resets the pool and makes the quad
 * and textures that drawing uses.
 */
#include "client/game/items/bombs.h"

#include "client/engine/assets/textures.h"
#include "client/engine/audio/sound.h"
#include "client/engine/effects/effect_pool.h"
#include "client/engine/render/device_states.h"
#include "client/game/bots/bot_hits.h"
#include "client/game/items/weapons.h"
#include "client/game/items/word_effects.h"
#include "client/game/track/sound_keys.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/state/shell_globals.h"

namespace vantorel {
namespace {

// Measured from the bomb's centre, for bots and the player alike.
constexpr float reach = 70;
// Milliseconds of timeGetTime.
constexpr uint32_t lifetime = 10000;
constexpr float bounceSpeed = 60;
/// The flicker's quad is drawn this much larger than the still one.
constexpr float flickerScale = 3.0f * 0.4f;

// A failed load shows a box with the path and then carries on; the caller is not told.
void loadPicture(const char* path, const char* caption, Ptr32<IDirect3DTexture9>& slot) {
    if (FAILED(loadTextureFromFileEx(theDevice.get(), path, {.mipLevels = 1}, slot)))
        MessageBoxA(*mainWindow, path, caption);
}

// The shield is asked first: if it takes the hit, there is no word, damage, report or knock back.
void hitPlayer(int32_t dropper) {
    if (shieldTakesHit(dropper))
        return;
    showWord(app().localSlot, Word::Frozen);
    localRacer().hitPoints -= app().car.damage.bomb;
    reportHit(weaponKind::bomb, dropper);
    knockBack(bounceSpeed);
    playPlainSound("WAV/item-ATfield-crash.wav", bombCrashSoundKey.get());
}

/// A team mate of the dropper passes safely.
bool goesOffOnBot(Bomb& bomb) {
    const int32_t bot = bots::touching(bomb.position, reach, bomb.dropper);
    if (bot == bots::nobody || inSameTeam(bot, bomb.dropper))
        return false;
    // Disarming here keeps goOffOnPlayer from using the same bomb later in the pass.
    bomb.active = bomb.armed = false;
    bots::itemHit(bot, weaponKind::bomb, bomb.dropper);
    return true;
}

// The dropper and the dropper's friends pass through unharmed, and the bomb stays armed for the
// next racer.
void goOffOnPlayer(Bomb& bomb) {
    if (!bomb.armed || bomb.dropper == app().localSlot || bomb.friendly ||
        distance(localRacer().position, bomb.position) >= reach)
        return;
    bomb.active = bomb.armed = false;
    hitPlayer(bomb.dropper);
}

}  // namespace

void initQuad(Hits& bombs) {
    resetPool(bombs);
    bombs.halfSize = {50, 50};
    createRectQuad(bombs.quad, bombs.halfSize);
    loadPicture("./Media/Effect/ATF.png", "UnTeamTexture", bombs.hostileTexture);
    loadPicture("./Media/Effect/ATF_MyTeam.png", "TeamTexture", bombs.friendlyTexture);
}

// With all entries in use the new bomb is silently lost; older ones are not pushed out.
void addHit(Hits& bombs, int32_t dropper, int32_t target, Vec3 position) {
    Bomb* bomb = takeFreeEntry(bombs);
    if (!bomb)
        return;
    // Settled once, at the drop. It picks the texture and decides whether the local player is
    // spared.
    bomb->friendly = isFriendly(dropper);
    bomb->position = position;
    bomb->dropper = dropper;
    bomb->target = target;
    bomb->cleared = 0;
    bomb->flicker = 0;
    bomb->placedAt = timeGetTime();
    bomb->armed = true;
    loopSoundAt("WAV/item-ATfield-AT.wav", bomb->position, bomb->active);
}

void drawBombs(Hits& bombs) {
    const Billboards quads(bombs.quad);
    setRenderStates({{D3DRS_ALPHABLENDENABLE, true}, {D3DRS_ZWRITEENABLE, false}});
    for (Bomb& bomb : activeEntries(bombs)) {
        theDevice->SetTexture(0, bomb.friendly ? bombs.friendlyTexture : bombs.hostileTexture);
        // Yields 0 to 1.98 in steps of 0.02, so the quad is drawn at up to about 2.38 times its
        // size, and at a roll of 0 it shrinks to nothing for that frame.
        bomb.flicker = static_cast<float>(crt::rand() % 100) * 0.02f;
        quads.draw(bomb.position, bomb.flicker * flickerScale);
        if (bomb.armed && goesOffOnBot(bomb))
            continue;
        goOffOnPlayer(bomb);
    }

    // The still quads keep the texture of the last flickering one.
    setRenderStates({{D3DRS_ZWRITEENABLE, true}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    // Bombs that went off in the first loop are no longer active and get no still quad. Ageing
    // happens here, after the hit tests, so a bomb can still hit in the frame in which it expires.
    // The unsigned subtraction stays right when the clock wraps.
    for (Bomb& bomb : activeEntries(bombs)) {
        quads.draw(bomb.position);
        if (timeGetTime() - bomb.placedAt > lifetime)
            bomb.active = false;
    }
    theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    resetWorldTransform();
}

}  // namespace vantorel
