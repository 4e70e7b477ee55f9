/*
 * Holds what the weapons have in common: whom they spare, effects and sounds at a point, the
 * player's shield, and what a hit does to the player's car. The racer's `shielded` flag ties much
 * of it together, since the bubble is shown against that flag and an absorbed hit clears it. Hits
 * go out through one function, which feeds the race display and, in a network game, also tells the
 * peers.
 */
#include "client/game/items/weapons.h"

#include "client/engine/audio/sound.h"
#include "client/engine/collision/collision.h"
#include "client/engine/effects/explosions.h"
#include "client/engine/effects/particles.h"
#include "client/engine/effects/scenery.h"
#include "client/game/bots/bot_hits.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/lightning.h"
#include "client/game/items/word_effects.h"
#include "client/game/online/peer_signals.h"
#include "client/game/track/pads.h"
#include "client/game/track/sound_keys.h"
#include "client/runtime/c_runtime.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

constexpr int32_t fullVolumeDistance = 100;
constexpr int32_t hearingDistance = 5000;

}  // namespace

bool inSameTeam(int32_t a, int32_t b) {
    return bots::sameTeam(a, b);
}

bool isFriendly(int32_t slot) {
    // The first test is needed because a racer does not count as their own team mate.
    return slot == app().localSlot || inSameTeam(slot, app().localSlot);
}

void showShield(int32_t slot) {
    // An effect key shows once, so each racer needs its own.
    const RacerRecord& racer = racerAt(slot);
    addParticleSystem(*theParticles, shieldBank, racer.world, racer.shielded, slot + 1);
}

void raiseShield() {
    localRacer().shielded = theRaceHud->shieldStarted = true;
    // The flag has to be set before this, as the bubble lasts only while it stays set.
    showShield(app().localSlot);
    playPlainSound("WAV/item-shield-apply.wav", shieldUpSoundKey.get());
}

// Looks down from 400 above the point and, only if that finds nothing, casts a ray upwards from
// 3000 below. For a point at height 50 the probes start at 450 and -2950.
float groundAround(Vec3 point) {
    constexpr float probeHeight = 400;
    constexpr float probeDepth = 3000;
    float height = groundBelow(*theWorld, point + Vec3{0, probeHeight, 0});
    float rayLength = rayReach;
    Vec3 normal{};
    if (height == noGround)
        groundWorld(*theWorld, height, rayLength, normal, point - Vec3{0, probeDepth, 0}, {0, 1, 0});
    return height;
}

bool rollPercent(int32_t chance) {
    // The remainder runs from 0 to 99, so a chance of 30 succeeds on 0 to 29, 0 never does and 100
    // always does.
    return crt::rand() % 100 < chance;
}

void explodeAt(Vec3 position) {
    playEffectAt(*theExplosion, position);
    addMarker(*theMarks, position, false);
}

void playSoundAt(std::string_view name, const Vec3& source, const bool& key, bool follow) {
    // The key is handed on as an address, so the caller's flag must outlive the sound even when
    // the source is not followed.
    playSound(*theSound, &key, false, &source, follow, fullVolumeDistance, hearingDistance,
              StreamKind::Positional, name, SoundClass::Effect);
}

void playWreckSound(const Vec3& position) {
    constexpr int32_t wreckHeardTo = 10000;
    playSound(*theSound, wreckSoundKey.get(), false, &position, false, fullVolumeDistance, wreckHeardTo,
              StreamKind::Positional, "MiniGame/Explosion.wav", SoundClass::Effect);
}

void loopSoundAt(std::string_view name, const Vec3& source, const bool& alive) {
    playSound(*theSound, &alive, true, &source, true, fullVolumeDistance, hearingDistance,
              StreamKind::Positional, name, SoundClass::Effect);
}

void reportHit(int32_t kind, int32_t attacker) {
    if (app().netMode)
        sendCrashReport(gameClient(), kind, attacker, app().localSlot);
    client::pushPosition(*theRaceHud, attacker, app().localSlot, kind);
}

bool shieldTakesHit(int32_t attacker) {
    if (!localRacer().shielded)
        return false;
    reportHit(weaponKind::shield, attacker);
    // One shield takes one hit; clearing the flag also ends the bubble.
    localRacer().shielded = false;
    return true;
}

void dodgeAttack(int32_t attacker, const bool& owner) {
    reportHit(weaponKind::shield, attacker);
    showWord(app().localSlot, Word::Dodged);
    playPlainSound("WAV/item-shield-shield.wav", &owner);
}

void jolt() {
    theBooster->running = app().boosting = false;
    theLightningHit->weaponsLocked = false;
}

void knockBack(float speed) {
    jolt();
    PlayerCar& car = *thePlayerCar;
    car.speed = 0;
    car.bounceSpeed = speed;
    car.bounceDirection = -localRacer().axes.look;
}

void describeWeapons(ImageBuilder& image) {
    image.set(shieldTime, shieldMs);
}

}  // namespace vantorel
