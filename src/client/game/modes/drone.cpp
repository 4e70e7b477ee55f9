// The drone that a player flies after the finish of an item-death race, and the mode's keys.

#include "client/engine/collision/collision.h"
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

constexpr Vec3 up{0, 1, 0};
constexpr float flyingHeight = 350;
// Per second.
constexpr float forwardSpeed = 1600;
constexpr float backwardSpeed = 600;
constexpr float acceleration = 2400;
constexpr float turnRate = 1.6f;

constexpr float lockRange = 3500;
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

KeyLatch launchKey{VK_SPACE}, laserKey{VK_CONTROL}, otherLaserKey{'A'};

bool holds(int32_t key) {
    return modeKeysCount() && keyHeld(key);
}

float groundOr(Vec3 above, float fallback) {
    const float ground = groundBelow(*theWorld, above + up * 2000);
    return ground == noGround ? fallback : ground;
}

void toggleDrone() {
    fight.droneFlying = !fight.droneFlying;
    const RacerRecord& racer = localRacer();
    drone = {racer.position + up * flyingHeight, std::atan2(racer.axes.look.x, racer.axes.look.z), 0,
             timeGetTime(), drone.lastLaserAt};
}

void fly() {
    const uint32_t now = timeGetTime();
    const float seconds =
        std::min(static_cast<float>(now - std::exchange(drone.droneClock, now)) / 1000, 0.1f);
    const float wanted = holds(VK_UP) ? forwardSpeed : holds(VK_DOWN) ? -backwardSpeed : 0;
    drone.droneSpeed +=
        std::clamp(wanted - drone.droneSpeed, -acceleration * seconds, acceleration * seconds);
    drone.droneYaw += static_cast<float>(holds(VK_RIGHT) - holds(VK_LEFT)) * turnRate * seconds;

    Vec3& position = drone.dronePos;
    position += drone.heading() * (drone.droneSpeed * seconds);
    position.y = mix(position.y, groundOr(position, position.y - flyingHeight) + flyingHeight, 3 * seconds);
}

const RacerRecord* lockedTarget() {
    const RacerRecord* target = nullptr;
    float nearest = lockRange;
    for (const RacerRecord& racer : racers()) {
        const Vec3 offset{racer.position.x - drone.dronePos.x, 0, racer.position.z - drone.dronePos.z};
        const float range = length(offset);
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

void laserBeam(Vec3 from, Vec3 to, int32_t shooter) {
    if (distance(from, to) >= 1)
        laserShot(*theBulletLaser, from, to, shooter);
}

void fire() {
    if (timeGetTime() - drone.lastLaserAt < laserInterval)
        return;
    drone.lastLaserAt = timeGetTime();
    const Vec3 muzzle = drone.dronePos - up * 40;
    const Vec3 aim = aimPoint(muzzle);
    // At close range the full overshoot would turn the beam round.
    const Vec3 end = aim - normalized(aim - muzzle) * std::min(beamOvershoot, distance(aim, muzzle) - 2);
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
    if (fight.respawnedAt != 0)
        serveRevengeKey();
    if (!droneAllowed()) {
        fight.droneFlying = false;
        return;
    }
    if (launchKey.pressed())
        toggleDrone();
    const bool shotAsked = laserKey.pressed() + otherLaserKey.pressed() > 0;
    if (fight.droneFlying)
        fly();
    if (fight.droneFlying && shotAsked)
        fire();
}

bool droneCamera() {
    if (fight.droneFlying)
        cutTo({drone.dronePos - drone.heading() * 120 + up * 40, up,
               drone.dronePos + drone.heading() * 900 - up * 250});
    return fight.droneFlying;
}

void laserSeen(int32_t shooter, Vec3 from, Vec3 to) {
    if (isRacerSlot(shooter))
        laserBeam(from, to, shooter);
}

}  // namespace vantorel::itemDeath
