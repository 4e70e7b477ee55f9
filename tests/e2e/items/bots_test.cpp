// Seven bots, added by right clicks in the waiting room, race a lap of each track against the player.

#include "client/game/hud/race_hud.h"
#include "client/state/popups.h"
#include "client/state/racers.h"
#include "support/player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <ranges>
#include <vector>

namespace vantorel::test {
namespace {

constexpr int longestRace = 300;
constexpr int veteran = 20'000;
constexpr int topChannel = channelCount - 2;
/// The results give each side of a team race four rows.
constexpr size_t teamRows = 4;

Outcome choosesMap(RunningGame& game, int32_t map) {
    return clickUntil(game, ButtonId::MapChangeRight, [&] { return game.look(theApp)->mapIndex == map; });
}

/// The bots' random numbers start from this in every race of the game that drives them.
constexpr uint32_t botSeed = 7;

/// The game that drives the bots. Its log keeps every hit that they take, where the race's list on the screen
/// keeps only the newest few.
GameSetUp botsHost(const RunningServers& servers) {
    std::vector<std::string> environment = drawingOnlyForPictures();
    environment.push_back(format("VANTOREL_TEST_BOT_SEED=%u", botSeed));
    return {.account = "Ada",
            .servers = servers.ports,
            .settings = "[Log]\nlevel=debug\n",
            .environment = environment};
}

/// The hits on bots that a log records from `from` on, as attacker, victim and kind.
std::vector<HitListEntry> botsHit(const std::string& log, size_t from = 0) {
    std::vector<HitListEntry> hits;
    for (size_t at = log.find("bots: ", from); at != std::string::npos; at = log.find("bots: ", at + 1))
        if (HitListEntry hit; std::sscanf(log.c_str() + at, "bots: %d hit by item %d of %d", &hit.victim,
                                          &hit.icon, &hit.attacker) == 3)
            hits.push_back(hit);
    return hits;
}

/// The hits among racers, where the bots are all but `human`, that the game driving the bots has logged.
struct Fight {
    int32_t human;
    size_t from = 0;  ///< Where this race's lines begin in the log.
    bool botHitSomebody = false;
    bool botWasHit = false;

    void count(RunningGame& host) {
        for (const HitListEntry& hit : botsHit(host.log(), from)) {
            if (hit.attacker == hit.victim || !isRacerSlot(hit.attacker) || !isRacerSlot(hit.victim))
                continue;
            botWasHit = true;
            botHitSomebody |= hit.attacker != human;
        }
    }
};

/// Whether the race's hit list lists a hit by a bot, where the bots are all but `people`. Nobody else fires
/// in these races and the list is emptied only when the next race starts, so once this holds, it holds
/// until then.
bool listsABotsHit(RunningGame& game, std::initializer_list<int32_t> people) {
    const auto hud = game.look(theRaceHud);
    const int32_t listed = std::clamp(hud->lastHit + 1, 0, int32_t(std::size(hud->hits)));
    return std::ranges::any_of(hud->hits, hud->hits + listed, [&](const HitListEntry& hit) {
        return hit.attacker != hit.victim && isRacerSlot(hit.attacker) &&
               std::ranges::find(people, hit.attacker) == people.end();
    });
}

/// How far each racer has come from its place on the grid, at the most.
struct Reach {
    std::map<int32_t, float> farthest;

    void look(RunningGame& game) {
        const auto slots = game.look(theRacerSlots);
        for (int32_t slot = 0; slot < racerSlotCount; ++slot) {
            const RacerRecord& racer = slots->records[slot];
            if (!racer.inUse)
                continue;
            const Vec3 from = racer.startPlace, at = racer.position;
            const float dx = at.x - from.x, dy = at.y - from.y, dz = at.z - from.z;
            farthest[slot] = std::max(farthest[slot], std::sqrt(dx * dx + dy * dy + dz * dz));
        }
    }
};

/// Keeps a picture of the first hit that the race lists.
Outcome showsResults(RunningGame& game, Reach* reach = nullptr) {
    bool pictured = false;
    return comesTrue(
        game,
        [&] {
            if (reach)
                reach->look(game);
            if (!pictured && game.look(theRaceHud)->lastHit >= 0) {
                keepPicture(game, format("bots-first-hit-%d", game.look(theApp)->mapIndex));
                pictured = true;
            }
            return game.look(theApp)->resultsShown;
        },
        longestRace);
}

/// Finishers by slot, with their times in sixtieths.
std::map<int32_t, int32_t> finishTimes(RunningGame& game) {
    std::map<int32_t, int32_t> times;
    const auto hud = game.look(theRaceHud);
    for (const ResultRow& row : hud->rows)
        if (row.used && row.time.key() > 0)
            times[row.slot] = (row.time.minutes * 60 + row.time.seconds) * 60 + row.time.sixtieths;
    return times;
}

class Bots : public testing::TestWithParam<int32_t> {};

TEST_P(Bots, DriveTheTrackFireAreHitAndFinish) {
    // The later tracks are open only in the channels of the higher grades.
    const RunningServers servers({}, veteran);
    RunningGame host(botsHost(servers));
    ASSERT_TRUE(enterChannel(host, topChannel));
    ASSERT_TRUE(createRoom(host, "Bots"));
    ASSERT_TRUE(addBots(host));
    ASSERT_TRUE(chooseOneLap(host));
    ASSERT_TRUE(choosesMap(host, GetParam()));
    keepPicture(host, format("bots-room-%d", GetParam()));

    // The race closes ten seconds after the first racer finishes: how many others make it by then hangs on
    // how smoothly the machine runs the game, so what is asked is that every bot drives the track and those
    // that finish do so in a likely time. Which weapons the bots carry and what they choose come from one
    // seed, not from the clock. The bots fight only with a person near, so the player drives the lap with
    // them.
    ASSERT_TRUE(startRace(host));
    const Driver driver(host);
    Reach reach;
    ASSERT_TRUE(showsResults(host, &reach));
    keepPicture(host, format("bots-results-%d", GetParam()));
    EXPECT_TRUE(listsEveryRacer(host));
    const auto times = finishTimes(host);
    EXPECT_FALSE(times.empty());
    for (const auto& [slot, sixtieths] : times) {
        EXPECT_GT(sixtieths, 15 * 60) << "slot " << slot;
        EXPECT_LT(sixtieths, longestRace * 60) << "slot " << slot;
    }
    Fight fight{host.look(theApp)->localSlot};
    fight.count(host);
    EXPECT_TRUE(fight.botHitSomebody);
    EXPECT_TRUE(fight.botWasHit);
    EXPECT_TRUE(listsABotsHit(host, {fight.human}));
    reach.farthest.erase(fight.human);
    ASSERT_EQ(reach.farthest.size(), size_t(racerSlotCount - 1));
    const float best = std::ranges::max(reach.farthest | std::views::values);
    for (const auto& [slot, farthest] : reach.farthest)
        EXPECT_GT(farthest, best / 2) << "slot " << slot;
}

TEST(Bots, RaceTwiceAndFireAcrossTwoClients) {
    const RunningServers servers;
    RunningGame host(botsHost(servers));
    RunningGame guest({.account = "Ben", .servers = servers.ports, .environment = drawingOnlyForPictures()});
    ASSERT_TRUE(enterChannel(host));
    ASSERT_TRUE(enterChannel(guest));
    ASSERT_TRUE(createRoom(host, "Bots and Ben"));
    ASSERT_TRUE(enterFirstRoom(guest));
    ASSERT_TRUE(comesTrue(host, [&] { return racersInRoom(host) == 2; }));
    ASSERT_TRUE(addBots(host));
    ASSERT_TRUE(comesTrue(guest, [&] { return racersInRoom(guest) == racerSlotCount; }));
    ASSERT_TRUE(chooseOneLap(host));
    ASSERT_TRUE(getReady(guest));
    ASSERT_TRUE(startRace(host));
    const int32_t hostSlot = host.look(theApp)->localSlot, guestSlot = guest.look(theApp)->localSlot;

    // The host's game drives the bots; the guest sees them race, fire and be hit. The host drives the lap
    // with them, so that they fight all along it.
    Fight first{hostSlot};
    std::optional<Driver> driver(std::in_place, host);
    ASSERT_TRUE(showsResults(guest));
    keepPicture(guest, "bots-seen-by-a-peer");
    ASSERT_TRUE(comesTrue(host, [&] { return host.look(theApp)->resultsShown; }));
    driver.reset();
    first.count(host);
    EXPECT_TRUE(comesTrue(
        guest,
        [&] {
            return listsABotsHit(guest, {hostSlot, guestSlot});
        },
        10));
    EXPECT_TRUE(comesTrue(guest, [&] { return finishTimes(guest) == finishTimes(host); }));
    EXPECT_TRUE(listsEveryRacer(guest));

    // The room races again: the bots are put back on the grid and race the lap anew.
    for (RunningGame* game : {&host, &guest})
        ASSERT_TRUE(reaches(*game, MainMenu::WaitingRoom));
    ASSERT_TRUE(getReady(guest));
    Fight second{hostSlot, host.log().size()};
    ASSERT_TRUE(startRace(host));
    // Until its new race is set up, the guest still shows the results of the last one.
    ASSERT_TRUE(comesTrue(
        guest,
        [&] {
            const auto app = guest.look(theApp);
            return app->inRace && !app->resultsShown;
        },
        60));
    driver.emplace(host);
    ASSERT_TRUE(showsResults(guest));
    keepPicture(guest, "bots-second-race");
    ASSERT_TRUE(comesTrue(host, [&] { return host.look(theApp)->resultsShown; }));
    driver.reset();
    second.count(host);
    EXPECT_TRUE(comesTrue(
        guest,
        [&] {
            return listsABotsHit(guest, {hostSlot, guestSlot});
        },
        10));
    EXPECT_TRUE(first.botWasHit || second.botWasHit);
    EXPECT_TRUE(comesTrue(
        guest, [&] { return !finishTimes(host).empty() && finishTimes(guest) == finishTimes(host); }));
    EXPECT_TRUE(listsEveryRacer(guest));
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, Bots, testing::Range(0, builtInMapCount));

TEST(Bots, ASpectatorWatchesTheirRaceToTheResults) {
    const RunningServers servers;
    RunningGame host(botsHost(servers));
    RunningGame watcher({.account = "Cy", .servers = servers.ports, .environment = drawingOnlyForPictures()});
    ASSERT_TRUE(enterChannel(host));
    ASSERT_TRUE(enterChannel(watcher));
    ASSERT_TRUE(createRoom(host, "Watch us"));
    // A spectator takes a free place of the race.
    ASSERT_TRUE(addBots(host, racerSlotCount - 1));
    ASSERT_TRUE(chooseOneLap(host));
    ASSERT_TRUE(startRace(host));
    ASSERT_TRUE(comesTrue(
        host, [&] { return host.look(theApp)->raceRunning; }, 60));

    // The running room cannot be entered, only watched.
    const std::string openFirstRoom =
        "move 810 581\nwait 100\nclick 810 581\nwait 1000\nmove 600 150\nwait 100\nclick 600 150";
    const auto offered = [&] {
        const auto popups = watcher.look(thePopups);
        return std::ranges::any_of(popups->slots, [](const PopupSlot& slot) {
            return slot.active && slot.wide && toUtf8(slot.titleWide).find("Watch it") != std::string::npos;
        });
    };
    ASSERT_TRUE(comesTrue(
        watcher, [&] { return offered() || (watcher.play(openFirstRoom) && eventually(offered, 3)); }, 60));
    ASSERT_TRUE(clickUntil(watcher, ButtonId::MessageOk, [&] { return watcher.look(theApp)->inRace; }));
    // The spectator comes in after the start, where most hits fall, so whether a bot hits somebody while it
    // watches is chance; what it must list is a hit on a bot that the host logs from then on.
    const int32_t hostSlot = host.look(theApp)->localSlot, watcherSlot = watcher.look(theApp)->localSlot;
    Fight whileWatched{hostSlot, host.log().size()};
    ASSERT_TRUE(showsResults(watcher));
    keepPicture(watcher, "bots-seen-by-a-spectator");
    ASSERT_TRUE(comesTrue(host, [&] { return host.look(theApp)->resultsShown; }));
    whileWatched.count(host);
    if (whileWatched.botHitSomebody) {
        EXPECT_TRUE(comesTrue(
            watcher,
            [&] {
                return listsABotsHit(watcher, {hostSlot, watcherSlot});
            },
            10));
    }
    EXPECT_TRUE(comesTrue(
        watcher, [&] { return !finishTimes(host).empty() && finishTimes(watcher) == finishTimes(host); }));

    // After the race the spectator is offered a place in the room.
    EXPECT_TRUE(showsNotice(watcher, "join this room"));
}

struct ModeRace {
    const char* name;
    RoomType type;
    POINT tile;    ///< In the create-room window.
    bool weapons;  ///< Time attack has none.
    /// The player drives the lap, so that the bots, which fight only with a person near, fight all along it.
    bool driven;
    const char* logLine;  ///< The host's log shows it at least `lines` times.
    int lines;
};
constexpr ModeRace modeRaces[] = {
    {"ItemDeath", RoomType::DeathSingle, {375, 330}, true, false, "item_death: 1. slot", 1},
    // The bots finish their laps after three or four half minutes, each of which puts one racer out.
    {"TimeAttack", RoomType::TimeAttackSingle, {557, 330}, false, false, ") is out", 2},
    {"TeamRace", RoomType::ItemTeam, {465, 265}, true, true, "bots: ", 1},
};

size_t countOf(const std::string& text, std::string_view words) {
    size_t count = 0;
    for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1))
        ++count;
    return count;
}

class BotModes : public testing::TestWithParam<ModeRace> {};

TEST_P(BotModes, RunToTheirResults) {
    const ModeRace& mode = GetParam();
    const RunningServers servers;
    RunningGame host(botsHost(servers));
    ASSERT_TRUE(enterChannel(host));
    ASSERT_TRUE(createRoom(host, "Bots", mode.tile, mode.type));
    ASSERT_EQ(host.look(theLobby)->room.type, mode.type);
    ASSERT_TRUE(addBots(host));
    if (mode.type == RoomType::ItemTeam) {
        ASSERT_TRUE(chooseOneLap(host));
    }
    ASSERT_TRUE(startRace(host));
    std::optional<Driver> driver;
    if (mode.driven)
        driver.emplace(host);

    ASSERT_TRUE(showsResults(host));
    keepPicture(host, format("bots-%s-results", mode.name));
    Fight fight{host.look(theApp)->localSlot};
    fight.count(host);
    EXPECT_EQ(fight.botHitSomebody, mode.weapons);
    EXPECT_EQ(listsABotsHit(host, {fight.human}), mode.weapons);
    EXPECT_GE(countOf(host.log(), mode.logLine), static_cast<size_t>(mode.lines));
    EXPECT_TRUE(listsEveryRacer(host));
    const auto hud = host.look(theRaceHud);
    EXPECT_GT(hud->rows[0].time.key(), 0);
    if (mode.type == RoomType::ItemTeam) {
        const TeamResult result = host.look(theApp)->teamResult;
        EXPECT_GT(result.points[result.winningTeam], result.points[1 - result.winningTeam]);
        EXPECT_EQ(hud->rows[0].side, 0);
        EXPECT_EQ(hud->rows[teamRows].side, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(, BotModes, testing::ValuesIn(modeRaces),
                         [](const auto& mode) { return std::string(mode.param.name); });

}  // namespace
}  // namespace vantorel::test
