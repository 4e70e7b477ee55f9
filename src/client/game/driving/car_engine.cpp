// Speed: the pedals, the gears, drifting and boosts.
#include "client/engine/audio/sound.h"
#include "client/engine/effects/sparks.h"
#include "client/game/driving/car_steps.h"
#include "client/game/driving/frames.h"
#include "client/game/driving/race_keys.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/track/pads.h"
#include "client/host/system.h"

namespace vantorel::car {
namespace {

constexpr float gearTopSpeeds[gearCount] = {10, 20, 30, 40, 60};
constexpr float topReverseSpeed = 10;
constexpr float boostSpeed = 60;
constexpr int32_t mostItems = 3;
constexpr float gaugePerItem = 10000;

// A key is armed once it has been seen released.
constexpr Global<bool> gearUpArmed{0x9e98d8};
constexpr Global<bool> gearDownArmed{0x9e98d0};
constexpr Global<bool> handbrakeArmed{0x9e98d9};

/// True in the first frame in which a key is held.
bool pressed(Global<bool> armed, bool held) {
    return std::exchange(*armed, !held) && held;
}

/// The handbrake sets the skid's volume only while the sound is on; the drift sets it either way.
void setSkidding(bool skidding, bool withSoundOnly = true) {
    const App& game = app();
    if (game.sound.effectsOn || !withSoundOnly)
        setChannelVolume(game.drift.skidChannel, skidding ? game.sound.effectVolume / 2 : 0);
}

bool leansHard(const PlayerCar& car) {
    return std::abs(car.steering) > 0.2f;
}

void skid(float step) {
    setSkidding(true);
    addSpark(*theSparks);
    // The product is cut to a whole number before it is added, so a step of 1.6 adds 3 and a step
    // below 0.5 adds nothing.
    app().drift.amount += static_cast<int32_t>(2 * step);
}

void playGearSound(const char* name, Global<bool> key) {
    playPlainSound(name, key.get(), SoundClass::QuietEffect);
}

// Stores the turn that drift() then applies frame after frame. With neither steering key held the
// old direction stays, and with both held the right wins, being tested last.
void startDrift(const PlayerCar& car) {
    *driftTurn = app().car.speedRaceShiftTurn;
    *driftHeading = unit(car.frame.look);
    if (steersLeft())
        *driftDirection = -1;
    if (steersRight())
        *driftDirection = 1;
    if (car.onGround)
        playGearSound("Brake.wav", downshiftBrakeSoundKey);
    playGearSound("Down.Wav", gearDownSoundKey);
}

bool boostHasRunOut() {
    const ShotMarks& pickups = *theShotMarks;
    // A boost from a pickup lasts 800 ms plus 8 ms for each point of the bonus, so a bonus of 25
    // gives 1000 ms. The unsigned difference stays correct when the millisecond clock wraps round.
    if (pickups.boosting)
        return timeGetTime() - pickups.takenAt > static_cast<uint32_t>(800 + 8 * app().car.boosterTimeBonus);
    return timeGetTime() - theBooster->startedAt > 1000;
}

}  // namespace

void accelerate(PlayerCar& car, float step) {
    if (car.onGround && car.keys.forward)
        car.speed = std::min(car.speed + car.acceleration * step, car.topSpeed);
    if (*jumping)
        car.speed = std::min(car.speed, car.topSpeed);
    if (car.keys.backward) {
        car.speed -= car.acceleration * step;
        if (!car.reversed)
            car.speed = std::max(car.speed, -topReverseSpeed);
    }
}

void fillItemGauge(float step) {
    const App& game = app();
    RacerRecord& racer = localRacer();
    // Full hands stop the gauge where it is, and it goes on from there once an item has been used.
    if (!game.mayDrive || racer.itemsHeld >= mostItems)
        return;
    // In an item race, the racers at the back earn theirs faster. Before the first count of the racers
    // in use the share would be a division by 0, and the gauge infinite or NaN for the rest of the race.
    const float share = 900.0f / static_cast<float>(std::max(game.racersInUse, 1));
    // With 8 racers the share is 112.5, so a step is worth 5 + 15 = 20 to the last and 5 + 1.875
    // to the first.
    if (game.rules.itemRace)
        racer.itemGauge += 5 * step + static_cast<float>(racer.place) * share / 60 * step;
    else
        racer.itemGauge += 60 * step;
    if (racer.itemGauge >= gaugePerItem) {
        // Subtracting instead of clearing keeps the surplus: 10040 leaves 40 towards the next
        // item.
        racer.itemGauge -= gaugePerItem;
        ++racer.itemsHeld;
    }
}

void useHandbrake(PlayerCar& car, float step) {
    // The speed is part of the condition, so a car that slows to 10 lets go of the handbrake by
    // itself, which silences the skid and re-arms the brake sound.
    const bool pulled = raceKey(VK_SHIFT) && car.speed > 10;
    if (pressed(handbrakeArmed, pulled))
        playPlainSound("Brake.wav", handbrakeSoundKey.get());
    if (!pulled)
        return setSkidding(false);

    const CarParameters& tuning = app().car;
    car.speed *= tuning.itemRaceShiftSlowdown;
    if (steersLeft())
        client::rotateAboutUp(car.frame, -(tuning.itemRaceShiftTurn * step));
    if (steersRight())
        client::rotateAboutUp(car.frame, tuning.itemRaceShiftTurn * step);
    if (leansHard(car))
        skid(step);
}

void shiftGears(PlayerCar& car) {
    App& game = app();
    // While the car is braking or backing up both shift keys count as released, so one that is
    // still down afterwards shifts at once.
    const bool allowed = !car.keys.backward;
    if (pressed(gearUpArmed, allowed && layoutKey('A', 'Q'))) {
        *gearBeforeShift = std::exchange(game.gear, std::min(game.gear + 1, topGear));
        if (game.gear < topGear)
            playGearSound("Up.Wav", gearUpSoundKey);
    }
    if (pressed(gearDownArmed, allowed && raceKey(VK_LSHIFT))) {
        game.gear = std::max(game.gear - 1, 0);
        // Tested after the shift: going from gear 2 to 1 starts a drift, going from 1 to 0 does
        // not.
        if (game.gear > 0)
            startDrift(car);
    }
}

void drift(PlayerCar& car, float step) {
    if (*windowActive && !steersLeft() && !steersRight()) {
        *driftDirection = 0;
        *driftTurn = 0;
    }
    *driftTurn *= 0.999f;
    if (*driftDirection == -1)
        client::rotateAboutUp(car.frame, -*driftTurn);
    if (*driftDirection == 1)
        client::rotateAboutUp(car.frame, *driftTurn);

    // The turn shrinks by a thousandth a call and would linger for very long, so this threshold
    // decides when the skid ends. From 0.02 that takes about 5300 calls.
    if (*driftTurn > 0.0001f && leansHard(car)) {
        setSkidding(true, false);
        addSpark(*theSparks);
        app().drift.gauge += 3 * step;
        app().drift.amount += static_cast<int32_t>(2 * step);
    } else {
        setSkidding(false, false);
    }
}

void applyGear(PlayerCar& car) {
    App& game = app();
    // Item races shift by themselves, one unit of speed below each gear's limit.
    if (game.rules.itemRace && car.speed > 0)
        game.gear = (car.speed > 9) + (car.speed > 19) + (car.speed > 29);
    // A gear outside the tables leaves the car's top speed and acceleration as they were.
    if (game.gear < 0 || game.gear > topGear)
        return;
    // At speed 25 an item race has picked gear 2 and so a limit of 30. Passing 29 picks gear 3
    // before that limit can hold the car back.
    car.topSpeed = gearTopSpeeds[game.gear];
    car.acceleration = game.rules.itemRace ? game.car.itemRacePower : game.car.gearPower[game.gear];
}

void boost(PlayerCar& car) {
    App& game = app();
    if (!theBooster->running) {
        *zoomTarget = game.baseFieldOfView;
        // Without a running booster the flag survives only as long as the drift's speed kick does.
        game.boosting = game.boosting && game.drift.speedKick;
        game.fieldOfView = *zoomTarget + (game.fieldOfView - *zoomTarget) * 0.98f;
        return;
    }
    // The call that finds the time used up still gives the full boost below; the next one takes
    // the branch above.
    if (boostHasRunOut())
        theBooster->running = theShotMarks->boosting = false;

    // A base of 1.5 gives 1.1 and a base of 1.6 gives 1.2, while a base of 1.3 would give 0.9 and
    // is replaced by 1.1.
    const float widened = game.baseFieldOfView - 0.4f;
    *zoomTarget = widened < 1 ? 1.1f : widened;
    car.speed = boostSpeed;
    car.acceleration = 2;
    game.boosting = true;
    game.fieldOfView = *zoomTarget + (game.fieldOfView - *zoomTarget) * 0.9f;
}

}  // namespace vantorel::car
