#include "client/game/online/clan_fillers.h"

#include "client/game/community/lobby_lists.h"

namespace vantorel {

void fillClanScreen(GameClient& client) {
    clanPageToLobby(client.messenger);
}

void fillClanMemberPoints(GameClient& client) {
    clanMembersToLobby(client.messenger);
}

}  // namespace vantorel
