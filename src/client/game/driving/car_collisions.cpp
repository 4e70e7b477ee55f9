// Walls, ceilings and other cars.
#include "client/engine/audio/sound.h"
#include "client/engine/characters/character_models.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/effects/explosions.h"
#include "client/engine/effects/lasers.h"
#include "client/game/driving/car_steps.h"
#include "client/game/modes/item_death.h"
#include "client/game/track/pads.h"
#include "client/host/system.h"

namespace vantorel::car {
namespace {

// Two cars touch when they are less than twice this apart, and a wall is hit at this distance even
// by a slow car.
constexpr float carRadius = 30;
constexpr float topBounceSpeed = 50;
constexpr float headroom = 100;
constexpr int32_t bumpAnimation = 4;

constexpr Global<uint32_t> lastCeilingBump{0x9e98a0};
constexpr Global<uint32_t> lastWallBump{0x9e988c};

Vec3 probeOf(const PlayerCar& car) {
    return car.frame.position + car.frame.up * 10;
}

RayHit nearestWall(const PlayerCar& car) {
    const Vec3 look = car.frame.look;
    const Vec3 right = car.frame.right;
    RayHit nearest;
    // The first direction wins a tie. If no ray hits nearer than a default RayHit, that default is
    // returned.
    for (const Vec3 direction : {look, -look, right, -right}) {
        const RayHit hit = castRay(car, probeOf(car), direction);
        if (hit.distance < nearest.distance)
            nearest = hit;
    }
    return nearest;
}

/// Two maps have lower or higher roofs than the rest.
float ceilingProbeHeight() {
    switch (app().mapIndex) {
    case 10: return 50;
    case 11: return 120;
    default: return 100;
    }
}

/// The shock wave and the word appear at `where`; the sound comes from the car.
void showBump(Global<uint32_t> lastShown, Global<bool> soundKey, const Vec3& where) {
    constexpr int32_t followsRacer = 1;
    constexpr int32_t bumpWord = 2;
    // Walls and ceilings each pass their own timer, so one does not silence the other. A car
    // scraping along a wall shows a bump at most once in 400 ms.
    if (timeGetTime() - *lastShown <= 400)
        return;
    *lastShown = timeGetTime();
    const Vec3& position = localRacer().position;
    client::client_473df0(*theShockWave, where);
    client::setModelAnimation(*theCharacterModels, app().localSlot, bumpAnimation);
    client::addEffect(*theWordEffects, &where, followsRacer, bumpWord);
    playSound(*theSound, soundKey.get(), false, &position, false, 1000, 1000, StreamKind::Positional,
              "WAV/miss.wav", SoundClass::Effect);
}

void endFlight(PlayerCar& car) {
    car.blownUp = false;
    car.launchSpeed = -1;
}

}  // namespace

bool bounceOffWalls(PlayerCar& car) {
    App& game = app();
    car.wallTestPosition = car.frame.position;
    Vec3 moved = car.frame.position - car.lastPosition;
    const float travelled = length(moved);
    moved = unit(moved);
    car.frame.look = unit(car.frame.look);
    car.frame.right = unit(car.frame.right);
    const RayHit wall = nearestWall(car);
    // Distance and normal are noted in every call, also when no bounce follows.
    game.nearestWall = wall.distance;
    *wallNormal = wall.normal;
    // True when the car's up axis is over 60 degrees away from the vertical, up or down. settle
    // has already run, so the car stays airborne for the rest of this frame.
    if (std::abs(car.frame.up.y) < 0.4999999851f)
        car.airborne = true;

    // The rays go both ways, so reaching over half of a frame's travel leaves no gap to slip through.
    const float reach = std::max(0.501f * travelled, carRadius);
    // A normal with 0.1 or more of height belongs to a slope and not to a wall. Up to about 60
    // units of travel carRadius decides the reach; 100 units give 50.1.
    if (wall.distance >= reach || !game.raceRunning || std::abs(wall.normal.y) >= 0.1f)
        return false;

    if (game.mayDrive)
        car.frame.position += wall.normal * 4;
    // The two sign changes together give the mirrored travel: moving (1, 0, 0) into a wall with
    // normal (-1, 0, 0) gives `reflected` (1, 0, 0) and a bounce along (-1, 0, 0).
    const Vec3 reflected = unit(wall.normal * (2 * dot(wall.normal, moved)) - moved);
    car.bounceDirection = -reflected;
    car.bounceSpeed = std::min(travelled, topBounceSpeed);
    // Must come before the speed is cleared, as it passes on the speed of the impact.
    itemDeath::crashed(car.speed, false);
    car.speed = 0;
    theBooster->running = false;
    game.boosting = false;
    game.gear = 0;
    game.sendPositionNow = true;
    return true;
}

// Called by slide in place of its movement, after it has blended the new heading and speed, so
// that the slide starts again from zero.
void recoverFromWall(PlayerCar& car) {
    *slideHeading = {};
    *slideSpeed = 0;
    if (car.blownUp)
        endFlight(car);
    showBump(lastWallBump, wallBumpSoundKey, localRacer().leftEffectPoint);
}

void bumpCeiling(PlayerCar& car) {
    // For a level car the ray starts 110 above its position on most maps, so a roof lower than 210
    // pushes it down. A hit at 70 lowers the car by 30.
    const RayHit ceiling = castRay(car, probeOf(car) + worldUp * ceilingProbeHeight(), worldUp);
    if (ceiling.distance >= headroom)
        return;
    app().sendPositionNow = true;
    endFlight(car);
    car.frame.position.y -= headroom - ceiling.distance;
    showBump(lastCeilingBump, ceilingBumpSoundKey, localRacer().position);
}

void bumpCars(PlayerCar& car) {
    App& game = app();
    if (!game.countdownStarted)
        return;
    const RacerRecord& me = localRacer();
    for (const RacerRecord& other : racers()) {
        const Vec3 away = me.position - other.position;
        // Measured between the racer records, not from car.frame. The negated test also skips a
        // distance that is not a number.
        if (!other.inUse || &other == &me || !(length(away) < 2 * carRadius))
            continue;
        if (game.avatarsOn) {
            client::setModelAnimation(*theCharacterModels, game.localSlot, bumpAnimation);
            client::setModelAnimation(*theCharacterModels, slotOf(other), bumpAnimation);
        }
        game.sendPositionNow = true;
        itemDeath::crashed(0, true);
        // Replaces a bounce that bounceOffWalls set in this frame. With several cars in touch, the
        // last one in the racers' order decides.
        car.bounceDirection = unit(away);
        car.bounceSpeed = length(away) * game.car.carBounce;
    }
}

}  // namespace vantorel::car
