#include "client/game/items/lightning.h"

#include "client/engine/animation/animation_state.h"
#include "client/engine/audio/sound.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/render/device_states.h"
#include "client/game/bots/bot_hits.h"
#include "client/game/items/weapons.h"
#include "client/game/items/word_effects.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

constexpr int32_t strikeFrames = 30;
constexpr int32_t fadeStep = 4;

struct Bolt {
    int32_t frame;  ///< Of the strike.
    int32_t picture;
    int32_t value;
};

constexpr Bolt boltsOfAStrike[] = {{0, 0, 50},  {4, 1, 50},  {9, 2, 4},  {9, 2, 4}, {14, 2, 50},
                                   {19, 3, 50}, {24, 4, 50}, {29, 5, 2}, {29, 5, 4}};

/// Settles a strike as far as both weapons agree. True when it has hit the player.
bool strikeRacer(Lightning& lightning, int32_t kind, int32_t attacker, int32_t victim) {
    const bool dodged = rollPercent(app().car.strikeDodgeChance);
    Strike* strike = firstInactive<Strike>(lightning.strikes);
    if (!strike)
        return false;
    bots::itemHit(victim, kind, attacker);

    RacerRecord& racer = racerAt(victim);
    const bool onPlayer = victim == app().localSlot;
    if (onPlayer && shieldTakesHit(attacker))
        return false;
    if (!onPlayer && (racer.shielded || dodged)) {
        showWord(victim, racer.shielded ? Word::Blocked : Word::Dodged);
        return false;
    }

    addShot(*theCurveLaser, racerAt(attacker).position, racer.position);
    if (dodged) {
        dodgeAttack(attacker);
        return false;
    }
    strike->active = true;
    strike->frame = 0;
    strike->victim = victim;
    strike->attacker = attacker;
    showWord(victim, Word::Struck);
    playSoundAt("WAV/item-light-light.wav", racer.position, true);
    return onPlayer;
}

void throwBolts(Lightning& lightning, Strike& strike) {
    for (const Bolt& bolt : boltsOfAStrike)
        if (bolt.frame == strike.frame)
            addRacerMark(lightning, strike.victim, bolt.picture, bolt.value);
    strike.active = ++strike.frame < strikeFrames;
}

}  // namespace

void initLightning(Lightning& lightning) {
    resetPool(lightning);
    resetMarks(lightning);
    lightning.halfSize = {100, 400};
    lightning.pictureCount = static_cast<int32_t>(std::size(lightning.pictures));
    createRectQuad(lightning.quad, lightning.halfSize);
    for (int32_t index = 0; index < lightning.pictureCount; ++index)
        loadTextureFileOrSay(
            format("./Media/Effect/Lightning/lightning%dframe%d.PNG", index / 3 + 1, index % 3 + 1).c_str(),
            lightning.pictures[index]);
}

void initLightningHit(LightningHit& lightning) {
    initLightning(lightning.bolts);
    lightning.weaponsLocked = false;
    lightning.lockedAt = 0;
}

/// The marks go off with the strikes: left on, the next drawing would show all forty at their old places.
void resetMarks(Lightning& lightning) {
    deactivate<Strike>(lightning.strikes);
    clearFlags(lightning);
}

void missileStrike(Lightning& lightning, int32_t attacker, int32_t victim) {
    if (!strikeRacer(lightning, weaponKind::strike, attacker, victim))
        return;
    localRacer().hitPoints -= app().car.damage.strike;
    reportHit(weaponKind::strike, attacker);
    // Ends the boost; the weapon lock belongs to the lightning and stays.
    theBooster->running = app().boosting = false;
    thePlayerCar->speed = 0;
}

void lightningLightningHit(LightningHit& lightning, int32_t attacker, int32_t victim) {
    if (!strikeRacer(lightning.bolts, weaponKind::weaponLock, attacker, victim))
        return;
    reportHit(weaponKind::weaponLock, attacker);
    thePlayerCar->speed = 0;
    lightning.weaponsLocked = true;
    lightning.lockedAt = timeGetTime();
    playPlainSound("./WAV/item-weapon-lock.wav");
}

void addRacerMark(Lightning& lightning, int32_t slot, int32_t picture, int32_t value) {
    HitMark* mark = takeFreeEntry(lightning);
    if (!mark)
        return;
    *mark = {true, racerAt(slot).position, slot, picture, timeGetTime(), 255, value};
    if (app().avatarsOn)
        setModelAnimation(*theCharacterModels, slot, markedAnimation);
}

void drawMarks(Lightning& lightning) {
    for (Strike& strike : lightning.strikes)
        if (strike.active)
            throwBolts(lightning, strike);

    const UprightPictures bolts(lightning.quad);
    beginGlow();
    for (HitMark& mark : activeEntries(lightning)) {
        mark.position = racerAt(mark.slot).position + Vec3{0, lightning.halfSize.y / 2, 0};
        bolts.draw(lightning.pictures[mark.picture], mark.position, mark.alpha);
        mark.alpha -= fadeStep;
        mark.active = mark.alpha >= 0;
    }
}

}  // namespace vantorel
