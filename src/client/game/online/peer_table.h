#pragma once

#include <string>

#include "client/state/game_client.h"

namespace vantorel {

// Where the players of the room can be reached.

/// In dotted form.
std::string hostText(const PeerAddress& address);
uint16_t portOf(const PeerAddress& address);

peerEndpoint* findEndpoint(CGameClient& game, uint32_t memberId);
/// Writes the table to a text file, through the client's own file functions.
void dumpMembers(const CGameClient& game, const char* path);
/// Notes this machine's own address.
void localAddress(GameClient& client);

}  // namespace vantorel
