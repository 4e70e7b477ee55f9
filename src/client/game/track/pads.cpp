/*
 * Keeps the lists of jump pads and speed pads and tests the player's car against them. Adds fill
 * the first inactive entry and do nothing when the list is full. A touched jump pad writes the
 * launch into the car, while a speed pad starts the timer of the shared boost.
 */
#include "client/game/track/pads.h"

#include "client/engine/audio/sound.h"
#include "client/engine/render/device_states.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/sound_keys.h"
#include "client/host/system.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

constexpr float usualJumpRadius = 500;
constexpr float speedPadRadius = 200;

template <class List>
auto padsOf(List& list) {
    return firstEntries(list.pads, list.count);
}

template <class Pad>
bool touches(const Pad& pad, float radius) {
    // The comparison is strict, so a car at exactly the radius does not touch the pad.
    return pad.active && distance(thePlayerCar->frame.position, pad.point) < radius;
}

}  // namespace

void addJumpPad(JumpPads& list, Vec3 point, float launchSpeed, float radius) {
    if (JumpPad* pad = firstInactive(padsOf(list)))
        *pad = {true, point, launchSpeed, radius == 0 ? usualJumpRadius : radius};
}

void clearJumpPads(JumpPads& list) {
    deactivate(padsOf(list));
}

void jumpPads(JumpPads& list) {
    // The loop does not stop at the first hit: where pads overlap, the last one touched sets the
    // launch speed.
    for (const JumpPad& pad : padsOf(list)) {
        if (!touches(pad, pad.radius))
            continue;
        playPlainSound("WAV/charc-jump.wav", jumpPadSoundKey.get());
        app().jumpPadFlight = true;
        thePlayerCar->launchSpeed = pad.launchSpeed;
        thePlayerCar->airborne = true;
    }
    resetWorldTransform();
}

void addSpeedPad(Booster& booster, Vec3 point) {
    if (SpeedPad* pad = firstInactive(padsOf(booster)))
        *pad = {true, point};
}

void clearFlags(Booster& booster) {
    deactivate(padsOf(booster));
    booster.running = false;
}

void nearMarker(Booster& booster) {
    if (std::ranges::any_of(padsOf(booster),
                            [](const SpeedPad& pad) { return touches(pad, speedPadRadius); })) {
        booster.running = true;
        // Restarted on each call while the car is on a pad, so the boost's time counts from the
        // last contact.
        booster.startedAt = timeGetTime();
    }
}

}  // namespace vantorel
