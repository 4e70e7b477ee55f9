/*
 * Exercises coins, booster items and mobiles inside a running item race. A test starts the race,
 * puts objects at chosen distances from the local racer, then either runs whole frames or calls
 * the update function directly to control a single step. The checks read the shared state that the
 * update leaves behind: the object rows, the coin count, the booster and the racer's own record.
 * Rows are often emptied first, so that objects the map brought along cannot alter the counts. The
 * editor tests go on to write the rows to a file and compare its exact text.
 */
#include "client/engine/ui/scrambled_text.h"
#include "client/game/hud/missions.h"
#include "client/game/items/booster_items.h"
#include "client/game/items/coins.h"
#include "client/game/items/mobiles.h"
#include "client/game/track/object_lists.h"
#include "client/game/track/pads.h"
#include "client/host/game_folder.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/d3d/device.h"
#include "client/state/graphics.h"
#include "support/client.h"
#include "support/item_race.h"
#include "support/scene.h"

#include <gtest/gtest.h>

namespace vantorel::test {
namespace {

constexpr Vec3 up{0, 1, 0};

// Adding a coin raises it by objectLift along its direction, so that lift is taken off first and
// the coin ends up at the position asked for.
TrackObjectRecord& coinAt(Vec3 position) {
    return theCoins->records[addCoin(*theCoins, position - up * objectLift, up)];
}

TEST(Coins, AreTakenWithinReachAndComeBack) {
    startItemRace(0);
    resetRows(*theCoins);
    const Vec3 here = localRacer().position;
    // The two coins lie on either side of a reach of 100: the one at 99.5 is taken and the one at
    // 100.5 is left.
    const TrackObjectRecord& near = coinAt(here + Vec3{99.5f, 0, 0});
    const TrackObjectRecord& far = coinAt(here + Vec3{100.5f, 0, 0});
    for (const float ahead : {250.0f, 400.0f, 550.0f})
        addCoin(*theCoins, onRoad(ahead, -120), up);
    runFrames(8);
    snapshot("coins");
    EXPECT_EQ(app().coins, 1);
    EXPECT_FALSE(far.taken);
    runFrames(24);
    EXPECT_FALSE(near.active);

    // The whole state is copied, but just two fields are put back at the end, so the coin count
    // keeps what the test added.
    const App before = app();
    app().car.extraCoinChance = 100;
    // One huge step stands in for many frames. The first update still leaves the coin away; the
    // second brings it back beside the car, where it is taken at once. With the extra coin certain
    // it counts double, so 1 becomes 3.
    app().frameStep = 1190;
    updateAndDrawCoins(*theCoins);
    EXPECT_FALSE(near.active);
    updateAndDrawCoins(*theCoins);
    EXPECT_EQ(app().coins, 3);
    app().car.extraCoinChance = before.car.extraCoinChance;
    app().frameStep = before.frameStep;
}

TEST(Coins, TheFreeCoinCountsFromTheStart) {
    startItemRace(0);
    app().car.coinInterval = 5;
    const auto coinsAfter = [](uint32_t milliseconds) {
        advanceClock(milliseconds);
        updateAndDrawCoins(*theCoins);
        return app().coins;
    };
    // Time before the start must not count. After 60000 ms of waiting, another 5000 ms of racing
    // still gives nothing, and the coin arrives one millisecond later, once the interval of 5
    // seconds has been exceeded.
    app().raceRunning = false;
    EXPECT_EQ(coinsAfter(60000), 0);
    app().raceRunning = true;
    EXPECT_EQ(coinsAfter(5000), 0);
    EXPECT_EQ(coinsAfter(1), 1);
}

TEST(Coins, TheEditorSavesAListThatLoadsAgain) {
    startItemRace(0);
    app().coinEditor = true;
    resetRows(*theCoins);
    const Vec3 here = localRacer().position;
    const Vec3 kept = here + Vec3{500, 0, 0};
    for (const Vec3 position : {here, kept, here + Vec3{900, 0, 0}})
        coinAt(position);
    // A coin lies right at the player, yet the count stays 0, because coins are not collected
    // while the editor is on.
    runFrames(1);
    EXPECT_EQ(app().coins, 0);

    // The nearest coin is the one at the player and the last is the one 900 away, so the coin at
    // 500 is left to be saved.
    dropNearestCoins(*theCoins);
    dropLastCoin(*theCoins);
    lowerCoins(*theCoins);
    // The list is blanked beforehand, so the text compared below can come from nothing but
    // saveCoins.
    putGameFile(objectListPath(TrackObjectList::goldCoins, 0), "");
    saveCoins(*theCoins);
    const std::optional<Bytes> saved = readGameFile(objectListPath(TrackObjectList::goldCoins, 0));
    ASSERT_TRUE(saved);
    const auto rows = theCoins->rows();
    const auto left = std::ranges::find(rows, true, &TrackObjectRecord::active);
    ASSERT_EQ(std::ranges::count(rows, true, &TrackObjectRecord::active), 1);
    // Dropping a coin clears its active flag but leaves respawns set, which is why one row is
    // active while three still respawn.
    EXPECT_EQ(std::ranges::count(rows, true, &TrackObjectRecord::respawns), 3) << "dropped coins come back";
    const Vec3 at = left->spawnPosition;
    const Vec3 lift = left->liftDirection;
    // A line is scrambled together with its trailing space and newline, and a plain newline
    // follows it. The closing "End" is scrambled separately.
    const std::string line = format("%f %f %f %f %f %f \n", at.x, at.y, at.z, lift.x, lift.y, lift.z);
    EXPECT_EQ(std::string(saved->begin(), saved->end()), scramble(line) + '\n' + scramble("End"));
    resetRows(*theCoins);
    ASSERT_TRUE(readObjectList(TrackObjectList::goldCoins));
    EXPECT_LT(distance(theCoins->records[0].position, kept), 0.01f);
    EXPECT_FALSE(theCoins->records[1].active);
    app().coinEditor = false;
}

TEST(BoosterItems, FiveLieOnALapAndBoostInTimeAttack) {
    for (const RoomType type : {RoomType::DeathSingle, RoomType::TimeAttackSingle}) {
        startItemRace(0, type);
        // The map's five items fill rows 0 to 4, so the item added next is the one found at
        // records[5].
        EXPECT_EQ(std::ranges::count(theBoosterItems->rows(), true, &TrackObjectRecord::active), 5);
        addBoosterItem(*theBoosterItems, onRoad(250, 120), up);
        runFrames(1);
        snapshot(isItemDeath(type) ? "heart" : "booster-item");

        placePlayer(theBoosterItems->records[5].position);
        runFrames(2);
        EXPECT_TRUE(theBoosterItems->records[5].taken);
        // The item is taken in both rooms, but it starts the booster in time attack alone.
        EXPECT_EQ(theBooster->running, isTimeAttack(type));
    }
}

TEST(BoosterItems, OneOutOfSightStaysAndOneTakenRidesFromTheNextFrame) {
    startItemRace(0, RoomType::TimeAttackSingle);
    const Vec3 here = localRacer().position;
    TrackObjectRecord& item =
        theBoosterItems->records[addBoosterItem(*theBoosterItems, here - up * objectLift, up)];
    // The booster is stopped by hand, so a later true can only come from this item.
    theBooster->running = false;
    const Matrix view = theDevice->transform(D3DTS_VIEW);
    // Shifting the view by 1e7 puts the item out of sight although the racer stands on it; such an
    // item is passed over, not taken.
    theDevice->SetTransform(D3DTS_VIEW, translationMatrix(0, 0, 1e7f));
    updateAndDrawCoins(*theBoosterItems);
    EXPECT_FALSE(item.taken);
    EXPECT_FALSE(theBooster->running);

    theDevice->SetTransform(D3DTS_VIEW, view);
    updateAndDrawCoins(*theBoosterItems);
    EXPECT_TRUE(item.taken);
    EXPECT_TRUE(theBooster->running);
    // On the update that takes it, the item has not moved and its time is still 0. From the next
    // one it rides 70 above the racer, along the racer's own up axis.
    EXPECT_EQ(item.takenTime, 0);
    EXPECT_EQ(item.position, here);
    updateAndDrawCoins(*theBoosterItems);
    EXPECT_FLOAT_EQ(item.takenTime, 0.1f);
    EXPECT_LT(distance(item.position, here + localRacer().axes.up * 70), 0.01f);
}

TEST(Mobiles, CountOnlyInAMissionAndCanBeEdited) {
    startItemRace(0);
    Mobiles& mobiles = *theMobiles;
    resetRows(mobiles);
    for (const int32_t mission : {noMission, 1}) {
        theMissions->kind = mission;
        addMobile(mobiles, localRacer().position - up * 90, up);
        addMobile(mobiles, onRoad(300, static_cast<float>(mission) * 130), up);
        runFrames(1);
        // Both rounds put a mobile within reach of the player, but only the round with a mission
        // counts one.
        EXPECT_EQ(localRacer().missionObjects, mission == noMission ? 0 : 1);
    }
    snapshot("mobiles");

    resetRows(mobiles);
    mobiles.editorOn = true;
    // Lowering and dropping are first tried with no mobile in the rows, which both must survive.
    lowerNearest(mobiles);
    dropNearestMobiles(mobiles);
    // The mobile placed at height 102 is lowered to 2. The second one is dropped again as the
    // last, so the dump has a single line.
    placeMobile(mobiles, {1, 102, 3}, up);
    lowerNearest(mobiles);
    placeMobile(mobiles, {}, up);
    dropLastMobile(mobiles);
    constexpr const char* path = "Media/Model/MCD/Mission.txt";
    putGameFile(path, "");
    dumpEffects(mobiles);
    EXPECT_EQ(asText(readGameFile(path).value()),
              "g_pMobile->Set(D3DXVECTOR3( 1.000000f, 2.000000f, 3.000000f ), D3DXVECTOR3(0.000000f, "
              "1.000000f, 0.000000f));\n");
}

TEST(Mobiles, OneFromTheMapKeepsItsRowsDirectionAndModelSoItsDumpAddsItAgainInPlace) {
    startItemRace(0);
    Mobiles& mobiles = *theMobiles;
    resetRows(mobiles);
    theMissions->kind = noMission;
    // The row's mesh number and direction are set before the mobile is added, to show that adding
    // leaves both alone.
    mobiles.records[0].meshNumber = 5;
    mobiles.records[0].object.liftDirection = {};
    addMobile(mobiles, {1, 2, 3}, up);
    EXPECT_EQ(mobiles.records[0].meshNumber, 5);
    EXPECT_EQ(mobiles.records[0].object.position, (Vec3{1, 102, 3}));

    mobiles.editorOn = true;
    advanceClock(2001);
    constexpr const char* path = "Media/Model/MCD/Mission.txt";
    dumpEffects(mobiles);
    mobiles.editorOn = false;
    // The dump gives the lifted position, 102, with the row's zero direction. Adding from that
    // line lifts by nothing, so the mobile would stand at 102 again.
    EXPECT_EQ(asText(readGameFile(path).value()),
              "g_pMobile->Set(D3DXVECTOR3( 1.000000f, 102.000000f, 3.000000f ), D3DXVECTOR3(0.000000f, "
              "0.000000f, 0.000000f));\n");
}

}  // namespace
}  // namespace vantorel::test
