#include "client/game/community/rankings.h"

#include "client/game/community/messenger_stores.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"

#include <algorithm>
#include <numeric>

namespace vantorel {
namespace {

/// Clans of one size take keys this far apart, but never reach those of the next size: a key that did would
/// be refused, and that clan would be missing from the clan list.
constexpr double sizeKeyStep = 0.01;
constexpr float highestKeyFraction = 0.995f;

/// Copied whole: a trip through narrow text would lose the characters that the code page lacks.
void copyRankingName(const rankInfo& entry, cstring& target) {
    target = entry.name;
}

template <size_t Count>
void copyLines(const rankInfo (&entries)[Count], RankingLine (&lines)[Count]) {
    for (size_t i = 0; i < Count; ++i) {
        copyRankingName(entries[i], lines[i].name);
        lines[i].value = entries[i].points;
    }
}

}  // namespace

void rankClans(CMessengerClient& messenger) {
    auto& table = messenger.clanRankTable;
    refreshClanPoints(messenger);
    std::ranges::fill(messenger.tieCounters, int16_t{1});
    for (clanRankRow& member : table) {
        member.rank = 0;
        if (!member.inUse)
            continue;
        const auto isAhead = [&](const clanRankRow& other) {
            return other.inUse && other.points > member.points;
        };
        member.rank = static_cast<int32_t>(std::ranges::count_if(table, isAhead));
        messenger.clanRankMap.insert(member.rank + messenger.tieCounters[member.rank]++, &member);
    }
}

void sortByPoints(CMessengerClient& messenger) {
    std::iota(std::begin(messenger.sizeKeys), std::end(messenger.sizeKeys), 0.0f);
    messenger.clanEntriesBySize.clear();
    for (const auto& [index, clan] : messenger.clanEntries) {
        const int32_t size = std::clamp(clan->memberCount, 1, maxClanMembers) - 1;
        float& key = messenger.sizeKeys[size];
        messenger.clanEntriesBySize.insertEqual(key, clan);
        key = std::min(static_cast<float>(key + sizeKeyStep), float(size) + highestKeyFraction);
    }
}

void copyRankings(const CGameClient& game) {
    Rankings& rankings = lobby().rankings;
    copyLines(game.topRanks, rankings.topPlayers);
    copyLines(game.extraRanks, rankings.morePlayers);
    rankings.ownPlayer = {game.ownRank, game.logon.name, game.ownPoints};
    traceConsole("g_pRoomInterface->m_13My.Point -> %d\n", game.ownPoints);
}

void copyClanRankings(const CMessengerClient& messenger) {
    Rankings& rankings = lobby().rankings;
    copyLines(messenger.topRanks, rankings.topClans);
    copyLines(messenger.extraRanks, rankings.moreClans);
    rankings.ownClan = messenger.inClan()
                           ? RankingLine{messenger.ownClanRank, messenger.clan.name, messenger.ownClanPoints}
                           : RankingLine{0, u"Empty", 0};
}

}  // namespace vantorel
