/*
 * Passes the clan page and the member list that the messenger holds on to the lobby, and registers
 * both functions under the client functions that they stand for.
 */
#include "client/game/online/clan_fillers.h"

#include "client/game/community/lobby_lists.h"

namespace vantorel {

void fillClanScreen(GameClient& client) {
    clanPageToLobby(client.messenger);
}

void fillClanMemberPoints(GameClient& client) {
    clanMembersToLobby(client.messenger);
}

void addClanFillers(Rows& rows) {
    addRows(rows,
            {
                row(client::fillClanScreen, fillClanScreen, "fill_clan_screen_5225b0"),
                row(client::fillClanMemberPoints, fillClanMemberPoints, "fill_clan_member_points_523180"),
            });
}

}  // namespace vantorel
