/*
 * Drives a car frame by frame over a small course of one floor and one wall and checks the speed,
 * heading, position, gear and sounds that come out. The fixture works on the game's global player
 * car; start() has to come first in a test, as it picks the race mode, builds the course and lets
 * the car settle. A test then sets keys or car state, calls drive() and reads back the globals
 * that the game code wrote. Most expected numbers are sums of per-frame rates, so a changed rate
 * or frame count shifts them.
 */
#include "client/engine/audio/sound.h"
#include "client/engine/collision/collision.h"
#include "client/game/driving/car.h"
#include "client/game/driving/car_steps.h"
#include "client/game/driving/frames.h"
#include "client/game/track/object_pools.h"
#include "client/game/track/pads.h"
#include "client/game/track/sound_keys.h"
#include "client/host/system.h"
#include "client/platform/window/keyboard.h"
#include "client/platform/window/virtual_keys.h"
#include "client/state/map_cache.h"
#include "client/state/shell_globals.h"
#include "support/race.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

using window::setKey;

constexpr float floorHeight = 100;
// The longest drive, 601 frames at no more than about 35.2 units each, ends below 21,200, so the
// wall plays no part unless a test places the car near it.
constexpr float wallZ = 30000;

/// A car at rest on a wide floor, facing +z, with a wall far ahead.
class Car : public testing::Test {
protected:
    // Tests call this themselves instead of relying on SetUp, because the race mode has to be
    // known before the race is prepared.
    void start(bool itemRace) {
        test::prepareRace(itemRace);
        CollisionMesh& mesh = currentMapSlot().collision;
        // Setting the count to 0 drops the faces the slot held; the two added next are then the
        // whole course.
        mesh.faceCount = 0;
        mesh.addFace({-60000, floorHeight, -9000}, {0, floorHeight, 90000}, {60000, floorHeight, -9000});
        mesh.addFace({-9000, 0, wallZ}, {0, 5000, wallZ}, {9000, 0, wallZ});
        initWorld(*theWorld, mesh);
        car.collisionMesh = &mesh;
        initFrame(car.frame);
        placeCar(car, {0, floorHeight, 0});
        restCar(car);
        // The keys arm, and the car takes its gear's values.
        drive(2);
        // Back to exactly 0, so that sums such as 10 x 0.45 start from nothing.
        car.speed = 0;
    }

    void drive(int frames) {
        while (frames-- > 0)
            test::stepRace();
    }

    // Takes two frames: one with the key down and one with it up, so that the next tap counts as a
    // new press. Tests that count frames must include both.
    void tap(int32_t key) {
        setKey(key, true);
        drive(1);
        setKey(key, false);
        drive(1);
    }

    // In radians: 0 faces +z, and a turn towards +x is positive.
    float heading() const { return std::atan2(car.frame.look.x, car.frame.look.z); }

    PlayerCar& car = *thePlayerCar;
};

TEST_F(Car, ItemRaceAcceleratesAndShiftsByItself) {
    start(true);
    setKey(VK_UP, true);
    drive(10);
    // Each frame gains 0.5 and loses 0.05 to rolling resistance, so ten frames give 4.5.
    EXPECT_NEAR(car.speed, 10 * (0.5f - 0.05f), 1e-4f);
    drive(590);
    EXPECT_EQ(app().gear, 3);
    // Gear 3 tops out at 40, and the resistance of 0.05 still comes off after that limit, so the
    // speed settles at 39.95.
    EXPECT_FLOAT_EQ(car.speed, 39.95f);

    const float before = car.frame.position.z;
    drive(1);
    // Driven and sliding halves, and the leader's catch-up of 3: (39.95 + 3 + 39.95) x 0.425.
    EXPECT_NEAR(car.frame.position.z - before, 35.2325f, 0.01f);
    EXPECT_EQ(localRacer().netPosition, car.frame.position);
}

TEST_F(Car, ResetGivesTheStartingValuesAndKeepsTheRest) {
    start(false);
    constexpr Global<uint32_t> identityMask{0x9e9888};
    *identityMask = 0x10;
    app().gear = 2;
    car.speed = 17;
    car.fallSpeed = car.steering = car.bounceSpeed = 3;
    car.steeringWord = 0xdeadbeef;
    car.blownUp = car.trapped = car.jolted = true;
    car.groundNormal = {0, 0, 1};
    car.collisionMatrix = nullptr;

    resetCamera(car);
    // The reset adds the lowest bit and leaves the bit that was already set: 0x10 becomes 0x11.
    EXPECT_EQ(*identityMask, 0x11u);
    // The matrix was dropped above, so the reset has to supply a new one and not just overwrite
    // the old.
    ASSERT_NE(car.collisionMatrix.get(), nullptr);
    EXPECT_EQ(*car.collisionMatrix, Matrix::identity());
    EXPECT_EQ(car.fallSpeed, 0);
    EXPECT_EQ(car.steering, 0);
    EXPECT_EQ(car.steeringWord, 0u);
    EXPECT_EQ(car.bounceSpeed, 0);
    EXPECT_EQ(car.topSpeed, 28);
    EXPECT_FLOAT_EQ(car.acceleration, 0.01f);
    EXPECT_FALSE(car.blownUp || car.trapped || car.jolted);
    EXPECT_EQ(car.groundNormal, (Vec3{0, 1, 0}));
    // The speed and the gear are the race's own.
    EXPECT_EQ(car.speed, 17);
    EXPECT_EQ(app().gear, 2);
}

TEST_F(Car, HalfTheFrameRateDoublesEachStep) {
    start(true);
    app().frameStep = 2;
    setKey(VK_UP, true);
    drive(5);
    // With a frame step of 2, five frames count as ten: 5 x 2 x 0.45 = 4.5, the same speed as ten
    // single steps.
    EXPECT_NEAR(car.speed, 4.5f, 1e-4f);
}

TEST_F(Car, EachGearHasItsTopSpeedAndAHeldKeyShiftsOnce) {
    start(false);
    setKey(VK_UP, true);
    drive(5);
    // A speed race has no rolling resistance: the gear's power alone.
    EXPECT_NEAR(car.speed, 5 * 1.0f, 1e-4f);
    // A stays down for three frames at each shift. Were a held key to shift again, gears would be
    // skipped and the next pass would miss its top speed.
    for (const float top : {10.0f, 20.0f, 30.0f, 40.0f}) {
        drive(45);
        EXPECT_FLOAT_EQ(car.speed, top);
        setKey('A', true);
        drive(3);
        setKey('A', false);
    }
    // One frame with A up, so that the tap after it is a fresh press.
    drive(1);
    tap('A');
    EXPECT_EQ(app().gear, topGear);
    EXPECT_EQ(car.topSpeed, 60);
}

TEST_F(Car, ReversingIsLimitedAndKeysNeedTheWindow) {
    start(false);
    setKey(VK_DOWN, true);
    drive(30);
    EXPECT_FLOAT_EQ(car.speed, -10);
    // The level of a held key builds up apart from its on and off state and has reached its full
    // 255 here.
    EXPECT_EQ(car.keyLevels.backward, 255);
    *windowActive = false;
    drive(1);
    // The key is still held down, yet without the active window it no longer counts as pressed.
    EXPECT_FALSE(car.keys.backward);
}

TEST_F(Car, DownshiftInABendDriftsUntilTheArrowsAreLetGo) {
    start(false);
    app().gear = 3;
    car.speed = 30;
    setKey(VK_RIGHT, true);
    setKey(VK_LSHIFT, true);
    drive(1);
    EXPECT_EQ(app().gear, 2);
    // The drift keeps the heading from before this frame's turn, which is still straight along +z.
    EXPECT_NEAR(car::driftHeading->z, 1, 1e-6f);
    // The drift's 0.0075 x 0.999, and 0.01 x (1 + 1.2 x 0.015 / 0.6) x 0.8 of steering.
    EXPECT_NEAR(heading(), 0.0074925f + 0.00824f, 1e-6f);

    // The wheel passes 0.2 in the 14th frame; from the next on, each adds 3 to the gauge.
    drive(19);
    // The wheel moves 0.015 a frame, so 14 frames give 0.21. Of the 20 frames driven, the 15th to
    // the 20th count: 6 x 3 = 18.
    EXPECT_EQ(app().drift.gauge, 6 * 3);

    setKey(VK_RIGHT, false);
    const float atRelease = heading();
    drive(5);
    // Neither the drift nor the steering turns the car any further once the arrow is up.
    EXPECT_FLOAT_EQ(heading(), atRelease);
}

TEST_F(Car, HandbrakeTradesSpeedForTurnAndATrapSwapsTheArrows) {
    start(true);
    car.speed = 30;
    theKeyInverters->inverted = true;
    theKeyInverters->invertedAt = timeGetTime();
    setKey(VK_RIGHT, true);
    setKey(VK_SHIFT, true);
    drive(1);
    // The right arrow is held, but the swapped arrows make the turn negative: 0.0075 + 0.012 =
    // 0.0195 to the left.
    EXPECT_NEAR(heading(), -(0.0075f + 0.012f), 1e-6f);
    // Both factors apply before the resistance comes off: 30 x 0.985 x 0.98 = 28.959, less 0.05 is
    // 28.909.
    EXPECT_NEAR(car.speed, 30 * 0.985f * 0.98f - 0.05f, 1e-4f);
    drive(151);
    EXPECT_FALSE(theKeyInverters->inverted);
}

TEST_F(Car, JumpFollowsItsArcAndLandsHard) {
    start(false);
    const Vec3 atRest = *car::lastContact;
    EXPECT_FLOAT_EQ(atRest.y, floorHeight);
    tap('W');
    // The tap has already used two frames, so this makes 26.
    drive(24);
    // 26 x 10.8, less 0.4 x (1 + ... + 26).
    EXPECT_NEAR(car.frame.position.y - floorHeight, 140.4f, 0.01f);
    drive(28);
    // By the same arc the car is level with the floor after 53 frames (53 x 10.8 = 0.4 x 1431) and
    // 10.8 below it after 54, and it still counts as airborne.
    EXPECT_TRUE(car.airborne);
    localRacer().position = {7, 8, 9};
    carUpdate(car);
    // Both positions come from the racer record, not from the car's frame, which is why the record
    // was given a value of its own.
    EXPECT_EQ(*car::frameStartPosition, (Vec3{7, 8, 9}));
    EXPECT_EQ(*car::airbornePosition, (Vec3{7, 8, 9}));
    Vec3 lastAloft = car.frame.position;
    while (car.airborne) {
        // Kept from before the step, so that after the loop it holds the last place in the air,
        // against which the landing contact is bounded.
        lastAloft = car.frame.position;
        drive(1);
    }
    EXPECT_FLOAT_EQ(car.frame.position.y, floorHeight);
    EXPECT_TRUE(localRacer().keys.hardLanding);
    // The touch before the landing is the one of the car at rest; the landing's is below the floor.
    EXPECT_EQ(*car::contactBefore, atRest);
    EXPECT_LT(car::lastContact->y, floorHeight);
    EXPECT_GT(car::lastContact->y, lastAloft.y - 30);
    EXPECT_EQ(*car::contactNormal, (Vec3{0, 1, 0}));
}

TEST_F(Car, EachOneShotSoundIsKeptAliveByItsOwnKey) {
    start(false);
    app().sound = {.effectVolume = 1, .musicVolume = 1, .musicOn = true, .effectsOn = true};
    initSound(*theSound);
    // Looks for a channel in use whose file path ends in the given name and returns the address of
    // its key, or null when no such channel exists. The checks compare addresses, as the keys all
    // hold true and their values could not tell them apart.
    const auto keyOf = [](std::string_view file) -> const void* {
        for (const SoundChannel& record : theSound->channels)
            if (record.inUse && std::string_view(theSound->slots[record.slot].path.c_str()).ends_with(file))
                return record.keepAlive.get();
        return nullptr;
    };
    for (const Global<bool> key : {car::landingSoundKey, car::gearUpSoundKey, car::downshiftBrakeSoundKey,
                                   car::gearDownSoundKey, car::ceilingBumpSoundKey, car::wallBumpSoundKey})
        EXPECT_TRUE(*key) << std::hex << key.address;

    app().gear = 1;
    tap('A');
    EXPECT_EQ(*car::gearBeforeShift, 1);
    EXPECT_EQ(keyOf("Up.Wav"), car::gearUpSoundKey.get());
    tap(VK_LSHIFT);
    EXPECT_EQ(keyOf("Brake.wav"), car::downshiftBrakeSoundKey.get());
    EXPECT_EQ(keyOf("Down.Wav"), car::gearDownSoundKey.get());
    *car::airTime = 21;
    // An air time of 21 with the car already on the floor is enough for the landing sound, so no
    // jump has to be flown.
    drive(1);
    EXPECT_EQ(keyOf("snowfall4.wav"), car::landingSoundKey.get());

    // The track's sounds have their own keys, also set from the start.
    addJumpPad(*theJumpPads, car.frame.position, 12, 500);
    jumpPads(*theJumpPads);
    EXPECT_TRUE(*jumpPadSoundKey);
    EXPECT_EQ(keyOf("charc-jump.wav"), jumpPadSoundKey.get());
    // The music keys lie one after another in map order, so the address of map 3's key is three
    // past that of map 0.
    EXPECT_EQ(musicKeyOf(3), musicKeyOf(0) + 3);
    EXPECT_EQ(musicKeyOf(20), musicKeyOf(0)) << "later maps share the first map's key";
    EXPECT_TRUE(*musicKeyOf(13) && *windSoundKey);
    Sound::stopSounds(*theSound);
}

TEST_F(Car, SpeedPadBoostsForASecond) {
    start(true);
    // The pad lies 199 behind the car and must still catch it.
    addSpeedPad(*theBooster, car.frame.position + Vec3{0, 0, -199});
    setKey(VK_UP, true);
    drive(61);
    // A boosted car is limited to 60 instead of 40, again less the 0.05 of resistance; two frames
    // later the lower limit is back at once.
    EXPECT_FLOAT_EQ(car.speed, 59.95f);
    EXPECT_TRUE(app().boosting);
    drive(2);
    EXPECT_FLOAT_EQ(car.speed, 39.95f);
    EXPECT_FALSE(app().boosting);
}

TEST_F(Car, WallStopsTheCarAndThrowsItBack) {
    start(false);
    app().gear = 3;
    car.speed = 40;
    placeCar(car, {0, floorHeight, wallZ - 20});
    // The direction of travel comes from the last two positions: (24, 0, 32) is 40 long, which
    // gives (0.6, 0, 0.8) although the car faces straight along +z.
    car.lastPosition = car.frame.position - Vec3{24, 0, 32};
    drive(1);
    EXPECT_EQ(app().gear, 0);
    // The absolute value accepts a normal on either side of the wall.
    EXPECT_NEAR(std::abs(car::wallNormal->z), 1, 1e-6f);
    EXPECT_EQ(car.speed, 0);
    // Pushed 4 out, then 40 x 0.95 along the mirrored direction (0.6, 0, -0.8).
    EXPECT_NEAR(car.frame.position.x, 22.8f, 0.01f);
    EXPECT_NEAR(car.frame.position.z, wallZ - 20 - 4 - 30.4f, 0.01f);
    EXPECT_TRUE(app().sendPositionNow);
}

TEST_F(Car, TouchingAnotherCarPushesOnlyTheOwn) {
    start(false);
    RacerRecord& other = racerAt(3);
    other.inUse = true;
    other.position = localRacer().position + Vec3{50, 0, 0};
    carUpdate(car);
    // The other car is 50 to the right, so the push is to the left: 50 x 0.11 x 0.95 = 5.225.
    EXPECT_NEAR(car.frame.position.x, -50 * 0.11f * 0.95f, 1e-3f);
}

}  // namespace
}  // namespace vantorel
