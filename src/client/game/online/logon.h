#pragma once

#include "client/net/net_client.h"
#include "client/state/game_client.h"

namespace vantorel {

// The steps of the logon that the connections' events drive: session server, game server, messenger.

/// Reads the session server's address and starts to connect.
bool readServerConfig(GameClient& client);
/// To the address that the object holds.
bool connectGame(CGameClient& game);
bool sendLogon(GameClient& client);
/// Once a frame: repeats a logon that a server has asked for again, and notes the end.
void watchLogon(GameClient& client);

void sessionJoinComplete(CSessionClient& session, const Tolva::ErrorInfo& result, const Tolva::ByteArray&);
void gameJoinComplete(CGameClient& game, const Tolva::ErrorInfo& result, const Tolva::ByteArray&);
void messengerJoinComplete(CMessengerClient& messenger, const Tolva::ErrorInfo& result,
                           const Tolva::ByteArray&);
void sessionOnLeave(CSessionClient& session, const Tolva::ErrorInfo&);
void gameOnLeave(CGameClient& game, const Tolva::ErrorInfo&);
void messengerOnLeave(CMessengerClient& messenger, const Tolva::ErrorInfo&);

}  // namespace vantorel
