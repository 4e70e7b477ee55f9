#include "client/game/community/rankings.h"

#include "client/game/community/messenger_stores.h"
#include "client/runtime/code_page.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr Global<float> firstSizeKey{0x6b6e08};
constexpr Global<double> sizeKeyStep{0x6bd1b8};
constexpr ImageText noClanName{0x6c2b24, "Empty"};

/// Clans of one size stay below the keys of the next size. A key that reached one would be refused, and
/// that clan would be missing from the clan list; equal keys at the top stay side by side instead.
constexpr float highestKeyFraction = 0.995f;

/// Copied whole: a trip through the client's narrow text would turn every character that its code page
/// lacks into another, and show the name wrongly.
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
    for (clanRankRow& member : table)
        member.rank = 0;
    for (clanRankRow& member : table)
        for (const clanRankRow& other : table)
            if (&other != &member && member.inUse == 1 && other.inUse == 1 && member.points < other.points)
                ++member.rank;
    std::ranges::fill(messenger.tieCounters, int16_t{1});
    for (clanRankRow& member : table)
        if (member.inUse == 1)
            messenger.clanRankMap.insert(member.rank + messenger.tieCounters[member.rank]++, &member);
}

void sortByPoints(CMessengerClient& messenger) {
    for (size_t i = 0; i < std::size(messenger.sizeKeys); ++i)
        messenger.sizeKeys[i] = float(i) + *firstSizeKey;
    messenger.clanEntriesBySize.clear();
    for (const auto& [index, clan] : messenger.clanEntries) {
        // A clan holds 1 to 100 members: the table has a key for each count and none for others.
        const int32_t size = std::clamp(clan->memberCount, 1, maxClanMembers) - 1;
        float& key = messenger.sizeKeys[size];
        messenger.clanEntriesBySize.insertEqual(key, clan);
        key = std::min(static_cast<float>(key + *sizeKeyStep), float(size) + highestKeyFraction);
    }
}

void copyRankings(const CGameClient& game) {
    Rankings& rankings = lobby().rankings;
    copyLines(game.topRanks, rankings.topPlayers);
    rankings.ownPlayer = {game.ownRank, game.logon.name, game.ownPoints};
    traceConsole("g_pRoomInterface->m_13My.Point -> %d\n", game.ownPoints);
    copyLines(game.extraRanks, rankings.morePlayers);
}

void copyClanRankings(const CMessengerClient& messenger) {
    Rankings& rankings = lobby().rankings;
    copyLines(messenger.topRanks, rankings.topClans);
    if (messenger.inClan())
        rankings.ownClan = {messenger.ownClanRank, messenger.clan.name, messenger.ownClanPoints};
    else
        rankings.ownClan = {0, fromCodePage(resolveCodePage((*codePageFunction)()), noClanName.get()), 0};
    copyLines(messenger.extraRanks, rankings.moreClans);
}

void describeRankings(ImageBuilder& image) {
    image.set(firstSizeKey, 0.0f);
    image.set(sizeKeyStep, 0.01);
    image.text(noClanName);
}

}  // namespace vantorel
