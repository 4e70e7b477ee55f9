// The network side of the three connection objects.
#pragma once

#include "client/net/net_client.h"
#include "client/state/game_client.h"
#include "wire/server_kinds.h"

namespace vantorel {

/// Builds the object's event sink, stubs and proxies, creates its network client and attaches them all.
void openNetClient(CSessionClient& session);
void openNetClient(CGameClient& game);
/// The messenger's event part on its base table, its two stubs built, then the class's own three tables.
void beginMessengerParts(CMessengerClient& messenger);
/// Creates the messenger's network client, makes the messenger its event sink and attaches the two proxies,
/// then the two stubs.
void attachMessengerNetClient(CMessengerClient& messenger);

/// The game client's constructor builds those parts in its own order: the event base and the stubs with
/// its tables first, the proxies after its members, and the network client, which all of them are
/// attached to, last.
void constructGameClientBases(CGameClient& game);
void constructGameClientProxies(CGameClient& game);
void attachNetClient(CGameClient& game);

/// Releases the network client, if it is still there, and destroys those parts again.
/// The game client's destructor puts its own three virtual tables back first, and ends on its event base.
void installGameClientTables(CGameClient& game);
void destroyGameClientEvents(CGameClient& game);
void installMessengerTables(CMessengerClient& messenger);
void destroyMessengerEvents(CMessengerClient& messenger);
void closeNetClient(CSessionClient& session);
void closeNetClient(CGameClient& game);
void closeNetClient(CMessengerClient& messenger);

/// Starts to connect; the outcome is a join-complete event. False only without a network client.
bool connectTo(Tolva::CNetClient* client, ServerKind server, cstring host, uint16_t port);
/// The same, to the address that the object holds.
bool connectToServer(CSessionClient& session);
bool connectToServer(CMessengerClient& messenger);

/// Runs a connection's events for this frame, unless its network client is gone.
template <class Connection>
void hideMember(Connection& connection) {
    if (netClientOf(connection))
        netClientOf(connection)->frameMove();
}

/// The session client's constructor.
CSessionClient& constructNetEventSink(CSessionClient& session);

struct ConnectionConfig {
    wire::Guid protocol = gameProtocolId;
    std::array<uint32_t, 5> ports{21111, defaultGamePort, defaultSessionPort, defaultMessengerPort, 25111};
    std::array<cstring, 2> texts{};
};
CLIENT_SIZE(ConnectionConfig, 44);

/// The one configuration, built on first use.
const ConnectionConfig& guidStatic();

/// Where the peers take the player to be, that long after the last racing signal.
Vec3& predictPosition(const GameClient& client, Vec3& out, float seconds);

/// The slots of the three event tables lead to these; the online code registers them.
namespace client {
template <Address At, class Connection>
using JoinEvent =
    ClientFunction<At, void(Connection&, const Tolva::ErrorInfo&, const Tolva::ByteArray& reply)>;
template <Address At, class Connection>
using LeaveEvent = ClientFunction<At, void(Connection&, const Tolva::ErrorInfo&)>;

inline constexpr JoinEvent<0x59ca80, CSessionClient> sessionJoinComplete;
inline constexpr JoinEvent<0x508db0, CGameClient> gameJoinComplete;
inline constexpr JoinEvent<0x533350, CMessengerClient> messengerJoinComplete;
inline constexpr LeaveEvent<0x59c8e0, CSessionClient> sessionOnLeave;
inline constexpr LeaveEvent<0x508ba0, CGameClient> gameOnLeave;
inline constexpr LeaveEvent<0x533190, CMessengerClient> messengerOnLeave;

/// Each connection's per-frame pump, which the upkeep calls.
inline constexpr ClientFunction<0x59c4d0, void(CSessionClient&)> sessionFrameMove;
inline constexpr ClientFunction<0x507140, void(CGameClient&)> gameFrameMove;
inline constexpr ClientFunction<0x529380, void(CMessengerClient&)> messengerFrameMove;
}  // namespace client

/// The rows and the image's share of everything in this folder that is not a group of its own.
void addTolvanetNetSupport(Rows& rows);
/// The session client's constructor, frame and connect, which the engine's mesh rows list.
void addSessionClientRows(Rows& rows);
void describeNetwork(ImageBuilder& image);

}  // namespace vantorel
