// What the game does when it loses a server. The connections' leave and join events call these.
#pragma once

#include "client/state/game_client.h"

namespace vantorel {

/// Leaves the race and the room, and starts again from the session server.
void reconnectGameLeft(CGameClient& game);
void reconnectSessionLeft(CSessionClient& session);
void reconnectMessengerLeft(CMessengerClient& messenger);
/// gameConnected: the game connection has joined, which ends a reconnection.
void reconnectGameJoined();

void installReconnect();

}  // namespace vantorel
