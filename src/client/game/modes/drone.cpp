// The drone that a player flies after the finish of an item-death race, and the mode's keys.

#include "client/engine/audio/sound.h"
#include "client/engine/collision/collision.h"
#include "client/engine/effects/effect_pool.h"
#include "client/engine/effects/lasers.h"
#include "client/game/driving/camera.h"
#include "client/game/items/weapons.h"
#include "client/game/modes/item_death_state.h"
#include "client/game/modes/mode_keys.h"
#include "client/game/online/peer_signals.h"
#include "client/host/system.h"

#include <algorithm>

namespace vantorel::itemDeath {
namespace {

// Flies a drone above the track once the local racer has finished, and answers the mode's keys.
// input() turns held keys into presses, switches the flight on or off through fight.droneFlying,
// then moves the drone and lets it fire; droneCamera() builds the view from the position that this
// leaves. The drone's own shots and those that laserSeen() passes on from peers end in the same
// laserBeam().
constexpr Vec3 up{0, 1, 0};
constexpr float flyingHeight = 350;
// Per second.
constexpr float forwardSpeed = 1600;
constexpr float backwardSpeed = 600;
constexpr float acceleration = 2400;
constexpr float turnRate = 1.6f;

constexpr float lockRange = 3500;
// The cosine of about 25 degrees, to either side of the heading.
constexpr float lockConeCosine = 0.906f;
/// A beam reaches this far beyond the point it is fired at.
constexpr float beamOvershoot = 400;
constexpr uint32_t laserInterval = 500;
constexpr uint32_t revengeOfferTime = 3000;

struct Drone {
    Vec3 dronePos;
    float droneYaw;
    float droneSpeed;
    uint32_t droneClock;
    uint32_t lastLaserAt;

    Vec3 heading() const { return {std::sin(droneYaw), 0, std::cos(droneYaw)}; }
};
Drone drone;

/// Whether each key was down in the last frame: a press is its going down.
bool spaceWasDown, ctrlWasDown, aWasDown;

// Stores the key's new state on every call, so it has to run each frame for a press to be told
// from a key that is still held.
bool pressEdge(bool& wasDown, int32_t key) {
    const bool down = keyHeld(key);
    const bool was = std::exchange(wasDown, down);
    return down && !was;
}

bool holds(int32_t key) {
    return modeKeysCount() && keyHeld(key);
}

float groundOr(Vec3 above, float fallback) {
    // The probe starts 2000 above the point, so ground that rises higher than the point is still
    // found.
    const float ground = groundBelow(*theWorld, above + up * 2000);
    return ground == noGround ? fallback : ground;
}

void toggleDrone() {
    fight.droneFlying = !fight.droneFlying;
    if (!fight.droneFlying)
        return;
    const RacerRecord& racer = localRacer();
    drone.dronePos = racer.position + up * flyingHeight;
    // atan2 takes x before z to match heading(), where a yaw of 0 looks along +z.
    drone.droneYaw = std::atan2(racer.axes.look.x, racer.axes.look.z);
    drone.droneSpeed = 0;
    drone.droneClock = timeGetTime();
}

void fly() {
    const uint32_t now = timeGetTime();
    // The unsigned difference stays right when the clock wraps round, and the cap of 0.1 seconds
    // keeps a long frame from carrying the drone forward by more than 160 units.
    const float seconds =
        std::min(static_cast<float>(now - std::exchange(drone.droneClock, now)) / 1000, 0.1f);
    const float wanted = holds(VK_UP) ? forwardSpeed : holds(VK_DOWN) ? -backwardSpeed : 0;
    drone.droneSpeed +=
        std::clamp(wanted - drone.droneSpeed, -acceleration * seconds, acceleration * seconds);
    if (holds(VK_LEFT))
        drone.droneYaw -= turnRate * seconds;
    if (holds(VK_RIGHT))
        drone.droneYaw += turnRate * seconds;

    Vec3& position = drone.dronePos;
    position.x += std::sin(drone.droneYaw) * drone.droneSpeed * seconds;
    position.z += std::cos(drone.droneYaw) * drone.droneSpeed * seconds;
    // Where there is no ground, the fallback makes the height error zero and the drone keeps its
    // height. Otherwise a frame of 0.02 seconds closes 6% of the gap.
    const float ground = groundOr(position, position.y - flyingHeight);
    position.y += std::min(3 * seconds, 1.0f) * (ground + flyingHeight - position.y);
}

const RacerRecord* lockedTarget() {
    const RacerRecord* target = nullptr;
    float nearest = lockRange;
    for (const RacerRecord& racer : racers()) {
        if (&racer == &localRacer())
            continue;
        const Vec3 offset{racer.position.x - drone.dronePos.x, 0, racer.position.z - drone.dronePos.z};
        const float range = length(offset);
        // The heading has length 1, so the dot product over the range is a cosine; the minimum
        // range keeps the divisor from being zero. A racer 1000 ahead and 400 aside gives 0.93 and
        // is in the cone, one 500 aside gives 0.89 and is not.
        const bool inCone =
            range >= 1 && range <= nearest && dot(offset, drone.heading()) / range >= lockConeCosine;
        if (inCone && racer.inUse && racer.alive && !racer.finished)
            target = &racer, nearest = range;
    }
    return target;
}

Vec3 aimPoint(Vec3 muzzle) {
    if (const RacerRecord* target = lockedTarget())
        return target->position + up * 20;
    const Vec3 ahead = muzzle + drone.heading() * 1500;
    return {ahead.x, groundOr(ahead, muzzle.y - flyingHeight), ahead.z};
}

constexpr Global<bool> blasterSoundKey{0x9e5503};
constexpr float beamTail = 230;
constexpr float endlessRange = 9999999;

void laserBeam(Vec3 from, Vec3 to, int32_t shooter) {
    BulletLaser& pool = *theBulletLaser;
    LaserShot* shot = takeFreeEntry(pool);
    if (!shot)
        return;
    const Vec3 d = to - from;
    const float size = length(d);
    // The pool entry is already taken here, so it has to be handed back; so short a line gives no
    // usable direction.
    if (size < 1) {
        shot->active = false;
        return;
    }
    const Vec3 u = d / size;
    shot->shooter = shooter;
    shot->tail = from - u * beamTail;
    shot->head = to + u * beamOvershoot;
    shot->direction = u;
    shot->origin = shot->tail;
    shot->age = 0;
    float height = noGround;
    float range = 0;
    Vec3 normal{};
    groundWorld(*theWorld, height, range, normal, shot->tail, u);
    shot->range = shot->rangeLeft = height == noGround || range < 1 ? endlessRange : range;
    playSound(*theSound, blasterSoundKey.get(), false, &racerAt(shooter).position, false, 100, 10000,
              StreamKind::Positional, "MiniGame/Blaster.wav", SoundClass::Effect);
    shot->vertices = beamBetween(shot->tail, shot->head, pool.halfWidth);
}

void fire() {
    if (timeGetTime() - drone.lastLaserAt < laserInterval)
        return;
    drone.lastLaserAt = timeGetTime();
    const Vec3 muzzle = drone.dronePos - up * 40;
    const Vec3 aim = aimPoint(muzzle);
    if (distance(aim, muzzle) < 1)
        return;
    // At close range the full overshoot would turn the beam round.
    const Vec3 end = aim - normalized(aim - muzzle) * std::min(beamOvershoot, distance(aim, muzzle) - 2);
    // laserBeam() adds 400 beyond its end point, so the end was pulled back by as much: for an aim
    // 1000 away the end lies at 600 and the head lands on the aim. For an aim 200 away the end
    // stays 2 from the muzzle and the head passes the aim.
    laserBeam(muzzle, end, me());
    if (app().netMode)
        sendItemAttack(gameClient(), ItemAttack::at(weaponKind::droneLaser, me(), me(), muzzle, end));
}

void serveRevengeKey() {
    if (timeGetTime() - fight.respawnedAt > revengeOfferTime) {
        fight.respawnedAt = 0;
    } else if (GetAsyncKeyState('R') != 0 && modeKeysCount()) {
        fight.respawnedAt = 0;
        revenge(me());
    }
}

}  // namespace

// The "a racer has finished" flag is always set once the local racer has finished, so it cannot
// end the drone's flight; the results do.
bool droneAllowed() {
    return on() && !app().resultsShown && localRacer().finished;
}

void input() {
    if (!on())
        return;
    bool shotAsked = false;
    if (modeKeysCount()) {
        if (pressEdge(spaceWasDown, VK_SPACE) && droneAllowed())
            toggleDrone();
        // The sum runs both calls; a short-circuiting || would leave the stored state of A stale
        // whenever Ctrl is pressed.
        shotAsked = pressEdge(ctrlWasDown, VK_CONTROL) + pressEdge(aWasDown, 'A') > 0;
    } else {
        spaceWasDown = ctrlWasDown = aWasDown = false;
    }
    if (fight.droneFlying) {
        if (!droneAllowed()) {
            fight.droneFlying = false;
        } else {
            fly();
            if (shotAsked)
                fire();
        }
    }
    if (fight.respawnedAt != 0)
        serveRevengeKey();
}

bool droneCamera() {
    if (fight.droneFlying) {
        const Vec3& p = drone.dronePos;
        const float sine = std::sin(drone.droneYaw);
        const float cosine = std::cos(drone.droneYaw);
        cutTo({{p.x - 120 * sine, p.y + 40, p.z - 120 * cosine},
               up,
               {p.x + 900 * sine, p.y - 250, p.z + 900 * cosine}});
    }
    return fight.droneFlying;
}

void laserSeen(int32_t shooter, Vec3 from, Vec3 to) {
    // The slot comes from a peer, and laserBeam() looks up the shooter's racer with it.
    if (isRacerSlot(shooter))
        laserBeam(from, to, shooter);
}

}  // namespace vantorel::itemDeath
