#include "client/game/driving/car_steps.h"
#include "client/game/driving/frames.h"

namespace vantorel::car {
namespace {

constexpr float fullLock = 0.6f;
constexpr float baseTurnRate = 0.01f;
constexpr float pivotRate = 0.03f;
constexpr float pivotBelowSpeed = 15;

/// -1 for left, 1 for right, and 0 for neither or both.
float turnWanted(const CarKeys& keys) {
    return static_cast<float>(keys.right - keys.left);
}

void turnWheel(PlayerCar& car) {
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
    const float lock = 1 + 1.2f * std::abs(car.steering) / fullLock;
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

    const float sense = *brakeTurning ? 1 : static_cast<float>(keys.forward - keys.backward);
    if (car.speed < pivotBelowSpeed && sense * turnWanted(keys) != 0)
        yaw(car.frame, sense * turnWanted(keys) * pivotRate);
}

}  // namespace

void steer(PlayerCar& car, float step) {
    turnWheel(car);
    if (app().mayDrive)
        pivot(car);

    car.turnRate = baseTurnRate;
    const float wanted = car.speed > 0 ? turnWanted(car.keys) : -turnWanted(car.keys);
    if (wanted != 0)
        yaw(car.frame, wanted * car.turnRate * turnFactor(car) * step * (1 + app().car.turningBonus / 100));
}

}  // namespace vantorel::car
