#pragma once

#include <string_view>

#include "client/state/game_client.h"

namespace vantorel {

// The three server connections: their life, the logon, and the upkeep.

/// Builds the three connections.
GameClient& constructMessengerClient(GameClient& client);
void destroyMessengerClient(GameClient& client);
CGameClient& constructGameClient(CGameClient& game);
void destroyGameClient(CGameClient& game);
CMessengerClient& constructMessenger(CMessengerClient& messenger);
void destroyMessenger(CMessengerClient& messenger);

namespace client {
inline constexpr ClientFunction<0x505e60, decltype(constructGameClient)> constructGameClient;
inline constexpr ClientFunction<0x528460, decltype(constructMessenger)> constructMessenger;
inline constexpr ClientFunction<0x528f40, decltype(destroyMessenger)> destroyMessenger;
}  // namespace client

/// Forgets the login, fills the practice rooms and starts the race timer.
bool initMessenger(GameClient& client, HWND window);
/// At shut-down: frees the practice rooms and the pools.
void freeBuffersGameClient(GameClient& client);
void releaseRoomLists(CGameClient& game);
void freeLists(CMessengerClient& messenger);

namespace client {
/// The builders of the game client's three pools, which its constructor calls by their client addresses.
inline constexpr ClientFunction<0x507250, bool(CGameClient&)> makePool;
inline constexpr ClientFunction<0x507650, bool(void* game)> itemPoolInit;
inline constexpr ClientFunction<0x507970, bool(void* game)> giftPoolInit;
}  // namespace client

/// Connects to the session server, or logs on again once it has been started; always true.
bool setLogin(GameClient& client, std::string_view account, std::string_view password);
void sendLogin(GameClient& client);
/// Goes to the game server that the session server has named. A failure ends the game.
bool connectGameServer(GameClient& client, const cstring& host, uint16_t port);
/// After the game server's logon answer: enters the lobby and the nation, and connects the messenger.
void messengerLoggedIn(GameClient& client);
bool connectMessenger(GameClient& client);
bool sendLogonClms(GameClient& client);

/// The upkeep of all three connections, once a frame.
void gameConnectionFrame(GameClient& client);
/// Logs out of the game server.
void leaveGame(GameClient& client);
/// From `leaveGame` until the game server's answer: an answer that nobody asked for ends the game connection.
inline bool logoutAsked = false;
/// Ends the connection to the session server: its network client is deleted.
void releaseMember74(GameClient& client);
/// The window closes: lets go of the messenger and the session server.
void clanClosed(GameClient& client);

/// Negative until measured.
float serverPingMs(CGameClient& game);
/// Stores each present peer's ping in its racer record.
void racerPings(CGameClient& game);
/// Whether the game connection reaches anyone over UDP.
bool member6dcFlag(CGameClient& game);

}  // namespace vantorel
