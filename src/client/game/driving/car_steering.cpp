/*
 * Winds the steering value towards the held side and turns the car's frame. steer first updates
 * that value, then lets pivot add an extra turn to a slow car, and last applies the regular turn,
 * whose size depends on the gear and on the steering just wound. Left is positive in the steering
 * value but negative in the angles given to rotateAboutUp.
 */
#include "client/game/driving/car_steps.h"
#include "client/game/driving/frames.h"

namespace vantorel::car {
namespace {

constexpr float fullLock = 0.6f;
constexpr float baseTurnRate = 0.01f;
constexpr float pivotRate = 0.03f;
constexpr float pivotBelowSpeed = 15;

void turnWheel(PlayerCar& car) {
    // Winding back is four times as quick: 40 calls go from the centre to full lock, 10 calls
    // return.
    constexpr float windOn = 0.015f;
    constexpr float windBack = 0.06f;
    if (car.keys.right)
        car.steering -= car.steering > 0 ? windBack : windOn;
    if (car.keys.left)
        car.steering += car.steering < 0 ? windBack : windOn;
    if (!car.keys.left && !car.keys.right)
        car.steering *= 0.98f;
    car.steering = std::clamp(car.steering, -fullLock, fullLock);
}

float turnFactor(const PlayerCar& car) {
    const App& game = app();
    if (game.rules.itemRace)
        return game.car.itemRaceTurn;
    // Runs from 1.0 at the centre to 2.2 at full lock; a steering value of 0.3 gives 1.6. A gear
    // outside the table uses this factor alone.
    const float lock = std::abs(car.steering) / fullLock * 1.2f + 1.0f;
    return game.gear >= 0 && game.gear <= topGear ? lock * game.car.gearTurn[game.gear] : lock;
}

/// A slow car turns almost on the spot. Braking into a bend from speed keeps the steering's sense;
/// backing up reverses it.
void pivot(PlayerCar& car) {
    const CarKeys& keys = car.keys;
    if (!keys.backward || keys.forward || !(keys.left || keys.right))
        *brakeTurning = false;
    else if (car.speed > 20)
        *brakeTurning = true;

    // Written as a negation so that a NaN speed leaves here as well.
    if (!(car.speed < pivotBelowSpeed))
        return;
    const auto turn = [&](float angle) {
        if (keys.left)
            client::rotateAboutUp(car.frame, -angle);
        if (keys.right)
            client::rotateAboutUp(car.frame, angle);
    };
    if (*brakeTurning) {
        turn(pivotRate);
        return;
    }
    if (keys.backward)
        turn(-pivotRate);
    if (keys.forward)
        turn(pivotRate);
}

}  // namespace

void steer(PlayerCar& car, float step) {
    turnWheel(car);
    if (app().mayDrive)
        pivot(car);

    car.turnRate = baseTurnRate;
    const float sign = car.speed > 0 ? 1.0f : -1.0f;
    const float factor = turnFactor(car);
    const float bonus = app().car.turningBonus;
    if (car.keys.left) {
        const float angle = -(car.turnRate * factor * step * sign);
        // The bonus counts in percent: 20 turns the car 1.2 times as far. The right turn below
        // works out the same amount with the opposite sign.
        client::rotateAboutUp(car.frame, angle * (1 + 0.01f * bonus));
    }
    if (car.keys.right) {
        const float angle = sign * factor * car.turnRate * step;
        client::rotateAboutUp(car.frame, angle + 0.01f * angle * bonus);
    }
}

}  // namespace vantorel::car
