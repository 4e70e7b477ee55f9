// Short by default. scripts/soak makes these runs long.

#include "os/process.h"
#include "support/player.h"

#include <deque>
#include <ranges>

namespace vantorel::test {
namespace {

constexpr int longestRace = 600;

struct Mode {
    RoomType type;
    POINT tile;  ///< In the create-room window.
};
constexpr Mode modes[] = {
    {RoomType::ItemTeam, {465, 265}},         {RoomType::SpeedSingle, {557, 265}},
    {RoomType::DeathSingle, {375, 330}},      {RoomType::TimeAttackTeam, {647, 330}},
    {RoomType::ItemSingle, {375, 265}},       {RoomType::SpeedTeam, {647, 265}},
    {RoomType::TimeAttackSingle, {557, 330}}, {RoomType::DeathTeam, {465, 330}},
};

int setting(const char* variable, int fallback) {
    const auto text = os::environment(variable);
    return text ? leadingInt(*text) : fallback;
}

GameSetUp playerSetUp(int number, const RunningServers& servers) {
    return {.account = format("Racer %d", number),
            .servers = servers.ports,
            .environment = {"VANTOREL_PERF=1", "VANTOREL_WINDOW=320x240"}};
}

struct MemoryUse {
    int heapKilobytes = 0;
    int handleWindows = 0;
};

/// From the next report in its log.
MemoryUse memoryUseOf(RunningGame& game) {
    const size_t from = game.log().size();
    MemoryUse use;
    EXPECT_TRUE(comesTrue(game, [&] {
        const std::string log = game.log();
        const size_t line = log.find("memory:", from);
        return line != std::string::npos &&
               std::sscanf(&log[line], "memory: heap %d KB in %*d blocks, handle windows %d",
                           &use.heapKilobytes, &use.handleWindows) == 2;
    }));
    return use;
}

Outcome leaveRoom(RunningGame& game) {
    return clickUntil(game, ButtonId::Back,
                      [&] { return game.look(theLobby)->mainMenu == MainMenu::RoomList; });
}

void raceOnce(std::deque<RunningGame>& players, const Mode& mode) {
    RunningGame& host = players.front();
    ASSERT_TRUE(createRoom(host, "Long night", format("click %d %d", mode.tile.x, mode.tile.y)));
    ASSERT_EQ(host.look(theLobby)->room.type, mode.type);
    for (RunningGame& guest : players | std::views::drop(1)) {
        ASSERT_TRUE(enterFirstRoom(guest));
        ASSERT_TRUE(getReady(guest));
    }
    if (!isItemDeath(mode.type) && !isTimeAttack(mode.type)) {
        ASSERT_TRUE(chooseOneLap(host));
    }
    ASSERT_TRUE(startRace(host));
    {
        std::deque<Driver> drivers(players.begin(), players.end());
        ASSERT_TRUE(comesTrue(
            host, [&] { return host.look(theApp)->resultsShown || !host.play("key A\nkey S\nwait 2000"); },
            longestRace));
    }
    for (RunningGame& player : players)
        ASSERT_TRUE(reaches(player, MainMenu::WaitingRoom));
    for (RunningGame& player : players | std::views::reverse)
        ASSERT_TRUE(leaveRoom(player));
}

TEST(Soak, ARoomRacesModeAfterModeAndItsMemoryStopsGrowing) {
    const RunningServers servers;
    std::deque<RunningGame> players;
    for (int number = 1; number <= setting("VANTOREL_SOAK_PLAYERS", 2); ++number)
        ASSERT_TRUE(enterChannel(players.emplace_back(playerSetUp(number, servers))));

    std::vector<MemoryUse> uses;
    for (int race = 0; race < std::max(setting("VANTOREL_SOAK_RACES", 2), 2); ++race) {
        SCOPED_TRACE(format("race %d", race + 1));
        ASSERT_NO_FATAL_FAILURE(raceOnce(players, modes[race % std::size(modes)]));
        const MemoryUse& use = uses.emplace_back(memoryUseOf(players.front()));
        std::printf("race %d: heap %d KB, %d handle windows\n", race + 1, use.heapKilobytes,
                    use.handleWindows);
    }
    const MemoryUse& before = uses[uses.size() - 2];
    EXPECT_LE(uses.back().heapKilobytes, before.heapKilobytes + 256);
    EXPECT_LE(uses.back().handleWindows, before.handleWindows + 16);
}

TEST(Soak, AfterTheServersDieInMidRaceThePlayerCanRaceAgain) {
    std::optional<RunningServers> servers(std::in_place);
    const ServerPorts ports = servers->ports;
    RunningGame game(playerSetUp(1, *servers));
    for (int round = 0; round < setting("VANTOREL_SOAK_RESTARTS", 1); ++round) {
        ASSERT_TRUE(enterChannel(game));
        ASSERT_TRUE(createRoom(game, "Power cut"));
        ASSERT_TRUE(startRace(game));
        ASSERT_TRUE(comesTrue(game, [&] { return game.look(theApp)->raceRunning; }));
        servers.reset();
        servers.emplace(ports);

        ASSERT_TRUE(showsNotice(game, "reconnected"));
        ASSERT_TRUE(dismissNotice(game));
    }
    ASSERT_TRUE(enterChannel(game));
    ASSERT_TRUE(createRoom(game, "Back again"));
    EXPECT_TRUE(startRace(game));
}

}  // namespace
}  // namespace vantorel::test
