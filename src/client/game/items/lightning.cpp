/*
 * Hits a racer at once from any distance, either taking hit points or locking weapons. Both
 * attacks begin in startStrike, which rolls the dodge and picks a slot. They then split on the
 * victim: for the local player the shield, dodge and damage are settled here, while for another
 * racer the result is only shown. A landed strike holds its slot for 30 frame counts. drawMarks
 * and endStrikes both advance that count, so a frame should run one of them and not both.
 * initLightning has to come first, since it clears the slots.
 */
#include "client/game/items/lightning.h"

#include "client/engine/animation/animation_state.h"
#include "client/engine/audio/sound.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/effects/effect_pool.h"
#include "client/engine/render/device_states.h"
#include "client/game/bots/bot_hits.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/weapons.h"
#include "client/game/items/word_effects.h"
#include "client/game/online/peer_signals.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

constexpr int32_t strikeFrames = 30;
// A mark starts at 255 and is drawn at 255, 251 and so on down to 3, which makes 64 drawings.
constexpr int32_t fadeStep = 4;

struct Bolt {
    int32_t frame;  ///< Of the strike.
    int32_t picture;
    int32_t value;
};

// A strike throws nine marks in its life, two of them together on frame 9 and two on frame 29. A
// frame must stay below strikeFrames or its bolt is never thrown, and a picture must stay below 6,
// the size of Lightning::pictures.
constexpr Bolt boltsOfAStrike[] = {{0, 0, 50},  {4, 1, 50},  {9, 2, 4},  {9, 2, 4}, {14, 2, 50},
                                   {19, 3, 50}, {24, 4, 50}, {29, 5, 2}, {29, 5, 4}};

/// The bytes that keep a strike's sounds playing: the image holds them at 1 and nothing clears them.
struct StrikeSounds {
    Global<bool> hitOther;
    Global<bool> hitPlayer;
    Global<bool> dodged;
};

constexpr StrikeSounds missileStrikeSounds{{0x9e556d}, {0x9e556e}, {0x9e556f}};
constexpr StrikeSounds weaponLockSounds{{0x9e5634}, {0x9e5636}, {0x9e5637}};
// Lies between the lock's hitOther and hitPlayer bytes and so stands apart from StrikeSounds;
// describeLightning sets it on its own.
constexpr Global<bool> weaponLockSoundKey{0x9e5635};

constexpr int32_t strikeHeardFrom = 100;
constexpr int32_t strikeHeardTo = 5000;

void playStrike(const bool* alive, const RacerRecord& victim) {
    playSound(*theSound, alive, false, &victim.position, true, strikeHeardFrom, strikeHeardTo,
              StreamKind::Positional, "WAV/item-light-light.wav", SoundClass::Effect);
}

// The victim reported is the local slot, so this serves hits on the local player. Offline it does
// nothing.
void reportToPeers(int32_t kind, int32_t attacker) {
    if (app().netMode)
        sendCrashReport(gameClient(), kind, attacker, app().localSlot);
}

// Unlike the report to the peers, this also happens offline.
void addToHitList(int32_t kind, int32_t attacker) {
    client::pushPosition(*theRaceHud, attacker, app().localSlot, kind);
}

struct StrikeStart {
    Strike* slot;  ///< Null when all are taken, and the strike does nothing.
    bool dodged;
};

/// Rolls the dodge, notes victim and attacker in the first free slot even when it will miss, and lets a bot
/// driven here take the hit.
StrikeStart startStrike(Lightning& lightning, int32_t kind, int32_t attacker, int32_t victim) {
    // The chance comes from the local player's car even when the victim is another racer.
    const bool dodged = rollPercent(app().car.strikeDodgeChance);
    Strike* strike = firstInactive<Strike>(lightning.strikes);
    if (!strike)
        return {nullptr, dodged};
    // The slot is filled in but not marked active. If the strike is blocked or dodged the slot
    // stays free, and a later strike can take it again.
    strike->victim = victim;
    strike->attacker = attacker;
    strike->frame = 0;
    // Called before the caller looks at shield or dodge, so neither result changes what the bot
    // code is told.
    bots::itemHit(victim, kind, attacker);
    return {strike, dodged};
}

/// The player's shield takes the strike and goes down.
void shieldBlocks(int32_t attacker) {
    // Peers and hit list are told of the shield, not of the weapon that it stopped.
    reportToPeers(weaponKind::shield, attacker);
    addToHitList(weaponKind::shield, attacker);
    localRacer().shielded = false;
}

/// The peers and the hit list hear that the player dodged, and the shield's sound plays.
void dodgedByPlayer(int32_t attacker) {
    reportToPeers(weaponKind::shield, attacker);
    showWord(app().localSlot, Word::Dodged);
    addToHitList(weaponKind::shield, attacker);
}

/// On another racer the strike is only shown. False when it missed.
bool strikeOther(Strike& strike, int32_t victim, bool dodged, Global<bool> key) {
    // A shield beats a dodge: with both, the word is Blocked. The other racer's shield flag and
    // hit points are not changed here.
    const RacerRecord& racer = racerAt(victim);
    if (!racer.shielded && dodged) {
        showWord(victim, Word::Dodged);
        return false;
    }
    if (racer.shielded) {
        showWord(victim, Word::Blocked);
        return false;
    }
    strike.active = true;
    showWord(victim, Word::Struck);
    playStrike(key.get(), racer);
    return true;
}

void drawBolt(int32_t attacker, int32_t victim) {
    addShot(*theCurveLaser, racerAt(attacker).position, racerAt(victim).position);
}

void throwBolts(Lightning& lightning, Strike& strike) {
    // The frame is compared before it is raised, so the bolts of frame 0 go out on the first call
    // and those of frame 29 on the thirtieth, which also frees the slot.
    for (const Bolt& bolt : boltsOfAStrike)
        if (bolt.frame == strike.frame)
            addRacerMark(lightning, strike.victim, bolt.picture, bolt.value);
    strike.active = ++strike.frame < strikeFrames;
}

}  // namespace

void initLightning(Lightning& lightning) {
    // Has to be set before createRectQuad is given it below.
    lightning.halfSize = {100, 400};
    lightning.pictureCount = static_cast<int32_t>(std::size(lightning.pictures));
    lightning.capacity = static_cast<int32_t>(std::size(lightning.entries));
    // Zero bytes mean inactive, so marks and strikes start out free.
    std::ranges::fill(std::as_writable_bytes(std::span(lightning.entries)), std::byte{0});
    std::ranges::fill(std::as_writable_bytes(std::span(lightning.strikes)), std::byte{0});
    createRectQuad(lightning.quad, lightning.halfSize);
    constexpr const char* pictures[] = {
        "./Media/Effect/Lightning/lightning1frame1.PNG", "./Media/Effect/Lightning/lightning1frame2.PNG",
        "./Media/Effect/Lightning/lightning1frame3.PNG", "./Media/Effect/Lightning/lightning2frame1.PNG",
        "./Media/Effect/Lightning/lightning2frame2.PNG", "./Media/Effect/Lightning/lightning2frame3.PNG"};
    // Keeps the file list as long as the texture array, because the loop below indexes both up to
    // pictureCount.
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

// Without a free slot nothing happens, not even a block. A dodge by the player still draws the
// bolt, while a block, or a miss on another racer, returns before drawBolt.
void missileStrike(Lightning& lightning, int32_t attacker, int32_t victim) {
    const auto [strike, dodged] = startStrike(lightning, weaponKind::strike, attacker, victim);
    if (!strike)
        return;
    RacerRecord& racer = racerAt(victim);
    if (victim != app().localSlot) {
        if (!strikeOther(*strike, victim, dodged, missileStrikeSounds.hitOther))
            return;
    } else if (!racer.shielded && dodged) {
        dodgedByPlayer(attacker);
        playSound(*theSound, missileStrikeSounds.dodged.get(), false, &racer.position, true, 0, 0,
                  StreamKind::Flat, "WAV/item-shield-shield.wav", SoundClass::Effect);
    } else if (racer.shielded) {
        shieldBlocks(attacker);
        return;
    } else {
        // The damage is read from the local player's car parameters; the attacker's are not
        // consulted.
        racer.hitPoints -= app().car.damage.strike;
        addToHitList(weaponKind::strike, attacker);
        reportToPeers(weaponKind::strike, attacker);
        // Ends the boost; the weapon lock belongs to the lightning and stays. The strike object has no lock
        // of its own to switch off: it ends where that byte would be, and a write there would land past it.
        theBooster->running = app().boosting = false;
        thePlayerCar->speed = 0;
        // From here the slot is held until thirty frame counts have passed.
        strike->active = true;
        showWord(victim, Word::Struck);
        playStrike(missileStrikeSounds.hitPlayer.get(), racer);
    }
    drawBolt(attacker, victim);
}

// Works like missileStrike but takes no hit points and leaves the boost running: the player is
// stopped and the weapons are locked. Asking the shield before the dodge gives the same outcome as
// the test for an unshielded dodge in missileStrike.
void lightningLightningHit(LightningHit& lightning, int32_t attacker, int32_t victim) {
    const auto [strike, dodged] = startStrike(lightning.bolts, weaponKind::weaponLock, attacker, victim);
    if (!strike)
        return;
    RacerRecord& racer = racerAt(victim);
    if (victim != app().localSlot) {
        if (!strikeOther(*strike, victim, dodged, weaponLockSounds.hitOther))
            return;
    } else if (racer.shielded) {
        shieldBlocks(attacker);
        return;
    } else if (dodged) {
        dodgedByPlayer(attacker);
        playPlainSound("WAV/item-shield-shield.wav", weaponLockSounds.dodged.get());
    } else {
        addToHitList(weaponKind::weaponLock, attacker);
        reportToPeers(weaponKind::weaponLock, attacker);
        strike->active = true;
        showWord(victim, Word::Struck);
        thePlayerCar->speed = 0;
        playStrike(weaponLockSounds.hitPlayer.get(), racer);
        lightning.weaponsLocked = true;
        playPlainSound("./WAV/item-weapon-lock.wav", weaponLockSoundKey.get());
        // In milliseconds. A second hit during a lock overwrites it, so it holds the time of the
        // latest hit.
        lightning.lockedAt = timeGetTime();
    }
    drawBolt(attacker, victim);
}

void addRacerMark(Lightning& lightning, int32_t slot, int32_t picture, int32_t value) {
    // With all forty marks in use the bolt is dropped.
    HitMark* mark = takeFreeEntry(lightning);
    if (!mark)
        return;
    *mark = {true, racerAt(slot).position, slot, picture, timeGetTime(), 255, value};
    if (app().avatarsOn)
        setModelAnimation(*theCharacterModels, slot, markedAnimation);
}

void drawMarks(Lightning& lightning) {
    // Throwing comes before drawing, so a bolt thrown in this call is also drawn in it.
    for (Strike& strike : lightning.strikes)
        if (strike.active)
            throwBolts(lightning, strike);

    IDirect3DDevice9& device = *theDevice;
    device.SetFVF(QuadVertex::format);
    device.SetStreamSource(0, lightning.quad, 0, sizeof(QuadVertex));
    Matrix view;
    device.GetTransform(D3DTS_VIEW, &view);
    beginGlow();
    beginFading();
    setColourStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
    for (HitMark& mark : activeEntries(lightning)) {
        device.SetTexture(0, lightning.pictures[mark.picture]);
        setFade(mark.alpha);
        Matrix world = facingTheCamera();
        // Read afresh at each drawing, so the mark follows its racer. The lift is 0.5 * 400 = 200
        // units.
        mark.position = racerAt(mark.slot).position;
        mark.position.y += 0.5f * lightning.halfSize.y;
        world.setPosition(mark.position);
        device.SetTransform(D3DTS_WORLD, world);
        device.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
        // Tested before the step: at 7 the mark lives on, at 3 it has had its last drawing and
        // goes off, and the -1 left behind never reaches setFade.
        mark.active = mark.alpha > 3;
        mark.alpha -= fadeStep;
    }
    // Device states outlast the call, so depth writing and ordinary blending are put back for
    // whatever is drawn next.
    setRenderStates({{D3DRS_ZWRITEENABLE, true},
                     {D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                     {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}});
    endFading();
    resetWorldTransform();
}

// A strike that landed with frame 0 is freed by the thirtieth call, when 30 < 30 fails.
void endStrikes(Lightning& lightning) {
    for (Strike& strike : lightning.strikes)
        if (strike.active)
            strike.active = ++strike.frame < strikeFrames;
}

// Covers seven bytes: three for each weapon and the lock sound's own. A new sound key has to be
// added here to be set to 1.
void describeLightning(ImageBuilder& image) {
    for (const StrikeSounds& sounds : {missileStrikeSounds, weaponLockSounds})
        for (const Global<bool> alive : {sounds.hitOther, sounds.hitPlayer, sounds.dodged})
            image.set(alive, true);
    image.set(weaponLockSoundKey, true);
}

}  // namespace vantorel
