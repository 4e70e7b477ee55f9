/*
 * Runs the client's race code one frame at a time on a frozen clock, and works out the keys that a
 * plain driver would hold. prepareRace fills the global game state first, startRaceOn then loads a
 * map, and each stepRace moves the clock and the race by one frame. pilotCar writes the wishes of
 * pilotKeys into the keyboard state, so it belongs before the step that is to act on them. The
 * state lives in the process's globals and carries over from race to race, except for what
 * prepareRace sets again.
 */
#include "support/race.h"

#include "client/game/driving/car.h"
#include "client/game/driving/racer_motion.h"
#include "client/game/hud/race_hud.h"
#include "client/game/track/map_loading.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/game/track/race_progress.h"
#include "client/game/track/racer_slots.h"
#include "client/host/system.h"
#include "client/platform/window/input_script.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/graphics.h"
#include "client/state/map_cache.h"
#include "client/state/shell_globals.h"
#include "support/graphics.h"

namespace vantorel::test {
namespace {

using window::setKey;

// Counts on across races, so the clock does not jump back when a second race is prepared.
uint32_t frames = 0;

void showClock() {
    // Multiplying before dividing keeps rounding from adding up: frames 1, 2 and 3 give 10016,
    // 10033 and 10050.
    freezeClock(10000 + frames * 1000 / 60);
}

// Both gear tables need room for five entries, because the copies do not check the size of their
// target.
void tuneCar(CarParameters& car) {
    car.wallBounce = 0.95f;
    car.carBounce = 0.11f;
    car.jumpPower = 10.8f;
    car.speedRaceShiftTurn = car.itemRaceShiftTurn = 0.0075f;
    car.itemRaceShiftSlowdown = 0.985f;
    std::ranges::copy(std::array{1.1f, 0.9f, 0.8f, 0.6f, 0.4f}, car.gearTurn);
    std::ranges::copy(std::array{1.0f, 0.8f, 0.5f, 0.3f, 0.1f}, car.gearPower);
    car.itemRaceTurn = 1.2f;
    car.itemRacePower = 0.5f;
    car.itemDrift = 3.5f;
    car.speedDrift = 5;
    car.maxTurn = 0.45f;
    car.turnStep = 0.01f;
    car.turnReturn = 0.9f;
    car.targetRangeLevel = 1;
}

}  // namespace

void prepareRace(bool itemRace) {
    showClock();
    if (!theDevice)
        theDevice.slot() = makeTestDevice().detach();
    *windowActive = true;
    // Keys held at the end of an earlier race would otherwise still be down in this one.
    for (int32_t key = 1; window::isKeyCode(key); ++key)
        setKey(key, false);

    App& game = app();
    tuneCar(game.car);
    game.rules.itemRace = itemRace;
    game.windowWidth = 1024;
    game.windowHeight = 768;
    game.frameStep = game.modelScale = game.chaseSmoothing = 1;
    game.fieldOfView = game.baseFieldOfView = 2.2f;
    game.chaseExtraDistance = 50;
    game.chaseExtraHeight = 8;
    game.distancePerExtraScale = 4000;
    game.slotCount = racerSlotCount;
    game.cameraMode = CameraMode::Chase;
    game.cameraSubMode = CameraSubMode::Following;
    game.drift.skidChannel = -1;
    game.mayDrive = game.raceRunning = game.countdownStarted = true;
    theRaceHud->countdownState = lastHeldCountdownState + 1;
    // These counts are the full capacity of the arrays, whatever number the map uses.
    theJumpPads->count = std::size(theJumpPads->pads);
    theBooster->count = std::size(theBooster->pads);
    theCoins->count = std::size(theCoins->records);

    // The slots are emptied before the local racer is entered, or the reset would take it out
    // again.
    resetSlots(*theRacerSlots);
    resetCamera(*thePlayerCar);
    localRacer().inUse = true;
    localRacer().lap = localRacer().place = 1;
}

bool startRaceOn(int32_t mapIndex, int32_t laps) {
    app().mapIndex = mapIndex;
    app().laps = laps;
    theCheckpoints->on = true;
    // The result is kept until the last position has been copied, which happens after a failed
    // load too.
    const bool loaded = loadMap(*theMapCache);
    // The countdown's frames, which a test skips, leave the car's last position at its start place.
    thePlayerCar->lastPosition = thePlayerCar->frame.position;
    return loaded;
}

void stepRace() {
    // The clock moves first, so all the calls below see the new frame's time.
    ++frames;
    showClock();
    jumpPads(*theJumpPads);
    nearMarker(*theBooster);
    updateRacers(*theRacerSlots);
    carInput(*thePlayerCar);
    raceProgress(*theCheckpoints);
}

// Picks a point between two neighbouring checkpoints, about `lookAhead` from the car, and steers
// by the angle to it. The block must have at least one checkpoint, since indices are taken modulo
// its count.
std::array<KeyWish, 5> pilotKeys(const CheckpointBlock& block, int32_t next, const PlayerCar& car,
                                 const App& game) {
    // The car slides wide, so the pilot aims a second's travel ahead.
    constexpr float lookAhead = 2000;
    // The pilot asks for a higher gear only below this one, and only within 1 of the top speed.
    constexpr int32_t cruisingGear = 3;
    const Vec3 position = car.frame.position;
    const auto gate = [&](int32_t index) { return block.records[index % block.count].position; };

    // Skips checkpoints while the one after is still within reach. The bound ends the loop on a
    // course so small that all of them are.
    while (distance(gate(next + 1), position) < lookAhead && next < 2 * block.count)
        ++next;
    const float nearer = distance(gate(next), position);
    // With the two checkpoints 1500 and 2500 away, the share is 500 / 1000, so the aim lies
    // midway. If they are 3000 and 4000 away it is -1, which the clamp turns into 0: the nearer
    // checkpoint itself.
    const float share = (lookAhead - nearer) / (distance(gate(next + 1), position) - nearer);
    const Vec3 aim = mix(gate(next), gate(next + 1), std::clamp(share, 0.0f, 1.0f)) - position;
    // The angle in radians from the car's nose to the aim, positive to the right. An aim 100 ahead
    // and 10 to the right gives about 0.1, beyond the dead zone of 0.05, so Right is held.
    const float offCourse = std::atan2(dot(aim, car.frame.right), dot(aim, car.frame.look));

    // The gear key is the first weapon key in an item race.
    const bool shiftUp = !game.rules.itemRace && game.gear < cruisingGear && car.speed > car.topSpeed - 1;
    return {{{"Up", true},
             {"Left", offCourse < -0.05f},
             {"Right", offCourse > 0.05f},
             {"Shift", game.rules.itemRace && std::abs(offCourse) > 0.3f},
             {"A", shiftUp, true}}};
}

std::array<KeyWish, 5> homingKeys(Vec3 goal, const PlayerCar& car, const App& game) {
    const Vec3 aim = goal - car.frame.position;
    const float offCourse = std::atan2(dot(aim, car.frame.right), dot(aim, car.frame.look));
    // Close by it lets the car roll until it points at the goal, which a small goal needs.
    constexpr float closeBy = 800;
    // At 500 away and 0.2 off course, Up is released and the car only steers; at 0.05 off, it
    // drives and steers together.
    const bool onCourse = std::abs(offCourse) < 0.1f || length(aim) > closeBy;
    return {{{"Up", onCourse},
             {"Left", offCourse < -0.02f},
             {"Right", offCourse > 0.02f},
             {"Shift", game.rules.itemRace && std::abs(offCourse) > 0.3f},
             {"A", false}}};
}

void pilotCar() {
    // A race that is being set up has no checkpoints yet.
    const CheckpointBlock& block = currentBlock(*theCheckpoints);
    if (block.count == 0)
        return;
    for (const KeyWish& wish : pilotKeys(block, localRacer().checkpoint, *thePlayerCar, app())) {
        // Shift gets its key code here; the other names go through vkByName.
        const int32_t key = wish.name == "Shift" ? int32_t{VK_SHIFT} : window::vkByName(wish.name);
        // A tapped key that is already down is let go, so a lasting wish gives down, up, down on
        // successive calls, and a new press every second time.
        setKey(key, wish.down && !(wish.tapped && window::isKeyDown(key)));
    }
}

}  // namespace vantorel::test
