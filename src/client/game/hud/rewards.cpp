// The final places, the teams' points, and what each racer earns.

#include "client/game/hud/race_course.h"
#include "client/game/items/item_values.h"
#include "client/game/modes/item_death.h"
#include "client/game/online/clan_requests.h"
#include "client/game/online/item_requests.h"
#include "client/game/track/racer_slots.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"

#include <algorithm>
#include <ranges>

namespace vantorel {
namespace {

constexpr int32_t pointsByPlace[racerSlotCount] = {35, 23, 17, 12, 8, 5, 3, 1};
constexpr int32_t unfinishedKey = 1000000;
constexpr int32_t emptySlotKey = 3000000;
constexpr RaceTime retiredTime{99, 99, 99};

auto racersInUse() {
    return racers() | std::views::filter(&RacerRecord::inUse);
}

int32_t teamOf(const RacerRecord& racer) {
    return racer.team != 0;
}

/// Finishers by their times, then the others as they lay in the race. Full ties go by slot, so
/// that no two racers share a place.
void decidePlaces() {
    for (RacerRecord& racer : racers()) {
        racer.finishKey = !racer.inUse ? emptySlotKey + slotOf(racer)
                                       : racer.finishTime.key() + (racer.finished ? 0 : unfinishedKey);
    }
    const auto order = [](const RacerRecord& racer) {
        return std::tuple(racer.finishKey, racer.place, slotOf(racer));
    };
    for (RacerRecord& racer : racers()) {
        const auto ahead = std::ranges::count_if(
            racers(), [&](const RacerRecord& other) { return order(other) < order(racer); });
        racer.finalPlace = static_cast<int32_t>(ahead) + 1;
    }
    itemDeath::scorePlaces();
    for (RacerRecord& racer : racers()) {
        racer.place = racer.finalPlace;
        traceConsole("Index : %d Rank : %d", slotOf(racer), racer.place);
    }
}

void scoreTeams(App& game) {
    TeamResult& result = game.teamResult;
    result.points[0] = result.points[1] = 0;
    if (!game.rules.teamRace)
        return;
    for (const RacerRecord& racer : racersInUse())
        result.points[teamOf(racer)] += pointsByPlace[racer.finalPlace - 1];
    result.winningTeam = result.points[1] < result.points[0] ? 0 : 1;
    if (game.rules.clanRace) {
        result.winningClanPoints = result.points[result.winningTeam] * 3 + game.laps * game.racersAtStart * 9;
        result.losingClanPoints = game.laps * 30;
    }
}

/// The car's item bonus percent starts over from these items of a racer's outfit.
void countItems(const RacerRecord& racer, std::initializer_list<OutfitSlot> places) {
    app().car.itemBonusPercent = 0;
    for (const OutfitSlot place : places)
        itemValues(*theWeaponTable, racer.outfit.codes[place]);
}

/// With the item bonus percent that the car holds.
int32_t withBonus(int32_t experience) {
    const long double share = app().car.itemBonusPercent * static_cast<long double>(0.01f);
    return experience + static_cast<int32_t>(experience * share + 0.5L);
}

struct Reward {
    int32_t experience;
    int32_t money;
    bool won;  ///< Only a winner is paid for the mission.
};

Reward teamReward(const RacerRecord& racer, const App& game) {
    if (teamOf(racer) == game.teamResult.winningTeam) {
        const int32_t share = game.laps * game.racersAtStart;
        countItems(racer, {scarfSlot});
        return {withBonus(share * 10), share, true};
    }
    // The player's bonus is that of the player's own scarf. The sum left in the car would be that of
    // whichever winner's items were counted last, or of the whole garage, and pay the player another's bonus.
    const int32_t experience = game.laps * 10;
    if (slotOf(racer) != game.localSlot)
        return {experience, game.laps, false};
    countItems(racer, {scarfSlot});
    return {withBonus(experience), game.laps, false};
}

Reward singleReward(const RacerRecord& racer, const App& game) {
    if (!racer.finished)
        return {game.laps * 5, game.laps, false};
    const int32_t share = (game.racersAtStart - racer.finalPlace + 1) * game.laps;
    countItems(racer, {scarfSlot, suitSlot});
    return {withBonus(share * 10), share, racer.finalPlace == 1};
}

void pay(RacerRecord& racer, const App& game) {
    const Reward reward = game.rules.teamRace ? teamReward(racer, game) : singleReward(racer, game);
    // A channel outside the six of the table would read the multiplier past it.
    const bool knownChannel = game.channel >= 0 && game.channel < channelCount;
    racer.earnedExp = reward.experience * (knownChannel ? game.rewardMultipliers[game.channel] : 1);
    racer.earnedMoney = reward.money + (reward.won ? racer.missionReward : 0);
    racer.missionRewardEarned = reward.won && racer.missionReward != 0;
    racer.resultBonus = 0;
    racer.teamPoints = game.rules.clanRace ? game.teamResult.points[teamOf(racer)] : 0;
    racer.experience += static_cast<float>(racer.earnedExp);
}

std::string_view clanOfTeam(int32_t team) {
    for (const RacerRecord& racer : racersInUse()) {
        if (teamOf(racer) == team && !racer.clanName.empty())
            return racer.clanName;
    }
    return {};
}

void report(const RaceHud& hud, const App& game) {
    const RacerRecord& player = localRacer();
    if (static_cast<uint32_t>(lobby().room.type) < roomTypeCount) {
        const RaceTime time = player.finished ? hud.clock : retiredTime;
        raceReward(gameClient(), game.mapIndex, game.laps, time.minutes, time.seconds, time.sixtieths,
                   player.earnedExp, player.earnedMoney, player.place);
    }
    if (game.rules.clanRace && player.finalPlace == 1) {
        const TeamResult& result = game.teamResult;
        sendClanRaceResult(gameClient(), clanOfTeam(result.winningTeam), clanOfTeam(1 - result.winningTeam),
                           result.winningClanPoints, result.losingClanPoints);
    }
}

}  // namespace

void scoreRace(const RaceHud& hud) {
    App& game = app();
    decidePlaces();
    if (!game.netMode)
        return;
    scoreTeams(game);
    for (RacerRecord& racer : racersInUse())
        pay(racer, game);
    // From here on the car's reward values are those of the player's own two bonus items alone.
    const RacerRecord& player = localRacer();
    game.car.itemBonusPercent = game.car.coinInterval = 0;
    itemValues(*theWeaponTable, player.outfit.codes[scarfSlot]);
    itemValues(*theWeaponTable, player.outfit.codes[suitSlot]);
    updateLevels();
    if (isItemDeath(lobby().room.type))
        itemDeath::knockOutBonus();
    report(hud, game);
}

}  // namespace vantorel
