#pragma once

#include "client/state/game_client.h"

namespace vantorel {

/// Builds the three connections in zeroed memory.
GameClient& constructMessengerClient(GameClient& client);
bool initMessenger(GameClient& client, HWND window);
void freeBuffersGameClient(GameClient& client);

/// Connects to the session server and logs on. A failure opens a notice.
bool setLogin(GameClient& client, std::string_view account, std::string_view password);
/// The upkeep of all three connections, once a frame.
void gameConnectionFrame(GameClient& client);
/// Logs out of the game server.
void leaveGame(GameClient& client);

}  // namespace vantorel
