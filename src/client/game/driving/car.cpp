/*
 * Moves the player's car by one frame and holds the functions that set up, place and rest it.
 * carUpdate first settles speed, gear, drift and steering, then tests walls, ceiling and other
 * cars, and only then moves the car by bounce, slide and drive. The collision steps leave a bounce
 * direction and speed in the car, which rebound turns into movement. rebound also notes
 * lastPosition, from which the next frame's wall test measures the travel. The result goes to the
 * player's racer record through publishCar.
 */
#include "client/game/driving/car.h"

#include "client/game/driving/car_steps.h"
#include "client/game/driving/frames.h"
#include "client/game/driving/race_keys.h"

namespace vantorel {
namespace {

using namespace car;

constexpr Global<Matrix> collisionIdentity{0x9e9848};
constexpr Global<uint32_t> collisionIdentityMask{0x9e9888};
/// Which of the car's remembered values have been given their first value.
constexpr Global<uint32_t> carStaticsMask{0x9e9920};
constexpr uint32_t slideStarted = 0x200;

void rebound(PlayerCar& car) {
    // Noted before the push, so the bounce, slide and drive of this frame all count as travel in
    // the next wall test.
    car.lastPosition = car.frame.position;
    car.bounceSpeed *= app().car.wallBounce;
    car.frame.position += car.bounceDirection * car.bounceSpeed;
}

/// Only item races slow the car down by themselves.
void applyFriction(PlayerCar& car, float step) {
    if (!app().rules.itemRace)
        return;
    // This loss is per frame, the one below per `step`. At speed 0 the lower one adds, so a
    // resting car's speed flickers around 0; driveOn ignores so small a travel.
    if (!raceKey(VK_UP))
        car.speed *= 0.98f;
    if (!car.airborne)
        car.speed += (car.speed > 0 ? -0.05f : 0.05f) * step;
}

void settle(PlayerCar& car) {
    if (!car.onGround)
        return;
    car.airborne = false;
    if (app().jumpPadFlight)
        app().jumpPadFlight = false;
}

// The heading and speed follow the car by 2% a frame, so the car keeps drifting the old way after
// a turn. From zero the heading is the look vector at once, as it is normalized, while the speed
// builds up slowly: at speed 20 it starts with 0.4.
void slide(PlayerCar& car, float step, bool hitWall) {
    constexpr float grip = 0.02f;
    if (!(*carStaticsMask & slideStarted)) {
        *carStaticsMask |= slideStarted;
        *slideHeading = {};
        *slideSpeed = 0;
    }
    *slideHeading = unit(mix(*slideHeading, car.frame.look, grip));
    *slideSpeed = mix(*slideSpeed, car.speed, grip);
    if (hitWall)
        recoverFromWall(car);
    else
        car.frame.position += *slideHeading * (*slideSpeed * 0.5f * step * 0.85f);
}

void driveOn(PlayerCar& car, float step) {
    const App& game = app();
    float travel = car.speed;
    // The further back in the field, the more help a car gets.
    if (car.speed > 10)
        travel += 3 * static_cast<float>(localRacer().place);
    // At speed 20, place 4 and step 1: (20 + 12) * 0.425 = 13.6. A bonus of 5 then adds 5%, which
    // gives 14.28.
    travel = travel * 0.5f * step * 0.85f;
    travel += 0.01f * travel * (game.rules.itemRace ? game.car.itemRaceSpeedBonus : game.car.speedBonus);
    if (std::abs(travel) > 1.5f)
        client::client_48f130(car.frame, game.drift.halfSpeed ? travel / 2 : travel);
}

/// Square and of unit length again, keeping the direction of the look vector.
void squareAxes(Frame& frame) {
    frame.look = unit(frame.look);
    frame.up = unit(cross(frame.look, frame.right));
    frame.right = unit(cross(frame.up, frame.look));
}

}  // namespace

void carUpdate(PlayerCar& car) {
    const float step = app().frameStep;
    launch(car, step);
    const float groundHeight = followGround(car, step);

    accelerate(car, step);
    car.frameScratch = 0;
    *frameScratch = 0;
    fillItemGauge(step);
    if (app().rules.itemRace)
        useHandbrake(car, step);
    else
        shiftGears(car);
    drift(car, step);
    applyGear(car);
    boost(car);
    settle(car);
    steer(car, step);

    const bool hitWall = bounceOffWalls(car);
    bumpCeiling(car);
    bumpCars(car);
    rebound(car);

    applyFriction(car, step);
    slide(car, step, hitWall);
    driveOn(car, step);

    squareAxes(car.frame);
    // Stored only now, but before publishCar, which copies it into the record. The ground normal
    // is not among its copies and follows separately.
    car.groundHeight = groundHeight;
    publishCar(car, car.frame, car.steering);
    localRacer().groundNormal = car.groundNormal;
}

void publishCar(const PlayerCar& car, const Frame& pose, float steering) {
    RacerRecord& racer = localRacer();
    racer.netAxes = {pose.look, pose.up, pose.right};
    racer.netPosition = pose.position;
    racer.steering = steering;
    racer.keys = car.keys;
    racer.groundHeight = car.groundHeight;
    racer.shadowScale = car.shadowScale;
    racer.speed = car.speed;
    racer.topSpeed = car.topSpeed;
    racer.engineValue = car.engineValue;
    racer.airborne = car.airborne;
}

void resetCamera(PlayerCar& car) {
    *collisionIdentityMask |= 1;
    *collisionIdentity = Matrix::identity();
    // Points at the client's shared matrix, which the car does not own.
    car.collisionMatrix = collisionIdentity.get();
    car.fallSpeed = 0;
    car.steering = 0;
    car.steeringWord = 0;
    car.topSpeed = 28;
    car.acceleration = 0.01f;
    car.bounceSpeed = 0;
    car.blownUp = car.trapped = car.jolted = false;
    car.groundNormal = worldUp;
}

// Leaves lastPosition at the old place. Call restCar afterwards, or the next wall test takes the
// jump for travel: 2000 units would let it hit walls up to 1002 away.
void placeCar(PlayerCar& car, Vec3 position) {
    car.frame.position = position;
    car.mode = MoveMode::Free;
    car.reversed = false;
}

void restCar(PlayerCar& car) {
    car.speed = car.fallSpeed = car.bounceSpeed = car.steering = 0;
    car.airborne = car.blownUp = car.trapped = car.jolted = false;
    car.groundNormal = worldUp;
    car.lastPosition = car.frame.position;
    *jumping = *brakeTurning = false;
    *airTime = *driftTurn = *slideSpeed = 0;
    *driftDirection = 0;
    *slideHeading = {};
    app().gear = 0;
    app().jumpPadFlight = false;
}

void describeCar(ImageBuilder& image) {
    image.set(zoomTarget, 2.0f);
    for (const Global<bool> key : {landingSoundKey, handbrakeSoundKey, gearUpSoundKey, downshiftBrakeSoundKey,
                                   gearDownSoundKey, ceilingBumpSoundKey, wallBumpSoundKey})
        image.set(key, true);
}

}  // namespace vantorel
