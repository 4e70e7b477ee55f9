// Short by default. scripts/soak makes these runs long.

#include "os/process.h"
#include "support/memory_use.h"
#include "support/player.h"
#include "support/popup_steps.h"

#include <deque>
#include <ranges>
#include <span>

namespace vantorel::test {
namespace {

// Whole sessions are repeated in running games and memory is measured after each repetition, so
// that lasting growth shows when an earlier measure is compared with the last. One test takes a
// group of players through a list of modes, changing channel when a mode needs the other one; the
// second test kills and restarts the servers under a single player, in the lobby and in mid-race.
// Environment variables set how many players, races and rounds there are, never below two, since
// the comparison needs two measures. A race starts from the room list and ends there, ready for
// the next room.
constexpr int longestRace = 600;
/// The first channel takes only beginners, and the players are old enough to found clans.
constexpr int openChannel = 1;
constexpr int clanChannel = 5;
constexpr size_t fewestClanRacers = 4;

struct Mode {
    RoomType type;
    POINT tile;  ///< In the create-room window.
};
// The clan modes have to stay in front: a group too small for two clans skips them by starting the
// list at clanModes, here at ItemTeam.
constexpr Mode modes[] = {
    {RoomType::ClanItem, {375, 318}},         {RoomType::ClanSpeed, {465, 318}},
    {RoomType::ItemTeam, {465, 265}},         {RoomType::SpeedSingle, {557, 265}},
    {RoomType::DeathSingle, {375, 330}},      {RoomType::TimeAttackTeam, {647, 330}},
    {RoomType::ItemSingle, {375, 265}},       {RoomType::SpeedTeam, {647, 265}},
    {RoomType::TimeAttackSingle, {557, 330}}, {RoomType::DeathTeam, {465, 330}},
};
constexpr size_t clanModes = 2;

// An unset variable gives the fallback. The number is not checked here; callers raise anything
// below 2 to 2.
int setting(const char* variable, int fallback) {
    const auto text = os::environment(variable);
    return text ? leadingInt(*text) : fallback;
}

GameSetUp playerSetUp(int number, const RunningServers& servers) {
    return {.account = format("Racer %d", number),
            .servers = servers.ports,
            .environment = {"VANTOREL_PERF=1", "VANTOREL_WINDOW=320x240"}};
}

Outcome leaveRoom(RunningGame& game) {
    return clickUntil(game, ButtonId::Back,
                      [&] { return game.look(theLobby)->mainMenu == MainMenu::RoomList; });
}

/// From the room list or a clan page.
Outcome changeChannel(RunningGame& game, int channel) {
    const Outcome left = clickUntil(game, ButtonId::Back,
                                    [&] { return game.look(theLobby)->mainMenu == MainMenu::ChannelChoice; });
    return left ? enterChannel(game, channel) : left;
}

/// The first half of the players in one clan and the rest in another, each led by its first.
void formClans(std::deque<RunningGame>& players) {
    // An odd player goes to the second clan: of five, players 0 and 1 form the first and 2 to 4
    // the other. Four players are the fewest that give both clans a member besides the master.
    const size_t half = players.size() / 2;
    const auto formClan = [&](size_t master, size_t end, const std::string& name, int emblem) {
        ASSERT_NO_FATAL_FAILURE(foundClan(players[master], name, emblem));
        for (size_t member = master + 1; member < end; ++member)
            ASSERT_NO_FATAL_FAILURE(joinClan(players[member], players[master], name));
    };
    ASSERT_NO_FATAL_FAILURE(formClan(0, half, "Night Owls", 0));
    ASSERT_NO_FATAL_FAILURE(formClan(half, players.size(), "Early Birds", 1));
}

void raceOnce(std::deque<RunningGame>& players, const Mode& mode) {
    RunningGame& host = players.front();
    ASSERT_TRUE(createRoom(host, "Long night", mode.tile, mode.type));
    // The mode was picked by a click position, so this makes sure that the room is of the mode
    // meant before a long race is spent on it.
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
        // One driver for each player, the host included. They end with this block, before the
        // players are awaited in the waiting room.
        std::deque<Driver> drivers(players.begin(), players.end());
        ASSERT_TRUE(comesTrue(
            host, [&] { return host.look(theApp)->resultsShown || !host.play("key A\nkey S\nwait 2000"); },
            longestRace));
    }
    for (RunningGame& player : players)
        ASSERT_TRUE(reaches(player, MainMenu::WaitingRoom));
    // Guests leave first and the host, at the front, last.
    for (RunningGame& player : players | std::views::reverse)
        ASSERT_TRUE(leaveRoom(player));
}

TEST(Soak, ARoomRacesModeAfterModeAndItsMemoryStopsGrowing) {
    const RunningServers servers({}, clanMasterExperience);
    // A deque leaves its elements where they are when it grows at the end, so references to
    // running games stay valid while more players are added.
    std::deque<RunningGame> players;
    for (int number = 1; number <= std::max(setting("VANTOREL_SOAK_PLAYERS", 2), 2); ++number)
        ASSERT_TRUE(enterChannel(players.emplace_back(playerSetUp(number, servers)), openChannel));

    // Clan races need clans of two players each at least.
    const std::span<const Mode> played =
        std::span(modes).subspan(players.size() >= fewestClanRacers ? 0 : clanModes);
    bool inClans = false;
    int channel = openChannel;
    // The host's and the last guest's, after each race.
    std::vector<std::pair<MemoryUse, MemoryUse>> uses;
    const int races = std::max(setting("VANTOREL_SOAK_RACES", 2), 2);
    for (int race = 0; race < races; ++race) {
        SCOPED_TRACE(format("race %d", race + 1));
        // The modes come round again: with two players eight are played, so the ninth race is of
        // the first one's mode.
        const Mode& mode = played[size_t(race) % played.size()];
        if (const int wanted = isClanRace(mode.type) ? clanChannel : openChannel; wanted != channel) {
            // The exchange sets the flag and answers what it was, so the clans are formed before
            // the first clan race and not again when the clan modes come round.
            if (!std::exchange(inClans, true)) {
                ASSERT_NO_FATAL_FAILURE(formClans(players));
            }
            for (RunningGame& player : players)
                ASSERT_TRUE(changeChannel(player, wanted));
            channel = wanted;
        }
        ASSERT_NO_FATAL_FAILURE(raceOnce(players, mode));
        const auto& use = uses.emplace_back(memoryUseOf(players.front()), memoryUseOf(players.back()));
        std::printf("race %d: host %s\n        guest %s\n", race + 1, use.first.text().c_str(),
                    use.second.text().c_str());
        // Flushed so that a long run shows its figures as it goes.
        std::fflush(stdout);
    }
    // Once every mode has been played, nothing may be added for good.
    const auto& before = uses[uses.size() > played.size() ? played.size() - 1 : uses.size() - 2];
    // With eight modes and ten races, the eighth measure is held against the tenth. Where no mode
    // has been repeated yet, the last two measures are compared: the first and second in a default
    // run.
    EXPECT_TRUE(stoppedGrowing(before.first, uses.back().first)) << "the host";
    EXPECT_TRUE(stoppedGrowing(before.second, uses.back().second)) << "a guest";
}

/// Kills the servers, starts them again on the same ports and waits for the game to say that it is back.
void restartServers(std::optional<RunningServers>& servers, RunningGame& game) {
    // A copy, because the reset destroys the object that holds the ports.
    const ServerPorts ports = servers->ports;
    servers.reset();
    servers.emplace(ports);
    ASSERT_TRUE(showsNotice(game, "reconnected"));
    ASSERT_TRUE(dismissNotice(game));
}

TEST(Soak, AfterTheServersDieInTheLobbyOrInMidRaceThePlayerCanRaceAgain) {
    // An optional, so that restartServers can destroy the servers and build new ones in the same
    // place while the game runs on.
    std::optional<RunningServers> servers(std::in_place);
    RunningGame game(playerSetUp(1, *servers));
    std::vector<MemoryUse> uses;
    const int rounds = std::max(setting("VANTOREL_SOAK_RESTARTS", 2), 2);
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE(format("round %d", round + 1));
        ASSERT_TRUE(enterChannel(game));
        ASSERT_NO_FATAL_FAILURE(restartServers(servers, game));

        ASSERT_TRUE(enterChannel(game));
        ASSERT_TRUE(createRoom(game, "Power cut"));
        ASSERT_TRUE(startRace(game));
        // The second restart must fall into a running race, not into its loading.
        ASSERT_TRUE(comesTrue(game, [&] { return game.look(theApp)->raceRunning; }));
        ASSERT_NO_FATAL_FAILURE(restartServers(servers, game));

        // Taken once a round, after both restarts, so the measures compare like with like.
        const MemoryUse& use = uses.emplace_back(memoryUseOf(game));
        std::printf("round %d: %s\n", round + 1, use.text().c_str());
        std::fflush(stdout);
    }
    // The last restart came in mid-race with no round after it, so the way back to a started race
    // is gone through once more.
    ASSERT_TRUE(enterChannel(game));
    ASSERT_TRUE(createRoom(game, "Back again"));
    EXPECT_TRUE(startRace(game));
    EXPECT_TRUE(stoppedGrowing(uses[uses.size() - 2], uses.back()));
}

}  // namespace
}  // namespace vantorel::test
