// Leaving the ground, flying and landing.
#include "client/engine/audio/sound.h"
#include "client/engine/collision/collision.h"
#include "client/game/driving/car_steps.h"
#include "client/game/driving/race_keys.h"
#include "client/game/track/checkpoints.h"
#include "client/game/track/pads.h"
#include "client/game/track/race_log.h"

#include <utility>

namespace vantorel::car {
namespace {

constexpr float faceReach = 400;
/// The ground ray starts this far above the car.
constexpr float probeHeight = 100;
/// A car that is driving stays on ground that drops away by less than this in a frame.
constexpr float suspensionTravel = 3;
constexpr float gravity = 0.4f;
constexpr float hardLandingAirTime = 20;

// Being thrown up ends a running boost and replaces the launch speed of a jump under way.
void throwUp(PlayerCar& car, float speed) {
    car.airborne = true;
    car.launchSpeed = speed;
    *jumping = false;
    theBooster->running = false;
    app().regionFlag = 1;
}

// The look is rebuilt from the old right axis, which keeps the heading, and the right axis then
// from the new look. The order matters, since each cross product uses the result before it.
void squareUp(Frame& frame, Vec3 up) {
    frame.look = cross(frame.right, up);
    frame.right = cross(up, frame.look);
}

RayHit findGround(PlayerCar& car) {
    // The empty hit has a height of 0, which followGround takes as no ground.
    if (app().freeView)
        return {};
    carGroundQuery = true;
    // A miss leaves the normal as it was.
    RayHit ground{.normal = car.groundNormal};
    // The ray runs against the last known normal instead of straight down, so the car keeps to
    // slopes. The flag around the call must be lowered again before other rays are cast.
    client::groundListed(*theWorld, ground.height, ground.distance, car.groundNormal,
                         car.frame.position + car.groundNormal * probeHeight, -car.groundNormal,
                         car.nearFaces);
    carGroundQuery = false;
    localRacer().groundNormal = car.groundNormal;
    return ground;
}

void land(PlayerCar& car, float height) {
    *contactBefore = std::exchange(*lastContact, car.frame.position);
    *contactNormal = car.groundNormal;
    squareUp(car.frame, car.groundNormal);
    car.frame.position.y = height;
    car.keys.hardLanding = *airTime > hardLandingAirTime;
    if (car.keys.hardLanding) {
        *airTime = 0;
        playPlainSound("snowfall4.wav", landingSoundKey.get());
        if (car.blownUp)
            resyncCheckpoint(*theCheckpoints);
        app().sendPositionNow = true;
    }
    // This and the checkpoint test above need `blownUp` as the flight left it, so they must come
    // before the flags are cleared at the end.
    if (car.blownUp)
        car.launchSpeed = -1;
    car.fallSpeed = 0;
    car.onGround = true;
    *jumping = false;
    car.blownUp = car.trapped = car.jolted = false;
}

void fall(PlayerCar& car, float step) {
    app().groundedFrames = 0;
    *airTime += step;
    car.frame.up = mix(car.frame.up, worldUp, 0.05f);
    squareUp(car.frame, car.frame.up);
    // Makes the next frame's ground ray point straight down.
    car.groundNormal = worldUp;
    // The speed changes before the height does: from rest, two steps of 1 fall 0.4 and then 0.8.
    car.fallSpeed -= gravity * step;
    car.frame.position.y += car.fallSpeed * step;
}

}  // namespace

// Sees only the faces in `car.nearFaces`, which followGround refreshes, so a ray cast before that
// works on the last frame's list.
RayHit castRay(const PlayerCar& car, Vec3 origin, Vec3 direction) {
    RayHit hit;
    client::groundListed(*theWorld, hit.height, hit.distance, hit.normal, origin, direction, car.nearFaces);
    return hit;
}

void launch(PlayerCar& car, float step) {
    const App& game = app();
    if (layoutKey('W', 'Z') && car.onGround && game.mayDrive) {
        car.airborne = true;
        car.launchSpeed = game.car.jumpPower;
        *jumping = true;
    }
    // Cleared in each call and set again by land(), so the jump test above must come first: it
    // still sees the last frame's contact.
    car.onGround = false;

    if (car.blownUp)
        throwUp(car, 30);
    // Comes second, so a car that is both blown up and trapped leaves at 5 and not at 30.
    if (car.trapped || car.jolted)
        throwUp(car, 5);
    if (car.airborne)
        car.frame.position += car.frame.up * (car.launchSpeed * step);
}

float followGround(PlayerCar& car, float step) {
    *frameStartPosition = localRacer().position;
    facesNear(car.frame.position, faceReach, car.nearFaces, *car.collisionMatrix, *car.collisionMesh);
    const RayHit ground = findGround(car);

    const float clearance = std::abs(car.frame.position.y - ground.height);
    // The shadow shrinks with height: 1.2 on the ground, 1.0 at 20 and nearly 0.2 just below 100.
    // Beyond that it keeps its last size.
    if (clearance < 100)
        car.shadowScale = 1.2f - 0.01f * clearance;

    if (car.airborne)
        *airbornePosition = localRacer().position;
    // The ray starts 100 above the car, so a distance of 102 means ground 2 below it. A driving
    // car is set down on that, while an airborne one flies on.
    const float reach = car.airborne ? probeHeight : probeHeight + suspensionTravel;
    if (ground.height != 0 && ground.distance < reach)
        land(car, ground.height);
    else
        fall(car, step);
    return ground.height;
}

}  // namespace vantorel::car
