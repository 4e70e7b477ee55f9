/*
 * Keeps what the lobby and the app show of the clan in step with the messenger's records.
 * changeClanStanding is the full path: it clears the clan state unless the player is a member,
 * sets the flags through setClanStanding, redraws through showClan and then tells the game server.
 * showClan works from the stored members, so they must be up to date before it is called.
 */
#include "client/game/online/handlers/clan_state.h"

#include "client/game/community/lobby_lists.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/community/rankings.h"
#include "client/net/rmi/game_server.h"
#include "client/state/game_client.h"
#include "client/state/lobby.h"

#include <algorithm>

namespace vantorel {
namespace {

void fillClanRankTable(CMessengerClient& messenger) {
    // The loop writes one row per member and keeps no count, so the table must have room for a
    // full member pool.
    static_assert(clanMemberInfo::poolSize <= clanRankRowCount);
    resetMessenger(messenger);
    for (clanRankRow* row = messenger.clanRankTable; const auto& [name, member] : messenger.clanMembersByName)
        *row++ = {
            .userIndex = member->userIndex, .rank = 0, .points = member->points, .name = name, .inUse = true};
}

}  // namespace

void showClan(CMessengerClient& messenger) {
    fillClanRankTable(messenger);
    // Ranks the rows just filled, which all start with rank 0, and so must come before the lists
    // and the page are built.
    rankClans(messenger);
    clanListsToLobby(messenger);
    clanPageToLobby(messenger);
    clanToLobby(messenger);
}

void changeClanStanding(CMessengerClient& messenger, ClanStanding standing) {
    // Membership keeps the state, which lets createClan store the clan first and change the
    // standing afterwards.
    if (standing != ClanStanding::Member)
        clearClanState(messenger);
    setClanStanding(messenger, standing);
    showClan(messenger);
    CLGS::Update_Gs_UserClanInfo.send(gameClient().game.proxy);
}

void setClanStanding(CMessengerClient& messenger, ClanStanding standing) {
    messenger.hasClan = standing;
    app().community.clanState = ClanState(standing);
    app().hasClan = messenger.inClan();

    Lobby& menus = lobby();
    if (!messenger.inClan()) {
        menus.clan = {};
        app().isClanMaster = app().newRequestFlag = false;
    }
    // The standing is the index, so the order must follow the values of ClanStanding. A player who
    // is in some other menu is left there.
    constexpr MainMenu screens[] = {MainMenu::NoClan, MainMenu::ClanPage, MainMenu::ClanJoinPending};
    if (std::ranges::count(screens, menus.mainMenu))
        menus.mainMenu = screens[size_t(standing)];
}

}  // namespace vantorel
