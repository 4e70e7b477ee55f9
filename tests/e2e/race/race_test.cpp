// From the start button to the results and back, in the real programs.

#include "client/game/hud/race_hud.h"
#include "client/game/track/race_progress.h"
#include "client/state/player_car.h"
#include "client/state/racers.h"
#include "os/clock.h"
#include "support/player.h"

namespace vantorel::test {
namespace {

// Two game programs race each other through one set of local servers, and what a client shows of
// the other player is held against that player's own program. A racer is found by taking the slot
// that the driver's client has as its own and looking up that slot in the viewer's records;
// passing one game twice gives its view of itself. One function plays a race from the waiting room
// through the results and back there, so the test can run it again after a map change in the same
// room. The last part puts on a trophy, which needs the lobby.
RacerRecord racerOf(RunningGame& game, RunningGame& driver) {
    return game.look(theRacerSlots)->records[driver.look(theApp)->localSlot];
}

/// Peers learn it only from the progress key.
int32_t checkpointOf(RunningGame& game, RunningGame& driver) {
    // The divisor is what one checkpoint adds to a key, taken from progressKey itself, and the key
    // of checkpoint 0 is the base. If a checkpoint adds s, a key of base + 4s and a little more
    // gives 4, since the remainder is dropped.
    return (racerOf(game, driver).progressKey - progressKey(1, 0, 0)) /
           (progressKey(1, 1, 0) - progressKey(1, 0, 0));
}

Outcome isRacing(RunningGame& game) {
    return comesTrue(
        game, [&] { return game.look(theApp)->raceRunning; }, 60);
}

/// The other's car, as one client shows it, never jumps further than the car can drive in the time and
/// rarely stands still while it drives.
void expectSmoothMotion(RunningGame& viewer, RunningGame& driver) {
    constexpr int samples = 40;
    constexpr double stallAllowance = 0.1;  // Seconds a busy machine may hold back a frame.
    int64_t lastAt = os::steadyMilliseconds();
    Vec3 last = racerOf(viewer, driver).position;
    int standing = 0;
    for (int sample = 0; sample < samples; ++sample) {
        os::sleepMilliseconds(50);
        // The speed comes from the driver's own program, not from the viewer under test, and its
        // sign is dropped so that reversing counts as motion too.
        const float unitsPerFrame = std::abs(driver.look(thePlayerCar)->speed);
        const Vec3 now = racerOf(viewer, driver).position;
        const int64_t at = os::steadyMilliseconds();
        const double seconds = static_cast<double>(at - lastAt) / 1000;
        // At 10 units a frame, 60 frames a second and 0.05 seconds between samples, the car may
        // move 2 * 10 * 60 * 0.15 = 180 units. The doubling leaves room for speed that changed
        // between samples, and the floor of 5 keeps a nearly stopped car from getting a reach of
        // about nothing.
        const double reach = 2 * std::max(unitsPerFrame, 5.0f) * 60 * (seconds + stallAllowance);
        EXPECT_LE(distance(last, now), reach) << "sample " << sample;
        standing += distance(last, now) < 0.5f;
        // Moved on even after a failed check, so that a single jump is reported for its own sample
        // and not again for the next.
        last = now;
        lastAt = at;
    }
    // Of 40 samples at most 9 may show less than half a unit of motion.
    EXPECT_LT(standing, samples / 4);
}

// Expects both players in the waiting room of one room, with the lap count already chosen. Its
// assertions return from this function alone, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop as well.
void raceOneLap(RunningGame& host, RunningGame& guest) {
    const float experience = racerOf(host, host).experience;
    ASSERT_TRUE(getReady(guest));
    ASSERT_TRUE(startRace(host));
    ASSERT_TRUE(isRacing(host));
    ASSERT_TRUE(isRacing(guest));

    // The guest waits until the host is well away, so the order is certain.
    const Driver hostDriver(host);
    ASSERT_TRUE(comesTrue(guest, [&] { return checkpointOf(guest, host) >= 4; }));
    const Driver guestDriver(guest);
    // The guest has to be under way before its motion is sampled, as a car still on the grid would
    // count as standing.
    ASSERT_TRUE(comesTrue(host, [&] { return checkpointOf(host, guest) >= 2; }));
    expectSmoothMotion(guest, host);
    expectSmoothMotion(host, guest);
    ASSERT_TRUE(comesTrue(host, [&] { return checkpointOf(host, guest) >= 10; }));
    for (RunningGame* game : {&host, &guest}) {
        EXPECT_EQ(racerOf(*game, host).place, 1);
        EXPECT_EQ(racerOf(*game, guest).place, 2);
    }
    keepPicture(guest, "mid-race");

    ASSERT_TRUE(finishesRace(host));
    ASSERT_TRUE(finishesRace(guest));
    for (const int rank : {0, 1}) {
        const auto rowOf = [&](RunningGame& game) {
            const ResultRow row = game.look(theRaceHud)->rows[rank];
            return std::tuple(row.used, row.slot, row.time.key(), row.experience);
        };
        // The rows fill in while the results come up: wait until both clients have the whole row.
        const auto filledAndAlike = [&] {
            const auto row = rowOf(host);
            // The winner's row must hold a time above zero. The second's may hold zero, as long as
            // both clients show the same slot, time and experience.
            return std::get<0>(row) && (rank > 0 || std::get<2>(row) > 0) && row == rowOf(guest);
        };
        EXPECT_TRUE(comesTrue(host, filledAndAlike));
    }
    EXPECT_GT(host.look(theRaceHud)->rows[0].time.key(), 0);
    keepPicture(host, "results");

    for (RunningGame* game : {&host, &guest}) {
        ASSERT_TRUE(comesTrue(*game, [&] { return game->look(theApp)->inLobby; }));
        ASSERT_TRUE(reaches(*game, MainMenu::WaitingRoom));
    }
    // The value from before the race is the host's own, while the new one is read from the guest's
    // records, so the gain has to reach the other client too.
    EXPECT_TRUE(comesTrue(guest, [&] { return racerOf(guest, host).experience > experience; }));
}

TEST(Race, TwoPlayersRaceAndRaceAgainOnAnotherMap) {
    const RunningServers servers;
    RunningGame host({.account = "Ada", .servers = servers.ports, .environment = drawingOnlyForPictures()});
    RunningGame guest({.account = "Ben", .servers = servers.ports, .environment = drawingOnlyForPictures()});
    ASSERT_TRUE(enterChannel(host));
    ASSERT_TRUE(enterChannel(guest));
    ASSERT_TRUE(createRoom(host, "Sunday cup"));
    ASSERT_TRUE(enterFirstRoom(guest));
    ASSERT_TRUE(chooseOneLap(host));
    ASSERT_NO_FATAL_FAILURE(raceOneLap(host, guest));
    EXPECT_TRUE(hears(host, "New trophy: Star of Item Racing"));

    const int32_t firstMap = guest.look(theApp)->mapIndex;
    ASSERT_TRUE(
        clickUntil(host, ButtonId::MapChangeRight, [&] { return guest.look(theApp)->mapIndex != firstMap; }));
    ASSERT_NO_FATAL_FAILURE(raceOneLap(host, guest));

    // The winner's trophy, worn for the other to see.
    constexpr int32_t starOfItemRacing = 16;
    constexpr POINT firstTrophy{720, 386}, firstWornSlot{925, 520};
    ASSERT_TRUE(clickUntil(host, ButtonId::MainMyRoom,
                           [&] { return host.look(theLobby)->mainMenu == MainMenu::MyRoom; }));
    ASSERT_TRUE(clickUntil(host, ButtonId::MyRoomWeapons,
                           [&] { return host.look(theLobby)->mainMenu == MainMenu::Weapons; }));
    // A drag: the button goes down on the trophy and comes up on the slot, with a pause after each
    // move before the button changes.
    host.play(format("move %d %d\nwait 300\npress %d %d\nwait 500\nmove %d %d\nwait 300\nrelease %d %d",
                     firstTrophy.x, firstTrophy.y, firstTrophy.x, firstTrophy.y, firstWornSlot.x,
                     firstWornSlot.y, firstWornSlot.x, firstWornSlot.y));
    EXPECT_TRUE(comesTrue(host, [&] { return host.look(theApp)->wornTrophies[0] == starOfItemRacing; }));
    EXPECT_TRUE(comesTrue(guest, [&] { return racerOf(guest, host).wornTrophies[0] == starOfItemRacing; }));
    keepPicture(host, "trophy_worn");
}

}  // namespace
}  // namespace vantorel::test
