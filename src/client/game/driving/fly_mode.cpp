/*
 * Flies a hovering craft from the keyboard. fly turns the keys into changes of speed, sideways
 * drift, yaw and bank, then moves the frame, builds the view and publishes the result as the
 * player's car. The flight values live in one shared record between frames, so the craft coasts
 * and levels out after a key is released.
 */
#include "client/game/driving/fly_mode.h"

#include "client/game/driving/car.h"
#include "client/game/driving/frames.h"
#include "client/game/driving/race_keys.h"

namespace vantorel {
namespace {

struct Flight {
    float yawRate;
    float strafe;
    float bank;
    float speed;
    bool strafing;
};
constexpr Global<Flight> theFlight{0x9e9bb0};

constexpr float hoverHeight = 20;

/// A value at 0 stays there.
void relax(float& value, float amount) {
    if (value != 0)
        value -= std::copysign(amount, value);
}

/// `side` is -1 for left and 1 for right.
void bankTo(Flight& flight, float side) {
    // The bank has the opposite sign to the side: left tilts towards 0.2, which takes 20 calls
    // from level.
    flight.bank = std::clamp(flight.bank - side * 0.01f, -0.2f, 0.2f);
}

void thrust(Flight& flight, float& fuel, float step) {
    // The fuel is the racer's own energy, passed by reference. Thrust stops at 2, so flying never
    // uses up the last of it, and slowing down with S costs nothing.
    if (raceKey('W') && fuel > 2) {
        flight.speed += 0.01f * step;
        fuel -= 0.1f;
    }
    if (raceKey('S'))
        flight.speed -= 0.01f * step;
    flight.speed = std::clamp(flight.speed, -2.0f, 6.0f);
    relax(flight.speed, 0.001f * step);
}

void strafe(Flight& flight, float step) {
    flight.strafing = false;
    for (const auto& [key, side] : {std::pair{'A', -1.0f}, {'D', 1.0f}}) {
        if (raceKey(key)) {
            flight.strafing = true;
            bankTo(flight, side);
            flight.strafe += side * 0.001f * step;
        }
    }
    flight.strafe = std::clamp(flight.strafe + (flight.strafe > 0 ? -0.0005f : 0.0005f) * step, -0.2f, 0.2f);
}

void turn(Flight& flight, float step) {
    for (const auto& [key, side] : {std::pair{VK_LEFT, -1.0f}, {VK_RIGHT, 1.0f}}) {
        if (raceKey(key)) {
            flight.yawRate += side * 0.001f;
            bankTo(flight, side);
            // Turning brakes the craft towards standstill, whether it flies forwards or backwards.
            flight.speed += flight.speed > 0 ? -0.03f : 0.03f;
        }
    }
    relax(flight.bank, 0.001f);
    flight.yawRate = std::clamp(flight.yawRate, -0.005f, 0.005f);
    relax(flight.yawRate, 0.0005f * step);
}

}  // namespace

void fly(Flyer& flyer) {
    RacerRecord& racer = localRacer();
    Flight& flight = *theFlight;
    // A step of 0 keeps the thrust and strafe keys of a dead racer from adding any speed.
    const float step = racer.alive ? app().frameStep : 0;
    thrust(flight, racer.energy, step);
    strafe(flight, step);
    turn(flight, step);

    Frame& frame = *flyer.frame;
    yaw(frame, flight.yawRate);
    frame.position += frame.look * flight.speed + frame.right * flight.strafe;
    // This also squares up the frame's axes in place, so the frame published below has them
    // corrected. The view still uses the height from before the reset to 20.
    viewMatrixImpl(frame, flyer.view);
    frame.position.y = hoverHeight;
    flyer.moved = true;
    publishCar(*thePlayerCar, frame, flight.bank);
}

}  // namespace vantorel
