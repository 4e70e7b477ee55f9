// From the start of the real program to the waiting room.

#include "client/host/settings.h"
#include "client/state/popups.h"
#include "client/state/racers.h"
#include "support/player.h"

namespace vantorel::test {
namespace {

// Waits for the program to end by itself. If the wait gives up first, the result is empty, so a
// comparison with an expected code fails instead of hanging the test.
std::optional<int> exitCodeOf(Program& program) {
    eventually([&] { return program.exitCode().has_value(); });
    return program.exitCode();
}

TEST(Lobby, TwoPlayersMeetInARoom) {
    const RunningServers servers;
    RunningGame host({.account = "Ada", .servers = servers.ports});
    RunningGame guest({.account = "Ben Hur", .servers = servers.ports});
    ASSERT_TRUE(enterChannel(host));
    ASSERT_TRUE(enterChannel(guest));
    ASSERT_TRUE(say(host, "anyone there"));
    ASSERT_TRUE(hears(guest, "Ada: anyone there"));

    ASSERT_TRUE(createRoom(host, "Sunday cup"));
    ASSERT_TRUE(enterFirstRoom(guest));
    EXPECT_EQ(guest.look(theLobby)->room.name.view(), "Sunday cup");
    ASSERT_TRUE(say(guest, "hello"));
    ASSERT_TRUE(hears(host, "Ben Hur: hello"));

    ASSERT_TRUE(chooseOneLap(host));
    // An index above 0 means that the comparison below can't be met by a guest still at map 0.
    ASSERT_TRUE(clickUntil(host, ButtonId::MapChangeRight, [&] { return host.look(theApp)->mapIndex > 0; }));
    EXPECT_TRUE(comesTrue(guest, [&] {
        return guest.look(theApp)->laps == 1 && guest.look(theApp)->mapIndex == host.look(theApp)->mapIndex;
    }));

    // Read while the guest still runs, because the last check needs the number after the guest has
    // quit. Host and guest number the slots alike, so it also picks the guest's record in the
    // host's table.
    const int32_t guestSlot = guest.look(theApp)->localSlot;
    ASSERT_TRUE(getReady(guest));
    EXPECT_TRUE(comesTrue(host, [&] { return host.look(theRacerSlots)->records[guestSlot].ready; }));

    guest.send("quit");
    EXPECT_EQ(exitCodeOf(guest.program()), 0);
    EXPECT_TRUE(comesTrue(host, [&] { return !host.look(theRacerSlots)->records[guestSlot].inUse; }));
}

// The first run logs the default account in and has ended before the second tries the same account
// with another password. The servers stay up throughout, so both runs meet the same ones.
TEST(Lobby, AWrongPasswordIsSaidAndCanBeTypedAgain) {
    const RunningServers servers;
    RunningGame owner({.servers = servers.ports});
    ASSERT_TRUE(reaches(owner, MainMenu::ChannelChoice));
    owner.send("quit");
    ASSERT_EQ(exitCodeOf(owner.program()), 0);

    RunningGame game({.password = "guess", .servers = servers.ports});
    ASSERT_TRUE(showsNotice(game, "password"));
    ASSERT_TRUE(dismissNotice(game));
    game.send("text secret\nkey Return");
    EXPECT_TRUE(reaches(game, MainMenu::ChannelChoice));
}

TEST(Lobby, AServerThatIsDownIsTriedAgainUntilItComesUp) {
    // The temporary servers last only until the end of this statement. Their port numbers stay,
    // for the game to try now and for the later servers to take over.
    const ServerPorts ports = RunningServers().ports;
    RunningGame game({.servers = ports});
    // A failed attempt must be in the log before the servers start, or the game might get in at
    // its first try and no retry would be tested.
    ASSERT_TRUE(comesTrue(game, [&] { return game.log().find("could not join") != std::string::npos; }));

    const RunningServers servers(ports);
    EXPECT_TRUE(reaches(game, MainMenu::ChannelChoice));
    EXPECT_FALSE(game.look(thePopups)->anyOpen);
}

TEST(Lobby, ADroppedConnectionIsSaidAndComesBack) {
    RunningServers servers;
    RunningGame game({.servers = servers.ports});
    ASSERT_TRUE(enterChannel(game));
    servers.kill();
    ASSERT_TRUE(showsNotice(game, "connection lost"));

    // The game connection comes back last, after the session logon, and says so.
    const RunningServers again(servers.ports);
    ASSERT_TRUE(showsNotice(game, "reconnected"));
    ASSERT_TRUE(dismissNotice(game));
    ASSERT_TRUE(enterChannel(game));
    EXPECT_TRUE(createRoom(game, "Back again"));
}

TEST(Lobby, OfflineAPracticeRoomOpensAndASecondCopyIsRefused) {
    RunningGame game({});
    ASSERT_TRUE(enterChannel(game));
    ASSERT_TRUE(quickJoin(game));
    // The arena is made, and the client image put in it, before the program's entry runs.
    const std::string log = game.log();
    // The arena message must begin at the log's second space, which makes it the third word of the
    // log. In "x y arena: 2048 MB at " both searches give 3.
    EXPECT_EQ(log.find(" arena: 2048 MB at "), log.find(' ', log.find(' ') + 1));
    EXPECT_LT(log.find(" arena: 2048 MB at "), log.find(" standalone: DEP "));

    // The first game is still running here, and the second copy starts from the same folder.
    Program second({game.folder() / "VantorelKesra", "a", "b", defaultLaunchKey},
                   {"SDL_VIDEO_DRIVER=offscreen"});
    EXPECT_EQ(exitCodeOf(second), 1);
    EXPECT_NE(second.output().find("already running"), std::string::npos);
}

}  // namespace
}  // namespace vantorel::test
