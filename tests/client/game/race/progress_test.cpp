/*
 * Checks how a racer's gates, laps, places and returns to the track follow from its position and
 * the clock. start() writes a checkpoint file and loads it, after which moveTo() and wait() change
 * one input and run one pass of raceProgress(). The passes read and write the global racer
 * records, so several tests set a record's checkpoint directly to skip most of a lap. The last
 * tests go round the file itself: broken, short and freshly recorded ones.
 */
#include "client/game/hud/race_hud.h"
#include "client/game/track/race_progress.h"
#include "client/host/system.h"
#include "support/client.h"
#include "support/race.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

// Gate 0 stands at z = 1000 and gate 19 at z = 20000, so a gate's index is one less than its
// thousands.
CheckpointRecord gateAlongZ(int32_t index) {
    const Vec3 position{0, 500, 1000.0f * static_cast<float>(index + 1)};
    return {gateAt(position, {0, 0, 1}), {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, position};
}

// The header holds the last index, not the count, and is given apart from the number of records so
// that the two can disagree.
Bytes checkpointFile(uint32_t lastIndex, int32_t records) {
    ByteWriter file;
    file.write(lastIndex);
    for (int32_t index = 0; index < records; ++index)
        file.write(gateAlongZ(index));
    return file.take();
}

/// A straight road with a gate every 1000 units.
class Progress : public testing::Test {
protected:
    void start(int32_t mapIndex, int32_t gates) {
        test::prepareRace(false);
        // The map index has to be set before the load, which works on the current map's file and
        // block.
        app().mapIndex = mapIndex;
        app().laps = 2;
        test::putGameFile(checkpointPath(mapIndex), checkpointFile(static_cast<uint32_t>(gates - 1), gates));
        checkpoints.on = true;
        // A failed assertion leaves start() but not the test that called it.
        ASSERT_TRUE(loadCheckpoints(checkpoints));
        me.axes = {{0, 0, 1}, {0, 1, 0}, {1, 0, 0}};
    }

    void moveTo(float z, float y = 500) {
        me.position = {0, y, z};
        raceProgress(checkpoints);
    }

    void wait(uint32_t milliseconds) {
        freezeClock(timeGetTime() + milliseconds);
        raceProgress(checkpoints);
    }

    Checkpoints& checkpoints = *theCheckpoints;
    RacerRecord& me = localRacer();
};

TEST_F(Progress, GatesCountForwardsAndBackwards) {
    start(0, 20);
    for (const float z : {1010.0f, 2010.0f, 3010.0f, 3500.0f})
        moveTo(z);
    EXPECT_EQ(me.checkpoint, 3);
    // 10,000,000 for the lap and 100 for each of the three gates; the 5 taken off matches the 500
    // units left to the gate at 4000.
    EXPECT_EQ(me.progressKey, 10'000'000 + 300 - 5);
    EXPECT_FALSE(app().wrongWay);

    me.axes.look = {0, 0, -1};
    moveTo(2990);
    EXPECT_EQ(me.checkpoint, 2);
    EXPECT_TRUE(app().wrongWay);
}

TEST_F(Progress, TheLastLapEndsAheadOfThoseStillDriving) {
    start(0, 20);
    // Setting the checkpoint to the last gate stands in for a whole lap, so one move past z =
    // 20000 completes it.
    me.checkpoint = 19;
    moveTo(20010);
    EXPECT_EQ(me.lap, 2);
    EXPECT_TRUE(theRaceHud->finalLapBanner);

    racerAt(4).inUse = racerAt(4).finished = true;
    theRaceHud->clock = {1, 23, 45};
    me.checkpoint = 19;
    moveTo(20010);
    EXPECT_TRUE(me.finished);
    EXPECT_EQ(me.lap, 2);
    // The finish time 1:23.45 counts as 12,345 and is subtracted, so a faster time gives a higher
    // key. With one racer already home the factor is 7, and the key is 21,687,654.
    EXPECT_EQ(me.progressKey, 20'000'000 + 7 * 100'000 + 999'999 - 12'345);
    EXPECT_FALSE(app().mayDrive);
}

TEST_F(Progress, PlacesFollowTheKeysAndTiesGoToTheLaterSlot) {
    start(0, 20);
    // With checkpoints on, the pass would work out the local racer's key anew and replace the 10
    // set below.
    checkpoints.on = false;
    for (const auto& [slot, key] : {std::pair{0, 10}, {2, 50}, {5, 50}, {7, 20}}) {
        racerAt(slot).inUse = true;
        racerAt(slot).progressKey = key;
    }
    // Slot 1 has the highest key but is not in use, so it must not take first place.
    racerAt(1).progressKey = 99;
    wait(101);
    EXPECT_EQ((std::array{racerAt(5).place, racerAt(2).place, racerAt(7).place, me.place}),
              (std::array{1, 2, 3, 4}));
}

TEST_F(Progress, AFallenCarIsPutBackAtRestAndTheLiftDoesNotGrow) {
    start(3, 60);
    // The second fall would end at 1300 if the lift of 400 were added to the stored gate instead
    // of a copy.
    for (int fall = 0; fall < 2; ++fall) {
        me.checkpoint = 37;
        thePlayerCar->speed = 40;
        app().gear = 3;
        moveTo(37500, -1);
        // Gate 37 stands at (0, 500, 38000). The car comes back 400 above it, and the racer record
        // another 40 higher.
        EXPECT_EQ(thePlayerCar->frame.position, (Vec3{0, 900, 38000}));
        EXPECT_EQ(me.position.y, 940);
        EXPECT_EQ(thePlayerCar->speed, 0);
        EXPECT_EQ(app().gear, 0);
    }
}

TEST_F(Progress, ADetourStaysWithinTheList) {
    start(5, 34);
    me.checkpoint = 32;
    moveTo(32500, -1);
    // The return moves this map's checkpoint on, and 33 is the last index of a list of 34.
    EXPECT_EQ(me.checkpoint, 33);
}

TEST_F(Progress, AnUpsideDownCarGetsASecondAndAHalf) {
    start(0, 20);
    me.axes.up = {0, -1, 0};
    moveTo(100);
    wait(1500);
    // Exactly 1500 milliseconds is not yet enough; one more puts the car at gate 0.
    EXPECT_EQ(me.position.z, 100);
    wait(1);
    EXPECT_EQ(me.position.z, 1000);
}

TEST_F(Progress, ResyncTakesOnlyANearbyGate) {
    start(0, 20);
    const struct {
        int32_t current, nearest, expected;
    } cases[] = {{5, 9, 9}, {0, 4, 0}, {15, 3, 15}, {10, 19, 18}, {11, 19, 19}, {3, 0, 0}};
    for (const auto& [current, nearest, expected] : cases) {
        me.checkpoint = current;
        me.position = gateAlongZ(nearest).position;
        resyncCheckpoint(checkpoints);
        EXPECT_EQ(me.checkpoint, expected) << "from " << current;
    }
}

TEST_F(Progress, AFileWithoutACountOrWithMoreThanTheBlockHoldsSwitchesCheckpointsOff) {
    // No bytes, too few for the header, one record more than 1100, and a last index that wraps to
    // 0 when 1 is added.
    for (const Bytes& file : {Bytes{}, Bytes{1, 0}, checkpointFile(1100, 1101), checkpointFile(~0u, 3)}) {
        // A good load comes first each time, so that the failed one has a count and a switch to
        // clear.
        start(0, 20);
        test::putGameFile(checkpointPath(0), file);
        EXPECT_FALSE(loadCheckpoints(checkpoints));
        EXPECT_FALSE(checkpoints.on);
        EXPECT_EQ(currentBlock(checkpoints).count, 0);
    }
}

TEST_F(Progress, AShortFileKeepsItsCountAndLeavesTheRecordsPastItsEnd) {
    start(0, 20);
    CheckpointBlock& block = currentBlock(checkpoints);
    // A mark in the first record that the short file does not reach.
    block.records[12].position = {7, 7, 7};
    test::putGameFile(checkpointPath(0), checkpointFile(14, 12));
    EXPECT_TRUE(loadCheckpoints(checkpoints));
    EXPECT_EQ(block.count, 15);
    EXPECT_EQ(block.records[11].position, gateAlongZ(11).position);
    EXPECT_EQ(block.records[12].position, (Vec3{7, 7, 7}));
}

TEST_F(Progress, EveryRecordedLapGivesAFileThatLoads) {
    start(0, 20);
    for (const float radius : {10000.0f, 15000.0f}) {
        checkpoints.recording = true;
        // Each step covers 100 units of the circle, whatever its radius. Recording ends by itself
        // when the lap closes; the limit of 7, a little over one turn of 6.28 radians, keeps the
        // loop from running on if it does not.
        for (float angle = 0; checkpoints.recording && angle < 7; angle += 100 / radius) {
            thePlayerCar->frame.position = me.position =
                Vec3{1 - std::cos(angle), 0, std::sin(angle)} * radius;
            me.axes.look = {std::sin(angle), 0, std::cos(angle)};
            recordCheckpoints(checkpoints);
        }
        ASSERT_TRUE(loadCheckpoints(checkpoints));
        // About one gate per 1100 units of road: 57 for the smaller circle and 86 for the larger,
        // give or take 3.
        EXPECT_NEAR(currentBlock(checkpoints).count, 2 * pi * radius / 1100, 3);
    }
}

}  // namespace
}  // namespace vantorel
