#include "client/game/items/bombs.h"

#include "client/engine/assets/textures.h"
#include "client/engine/audio/sound.h"
#include "client/engine/effects/effect_pool.h"
#include "client/engine/render/device_states.h"
#include "client/game/bots/bot_hits.h"
#include "client/game/items/weapons.h"
#include "client/game/items/word_effects.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/state/shell_globals.h"

namespace vantorel {
namespace {

constexpr float reach = 70;
constexpr uint32_t lifetime = 10000;
constexpr float bounceSpeed = 60;
constexpr float flickerScale = 1.2f;

void loadPicture(const char* path, const char* caption, Ptr32<IDirect3DTexture9>& slot) {
    safeRelease(slot);
    if (FAILED(loadTextureFromFileEx(theDevice.get(), path, {.mipLevels = 1}, slot)))
        MessageBoxA(*mainWindow, path, caption);
}

void hitPlayer(int32_t dropper) {
    if (shieldTakesHit(dropper))
        return;
    showWord(app().localSlot, Word::Frozen);
    localRacer().hitPoints -= app().car.damage.bomb;
    reportHit(weaponKind::bomb, dropper);
    knockBack(bounceSpeed);
    playPlainSound("WAV/item-ATfield-crash.wav");
}

bool goesOff(const Bomb& bomb) {
    if (const int32_t bot = bots::touching(bomb.position, reach, bomb.dropper); bot != bots::nobody) {
        bots::itemHit(bot, weaponKind::bomb, bomb.dropper);
        return true;
    }
    if (bomb.friendly || distance(localRacer().position, bomb.position) >= reach)
        return false;
    hitPlayer(bomb.dropper);
    return true;
}

}  // namespace

void initQuad(Hits& bombs) {
    resetPool(bombs);
    bombs.halfSize = {50, 50};
    createRectQuad(bombs.quad, bombs.halfSize);
    loadPicture("./Media/Effect/ATF.png", "UnTeamTexture", bombs.hostileTexture);
    loadPicture("./Media/Effect/ATF_MyTeam.png", "TeamTexture", bombs.friendlyTexture);
}

void addHit(Hits& bombs, int32_t dropper, int32_t target, Vec3 position) {
    Bomb* bomb = takeFreeEntry(bombs);
    if (!bomb)
        return;
    bomb->friendly = isFriendly(dropper);
    bomb->position = position;
    bomb->dropper = dropper;
    bomb->target = target;
    bomb->placedAt = timeGetTime();
    bomb->armed = true;
    bomb->flicker = 0;
    loopSoundAt("WAV/item-ATfield-AT.wav", bomb->position, bomb->active);
}

void drawBombs(Hits& bombs) {
    for (Bomb& bomb : activeEntries(bombs)) {
        bomb.flicker = static_cast<float>(crt::rand() % 100) * 0.02f;
        if (goesOff(bomb) || timeGetTime() - bomb.placedAt > lifetime)
            bomb.active = bomb.armed = false;
    }
    showBombs(bombs);
}

void showBombs(Hits& bombs) {
    const Billboards quads(bombs.quad);
    setRenderStates({{D3DRS_ALPHABLENDENABLE, true}, {D3DRS_ZWRITEENABLE, false}});
    blendByAlpha();
    for (const Bomb& bomb : activeEntries(bombs)) {
        theDevice->SetTexture(0, bomb.friendly ? bombs.friendlyTexture : bombs.hostileTexture);
        quads.draw(bomb.position, bomb.flicker * flickerScale);
        quads.draw(bomb.position);
    }
    endGlow();
}

}  // namespace vantorel
