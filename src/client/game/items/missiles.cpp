/*
 * Flies homing missiles from a fixed pool of entries, settles their hits and draws them.
 * addMarkMissile takes a free entry; guidedMissiles then clears the warning, moves each missile
 * towards its target's present position and ends it on arrival or when its time is up. Drawing
 * follows the moves, because the heading comes from the last two positions. The local player takes
 * damage here, while a hit on another racer is passed to the bot code. initItems must run first,
 * as it sets the count that bounds the pool.
 */
#include "client/game/items/missiles.h"

#include "client/engine/audio/sound.h"
#include "client/engine/effects/smoke.h"
#include "client/engine/render/device_states.h"
#include "client/engine/render/meshes.h"
#include "client/game/bots/bot_hits.h"
#include "client/game/driving/frames.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/lightning.h"
#include "client/game/items/traps.h"
#include "client/game/items/weapons.h"
#include "client/game/items/word_effects.h"
#include "client/game/online/peer_signals.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

// Times are in frame steps.
constexpr float lifetime = 600;
constexpr float climbTime = 30;
constexpr float arrivalDistance = 60;
// The value of nearestMissile while none flies at the player. warnPlayer lowers it with std::min,
// so it has to be large.
constexpr float noMissileDistance = 999999;
constexpr float modelScale = 3;
constexpr float flareOffset = 33;

/// The keys the missiles' sounds play under; each reads 1 for as long as the game runs.
constexpr Global<bool> launchSoundKey{0x9e5658};
constexpr Global<bool> otherHitSoundKey{0x9e565a};
constexpr Global<bool> playerHitSoundKey{0x9e565b};
constexpr Global<bool> dodgeSoundKey{0x9e565c};
constexpr Global<bool> spentSoundKey{0x9e565d};

constexpr float energyDamage = 100;
constexpr float spinOnHit = -0.2f;
constexpr float bounceSpeed = 20;

// Bounded by count, so count must be set before the entries are cleared or searched.
std::span<Missile> entries(Missiles& missiles) {
    return firstEntries(missiles.entries, missiles.count);
}

auto inFlight(Missiles& missiles) {
    return entries(missiles) | std::views::filter(&Missile::active);
}

// Needs a call of fly since the launch: until then previousPosition is left from the entry's last
// flight.
Vec3 headingOf(const Missile& missile) {
    return normalized(missile.position - missile.previousPosition);
}

// Adds to totals that guidedMissiles has cleared for the frame. The distance is taken before the
// missile moves, and one that arrives or runs out in this frame still counts.
void warnPlayer(const Missile& missile) {
    App& game = app();
    *playerTargeted = true;
    game.missileIncoming = true;
    ++game.incomingMissiles;
    game.nearestMissile = std::min(game.nearestMissile, distance(missile.position, localRacer().position));
}

void fly(Missile& missile, Vec3 goal, float speed) {
    // With speed 90 and a frame step of 2 the stride is 180, but a missile 150 from its goal moves
    // 150.
    const float step = app().frameStep;
    missile.previousPosition = missile.position;
    // A step is cut at the target: at a low frame rate a step longer than twice the arrival distance would
    // carry the missile past it every frame, and it would swing about its target until its time ran out.
    missile.position +=
        normalized(goal - missile.position) * std::min(speed * step, distance(goal, missile.position));
    // Added after the cut stride, so the climb can delay an arrival: at a climb of 87 and a frame
    // step of 1, a missile that has just reached the goal ends 87 above it, beyond
    // arrivalDistance.
    missile.position.y += missile.climb * step;
    // At a frame step of 1 the climb gains 3 a step up to 87 at age 29, then loses 1 a step and is
    // back at 0 at age 116.
    missile.climb = missile.age < climbTime ? missile.climb + 3 * step : std::max(missile.climb - step, 0.0f);
}

void burst(const Missile& missile, Global<bool> soundKey) {
    explodeAt(missile.position);
    playSoundAt("WAV/C.wav", missile.position, *soundKey);
}

// Tries the shield, then the dodge, then the hit, and stops at the first that applies. update
// passes dodged as false while the shield is up, so the shield goes before luck.
void hitPlayer(const Missile& missile, bool dodged) {
    const bool online = app().netMode;
    const int32_t me = app().localSlot;
    if (shieldTakesHit(missile.shooter))
        return;
    if (dodged) {
        if (online)
            sendCrashReport(gameClient(), weaponKind::shield, missile.shooter, me);
        showWord(me, Word::Dodged);
        client::pushPosition(*theRaceHud, missile.shooter, me, weaponKind::shield);
        playPlainSound("WAV/item-shield-shield.wav", dodgeSoundKey.get());
        return;
    }
    burst(missile, playerHitSoundKey);
    RacerRecord& racer = localRacer();
    racer.energy -= energyDamage;
    racer.lastAttacker = missile.shooter;
    // A hit enters the hit list in net mode alone, whereas a dodge enters it offline too.
    if (online) {
        sendCrashReport(gameClient(), weaponKind::missile, missile.shooter, me);
        client::pushPosition(*theRaceHud, missile.shooter, me, weaponKind::missile);
    }
    showWord(me, Word::Hit);
    PlayerCar& car = *thePlayerCar;
    // The car is turned, stopped and given a bounce of 20 directed against the racer's look axis.
    yaw(car.frame, spinOnHit);
    car.bounceSpeed = bounceSpeed;
    car.speed = 0;
    car.bounceDirection = -racer.axes.look;
    theBooster->running = app().boosting = false;
    // A missile hit also lifts a weapon lock, which missileStrike leaves in place.
    theLightningHit->weaponsLocked = false;
    racer.hitPoints -= app().car.damage.missile;
}

/// The explosion is left out whenever the local player's shield or luck would have spared the player.
void hitOther(const Missile& missile, bool spared) {
    // The bot code is told of the hit whether or not spared is set.
    bots::itemHit(missile.target, weaponKind::missile, missile.shooter);
    playSoundAt("WAV/C.wav", missile.position, *otherHitSoundKey);
    if (!spared)
        explodeAt(missile.position);
}

void update(Missile& missile, float speed) {
    const bool atPlayer = missile.target == app().localSlot;
    if (atPlayer)
        warnPlayer(missile);
    // Aged before it flies, so fly chooses between climbing and sinking by the new age.
    missile.age += app().frameStep;
    // Out of time, the missile bursts where it is and nobody is hit.
    if (missile.age > lifetime) {
        missile.active = false;
        return burst(missile, spentSoundKey);
    }
    const Vec3 goal = racerAt(missile.target).position;
    fly(missile, goal, speed);
    if (distance(missile.position, goal) >= arrivalDistance)
        return;
    // Cleared before the outcome is known, so a blocked or dodged missile frees its entry too.
    missile.active = false;
    // Every arrival rolls the local player's luck, whoever the target.
    const bool shielded = localRacer().shielded;
    // rollPercent stands first, so the roll is made even while the shield is up, and its result is
    // then dropped.
    const bool dodged = rollPercent(app().car.missileLuckChance) && !shielded;
    atPlayer ? hitPlayer(missile, dodged) : hitOther(missile, shielded || dodged);
}

/// Each shows in every other frame.
void drawFlares(Missiles& missiles) {
    theDevice->SetTexture(0, missiles.flareTexture);
    const Billboards quads(missiles.flareQuad);
    setRenderStates(
        {{D3DRS_ZENABLE, false}, {D3DRS_ALPHABLENDENABLE, true}, {D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}});
    setAlphaStage(0, D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_CURRENT);
    for (Missile& missile : inFlight(missiles)) {
        missile.flareShown = !missile.flareShown;
        // The flare sits 33 units behind the missile, along its heading.
        if (missile.flareShown)
            quads.draw(missile.position - headingOf(missile) * flareOffset);
    }
    setDepthTest(true);
    setTwoSided(false);
    setAlphaStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT);
}

}  // namespace

void initItems(Missiles& missiles) {
    // Comes first, because entries() is cut to this count when the pool is cleared below.
    missiles.count = static_cast<int32_t>(std::size(missiles.entries));
    missiles.flareHalfSize = 31;
    // Over a lifetime of 600 steps the strides add up to at most 54,000 units.
    missiles.speed = 90;
    loadEffectTexture("./Media/Effect/jetflare05.png", missiles.flareTexture);
    std::ranges::fill(std::as_writable_bytes(entries(missiles)), std::byte{0});
    createQuad(missiles.flareQuad, missiles.flareHalfSize);
    loadDrawableMesh(missiles.model, "./Media/Model/Missile/Missile.x");
}

void clearMissiles(Missiles& missiles) {
    deactivate(entries(missiles));
}

int32_t addMarkMissile(Missiles& missiles, int32_t shooter, int32_t target) {
    Missile* missile = firstInactive(entries(missiles));
    if (!missile)
        return -1;
    // The position before the last step and the flare's turn stay from the entry's last flight.
    missile->active = true;
    missile->position = racerAt(shooter).position;
    missile->target = target;
    missile->shooter = shooter;
    // Both steer fly and the time limit, so values left from the last flight would cut short the
    // climb or the missile's life.
    missile->age = missile->climb = 0;
    playSoundAt("WAV/A.wav", missile->position, *launchSoundKey);
    loopSoundAt("WAV/B.wav", missile->position, missile->active);
    // The pointer difference is the index, which holds because entries() views this same array.
    return static_cast<int32_t>(missile - missiles.entries);
}

void launchMissile(int32_t shooter, int32_t target) {
    const int32_t index = addMarkMissile(*theMissiles, shooter, target);
    // With the pool full the index is -1, and no entry may be touched.
    if (index >= 0)
        addTrail(*theMissileSmoke, theMissiles->entries[index].active, theMissiles->entries[index].position);
}

void guidedMissiles(Missiles& missiles) {
    App& game = app();
    // warnPlayer adds to these, so without the reset the count would grow from frame to frame.
    game.incomingMissiles = 0;
    game.missileIncoming = *playerTargeted = false;
    game.nearestMissile = noMissileDistance;
    for (Missile& missile : inFlight(missiles))
        update(missile, missiles.speed);
    // The first targeted frame finds the flag set and clears it; it stays clear until a frame in
    // which no missile flies at the player.
    if (!*playerTargeted)
        *missileWarningArmed = true;
    else if (*missileWarningArmed)
        *missileWarningArmed = false;

    drawMissionObjects(missiles);
    drawFlares(missiles);
}

void drawMissionObjects(Missiles& missiles) {
    // The model stands on its tail.
    const Matrix lying = scalingMatrix(modelScale) * rotationX(1.570796f);
    theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    setTwoSided(true);
    for (const Missile& missile : inFlight(missiles)) {
        const Vec3 look = headingOf(missile);
        const Vec3 right = normalized(cross({0, 1, 0}, look));
        // The model is scaled by 3 and given its quarter turn about X first, then swung onto the
        // heading. The position goes in last, so neither step moves it.
        Matrix world = lying * basisInverse(look, cross(look, right), right);
        world.setPosition(missile.position);
        theDevice->SetTransform(D3DTS_WORLD, world);
        drawEffectMesh(missiles.model);
    }
    theDevice->SetRenderState(D3DRS_ALPHABLENDENABLE, false);
    setTwoSided(false);
    resetWorldTransform();
}

void describeMissiles(ImageBuilder& image) {
    // A new sound key has to join this list to be set to 1.
    for (const Global<bool> key :
         {launchSoundKey, otherHitSoundKey, playerHitSoundKey, dodgeSoundKey, spentSoundKey})
        image.set(key, true);
}

}  // namespace vantorel
