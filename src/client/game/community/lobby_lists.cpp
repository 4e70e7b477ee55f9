/*
 * Rebuilds the lines that the lobby draws from the messenger's stores, with names and texts turned
 * into narrow fixed texts on the way. Data goes one way, from the const messenger into lobby() and
 * app(). Each list is cleared before its store is walked, so a shorter list leaves no old lines
 * behind. The two functions for the clan itself write nothing unless clanKnown holds, and share
 * copyClanFacts.
 */
#include "client/game/community/lobby_lists.h"

#include "client/game/community/messenger_stores.h"
#include "client/game/community/pages.h"
#include "client/game/community/print_wide.h"
#include "client/game/community/server_dates.h"
#include "client/game/community/store_walks.h"
#include "client/game/lobby/side_lists.h"

namespace vantorel {
namespace {

FixedText<128> narrowName(const cstring& name) {
    FixedText<128> text;
    printWide(text, name);
    return text;
}

/// The server's figures may be anything, so their sum wraps.
int32_t sum(int32_t a, int32_t b) {
    // Signed overflow is undefined in C++, so the addition is done unsigned: 2147483647 and 1 give
    // -2147483648.
    return static_cast<int32_t>(uint32_t(a) + uint32_t(b));
}

ClanFigures figures(int32_t itemRaces, int32_t speedRaces) {
    return {itemRaces, speedRaces, sum(itemRaces, speedRaces)};
}

bool clanKnown(const CMessengerClient& messenger) {
    return messenger.inClan() && messenger.clan.valid == 1;
}

// Makes no test of its own, so both callers check clanKnown first.
void copyClanFacts(const CMessengerClient& messenger) {
    const clanInfo& clan = messenger.clan;
    ClanPage& page = lobby().clan;
    printWide(page.clanName, clan.name);
    printWide(page.masterName, clan.masterName);
    page.clanMemberCount = clan.memberCount;
    client::parseTime(messenger, page.founded, clan.foundedDate);
    page.clanScoreA = messenger.ownClanRank;
    page.clanScoreB = clan.speedRaces.points;
    page.clanScoreC = clan.itemRaces.points;
    page.clanScoreSum1 = sum(page.clanScoreB, page.clanScoreC);
    page.clanScoreD = clan.clanRaceWins;
    page.clanScoreE = clan.clanRaceLosses;
    page.clanScoreSum2 = page.clanScoreD + page.clanScoreE;
    printWide(page.clanIntro, clan.introduction);
    page.clanBack = clan.emblemBack;
    page.clanFront = clan.emblemFront;
    printWide(app().community.clanWelcomeText, clan.welcomeText);
}

void copyTopMembers(const CMessengerClient& messenger) {
    clearRows(lobby().topMembers);
    // Page 1 at topMemberCount records a page is the start of the map's order. The row counts from
    // 0, so it indexes the lines directly, and with fewer members the later lines stay cleared.
    forEachOnPage(messenger.clanRankMap.begin(), messenger.clanRankMap.end(), 1, topMemberCount,
                  [](const clanRankRow& member, size_t row) {
                      TopMemberLine& line = lobby().topMembers[row];
                      line.inUse = true;
                      printWide(line.name, member.name);
                      line.points = member.points;
                  });
}

void copyBoardLines(const CMessengerClient& messenger) {
    const auto write = [](size_t index, const clanBoardInfo& post) {
        BoardLine& line = lobby().clan.board[index];
        line.inUse = true;
        line.highlighted = index == 0;
        printWide(line.text, post.text);
    };
    clearRows(lobby().clan.board);
    write(0, messenger.clanNotice);
    ClientVector<clanBoardInfo> posts;
    boardPage(messenger, posts, 1, boardLineCount - 1);
    for (size_t post = 0; post < posts.size(); ++post)
        write(post + 1, posts[post]);
}

void fillMemberRow(const CMessengerClient& messenger, MemberPageRow& row, const clanMemberInfo& member) {
    row.inUse = true;
    row.online = member.online;
    // Must come before the test for the player's own row below, which compares this copied text
    // with the account name.
    printWide(row.name, member.name);
    row.experience = member.points;
    row.clanPoints = member.clanPoints;
    client::parseTime(messenger, row.date, member.date);

    // The server does not tell the player of the player's own moves.
    const bool own = row.name == app().account;
    const CGameClient& game = gameClient().game;
    row.nation = own ? game.nation : member.nation;
    row.channel = own ? game.channel : member.channel;
    row.room = own ? static_cast<int32_t>(game.inRoom) : member.room;
}

}  // namespace

void friendsToLobby(const CMessengerClient& messenger) {
    Lobby& menus = lobby();
    clearFriendLines(menus);
    // Here any online byte but 0 counts as online, unlike on the friend page.
    for (const bool online : {true, false}) {
        // The store is walked once for each value of online, so both groups keep the store's
        // order: with friend 3 offline and 5 and 9 online, the lines come out 5, 9, 3.
        for (const auto& [key, contact] : messenger.friends) {
            if (contact->relation != friendInfo::accepted || (contact->online != 0) != online)
                continue;
            const auto clanName = narrowName(contact->clanName);
            // Zeroed for each friend: zeroed once before the walk, a friend whose clan is not listed
            // would show the emblem of the friend before it.
            int32_t front = 0, back = 0;
            // An unlisted clan leaves the two zeros, while a friend without a clan name gets -1
            // for both.
            clanMarkOf(messenger, clanName, front, back);
            addFriendListRow(menus, narrowName(contact->name), clanName, online, contact->points,
                             contact->room, contact->channel, front, back);
        }
    }
}

void clanListsToLobby(const CMessengerClient& messenger) {
    clearClanMateLines(lobby());
    forEachOnlineFirst(messenger.clanMembersByName, [](const clanMemberInfo& member) {
        // The player is in the clan's member store too, so the row under the player's own account
        // name is left out.
        if (const auto name = narrowName(member.name); name != app().account)
            addOtherClanMemberRow(lobby(), name, member.online, member.points, member.room, member.channel);
    });
    copyTopMembers(messenger);
}

void clanMembersToLobby(const CMessengerClient& messenger) {
    Lobby& menus = lobby();
    clearRows(menus.memberRows);
    const size_t members = messenger.clanMembersByName.size();
    menus.memberInfoPages = pageCountOf(members, membersPerInfoPage);
    // Eight members to a tab page, rounded up by adding pageRounding before the cast cuts off the
    // fraction. With 0.999, 8 members give 1.999 and so 1 page, 9 give 2.124 and so 2, and an
    // empty clan gives 0.
    app().community.clanTabPages =
        static_cast<int32_t>(static_cast<long double>(members) * 0.125L + *pageRounding);
    // Brings the page back into range when the clan has shrunk: page 4 of what are now 2 pages
    // becomes 2.
    menus.memberInfoPage = std::clamp(menus.memberInfoPage, 1, menus.memberInfoPages);

    int32_t written = 0;
    forEachOnlineFirst(messenger.clanMembersByName, [&](const clanMemberInfo& member) {
        if (written < pageRowCount)
            fillMemberRow(messenger, menus.memberRows[written++], member);
    });
}

void clanToLobby(const CMessengerClient& messenger) {
    if (!clanKnown(messenger))
        return;
    copyClanFacts(messenger);
    lobby().clanOptionA = messenger.clan.optionA;
    lobby().clanOptionB = messenger.clan.optionB;
    lobby().clanOptionC = messenger.clan.optionC;
    // Tests the messenger's own record of the player; playerIsClanMaster goes by the logon's user
    // index instead.
    app().isClanMaster = messenger.clan.masterIndex == messenger.self.userIndex;
}

void clanPageToLobby(const CMessengerClient& messenger) {
    if (!clanKnown(messenger))
        return;
    const clanInfo& clan = messenger.clan;
    copyClanFacts(messenger);
    clearClanMemberLines(lobby());
    lobby().upperFigures = figures(clan.itemRaces.losses, clan.speedRaces.losses);
    lobby().lowerFigures = figures(clan.itemRaces.wins, clan.speedRaces.wins);
    forEachOnlineFirst(messenger.clanMembersByName, [](const clanMemberInfo& member) {
        addClanMemberRow(lobby(), narrowName(member.name), member.online, member.points);
    });
    copyTopMembers(messenger);
    copyBoardLines(messenger);
}

}  // namespace vantorel
