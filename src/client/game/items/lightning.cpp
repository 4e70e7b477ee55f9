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

/// The bytes that keep a strike's sounds playing: the image holds them at 1 and nothing clears them.
struct StrikeSounds {
    Global<bool> hitOther;
    Global<bool> hitPlayer;
    Global<bool> dodged;
    bool dodgeFollowsPlayer;
};

constexpr StrikeSounds missileStrikeSounds{{0x9e556d}, {0x9e556e}, {0x9e556f}, true};
constexpr StrikeSounds weaponLockSounds{{0x9e5634}, {0x9e5636}, {0x9e5637}, false};
constexpr Global<bool> weaponLockSoundKey{0x9e5635};

constexpr int32_t strikeHeardFrom = 100;
constexpr int32_t strikeHeardTo = 5000;

void playStrike(const bool* alive, const RacerRecord& victim) {
    playSound(*theSound, alive, false, &victim.position, true, strikeHeardFrom, strikeHeardTo,
              StreamKind::Positional, "WAV/item-light-light.wav", SoundClass::Effect);
}

/// Tells the peers and the hit list that the player dodged, and plays the shield's sound.
void dodge(const StrikeSounds& sounds, int32_t attacker) {
    reportHit(weaponKind::shield, attacker);
    showWord(app().localSlot, Word::Dodged);
    playSound(*theSound, sounds.dodged.get(), false, &localRacer().position, sounds.dodgeFollowsPlayer, 0, 0,
              StreamKind::Flat, "WAV/item-shield-shield.wav", SoundClass::Effect);
}

/// Settles a strike as far as both weapons agree. True when it has hit the player.
bool strikeRacer(Lightning& lightning, const StrikeSounds& sounds, int32_t kind, int32_t attacker,
                 int32_t victim) {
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
        dodge(sounds, attacker);
        return false;
    }
    strike->active = true;
    strike->frame = 0;
    strike->victim = victim;
    strike->attacker = attacker;
    showWord(victim, Word::Struck);
    playStrike((onPlayer ? sounds.hitPlayer : sounds.hitOther).get(), racer);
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
    constexpr const char* pictures[] = {
        "./Media/Effect/Lightning/lightning1frame1.PNG", "./Media/Effect/Lightning/lightning1frame2.PNG",
        "./Media/Effect/Lightning/lightning1frame3.PNG", "./Media/Effect/Lightning/lightning2frame1.PNG",
        "./Media/Effect/Lightning/lightning2frame2.PNG", "./Media/Effect/Lightning/lightning2frame3.PNG"};
    static_assert(std::size(pictures) == std::extent_v<decltype(Lightning::pictures)>);
    for (int32_t index = 0; index < lightning.pictureCount; ++index)
        loadTextureFileOrSay(pictures[index], lightning.pictures[index]);
}

void initLightningHit(LightningHit& lightning) {
    lightning.weaponsLocked = false;
    lightning.lockedAt = 0;
    initLightning(lightning.bolts);
}

/// The marks go off with the strikes: left on, the next drawing would show all forty at their old places.
void resetMarks(Lightning& lightning) {
    deactivate<Strike>(lightning.strikes);
    clearFlags(lightning);
}

void missileStrike(Lightning& lightning, int32_t attacker, int32_t victim) {
    if (!strikeRacer(lightning, missileStrikeSounds, weaponKind::strike, attacker, victim))
        return;
    localRacer().hitPoints -= app().car.damage.strike;
    reportHit(weaponKind::strike, attacker);
    // Ends the boost; the weapon lock belongs to the lightning and stays. The strike object has no lock of
    // its own to switch off: it ends where that byte would be, and a write there would land past it.
    theBooster->running = app().boosting = false;
    thePlayerCar->speed = 0;
}

void lightningLightningHit(LightningHit& lightning, int32_t attacker, int32_t victim) {
    if (!strikeRacer(lightning.bolts, weaponLockSounds, weaponKind::weaponLock, attacker, victim))
        return;
    reportHit(weaponKind::weaponLock, attacker);
    thePlayerCar->speed = 0;
    lightning.weaponsLocked = true;
    lightning.lockedAt = timeGetTime();
    playPlainSound("./WAV/item-weapon-lock.wav", weaponLockSoundKey.get());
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

void endStrikes(Lightning& lightning) {
    for (Strike& strike : lightning.strikes)
        if (strike.active)
            strike.active = ++strike.frame < strikeFrames;
}

void describeLightning(ImageBuilder& image) {
    for (const StrikeSounds& sounds : {missileStrikeSounds, weaponLockSounds})
        for (const Global<bool> alive : {sounds.hitOther, sounds.hitPlayer, sounds.dodged})
            image.set(alive, true);
    image.set(weaponLockSoundKey, true);
}

}  // namespace vantorel
