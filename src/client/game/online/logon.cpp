#include "client/game/online/logon.h"

#include "client/game/online/connection.h"
#include "client/game/online/room_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/net/connections.h"
#include "client/net/reconnect.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi/results.h"
#include "client/net/rmi/session_server.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"

namespace vantorel {
namespace {

constexpr std::string_view defaultHost = "127.0.0.1";

constexpr std::u16string_view sessionUnreachable = u"Server Maintenance In Progress\n Please log in later.";
constexpr std::u16string_view gameUnreachable =
    u"The game server cannot be reached.\nPlease try again later.";

/// A failed join is tried again, ever more slowly; the player hears of the first failure only.
struct {
    bool session, game, messenger;
} failureUntold;

void tellOnce(bool& untold, bool joined, auto notice) {
    if (std::exchange(untold, false) && !joined)
        showNotice(notice);
}

/// False for a host name that is too long for the field.
bool readAddress(FixedText<30>& host, uint16_t& port, const char* hostKey, const char* portKey,
                 uint32_t defaultPort) {
    FixedText<256> setting{};
    setting = defaultHost;
    connectionSetting(hostKey, setting.units, defaultPort, portKey);
    if (setting.size() >= std::size(host.units)) {
        log("connection: %s is longer than %zu characters", hostKey, std::size(host.units) - 1);
        return false;
    }
    host = setting.view();
    port = static_cast<uint16_t>(defaultPort);
    return true;
}

/// A new game connection starts outside any channel, and nothing that was asked before will be answered.
void forgetPosition(CGameClient& game) {
    *gameLoggedOn = false;
    game.channel = nowhere;
    game.roomNumber = 0;
    lobby().channel = -1;
    PendingRequests& pending = app().pending;
    pending.channelChange = pending.channelEntry = pending.quickJoin = false;
}

}  // namespace

bool setLogin(GameClient& client, std::string_view account, std::string_view password) {
    client.account = wideString(account);
    client.password = wideString(password);
    if (client.sessionStarted)
        sendLogin(client);
    else if (!readServerConfig(client))
        return false;
    failureUntold.session = !client.session.joined;
    return true;
}

bool readServerConfig(GameClient& client) {
    CSessionClient& session = client.session;
    client.sessionStarted = readAddress(session.server.host, session.server.port, "session_ip",
                                        "session_port", defaultSessionPort) &&
                            connectToServer(session);
    if (client.sessionStarted)
        *loginProgress = LoginProgress::Waiting;
    else
        showNotice(sessionUnreachable);
    return client.sessionStarted;
}

void sessionJoinComplete(CSessionClient& session, const Tolva::ErrorInfo& result, const Tolva::ByteArray&) {
    session.joined = result.ok();
    tellOnce(failureUntold.session, session.joined, sessionUnreachable);
    if (!session.joined) {
        connectToServer(session);
        return;
    }
    sendLogin(*session.owner);
    traceConsole("세션서버들어왔다\n");
}

void sendLogin(GameClient& client) {
    *loginProgress = LoginProgress::Waiting;
    traceConsole("ID-> %s\n서버로 로그인. \n", client.account.utf8().c_str());
    CLSS::Logon_CLSS.send(client.session.proxy, client.account, client.password);
    traceConsole("서버로 로그인. \n");
}

bool connectGameServer(GameClient& client, const cstring& host, uint16_t port) {
    CGameClient& game = client.game;
    // Only the session server was lost: that is no reason to give up a room or a race.
    if (game.joined && game.inRoom) {
        *loginProgress = LoginProgress::Complete;
        reconnectGameJoined();
        return true;
    }
    // The session server's answer is all there is to go by: with no host or port there is nothing to
    // join, and trying would only fail again and again.
    if (host.empty() || port == 0) {
        log("logon: the session server names the game server \"%s\":%u, which cannot be joined",
            host.utf8().c_str(), port);
        *loginProgress = LoginProgress::Waiting;
        showNotice(gameUnreachable);
        return false;
    }
    forgetPosition(game);
    game.serverHost = host;
    game.serverPort = port;
    if (!connectGame(game)) {
        showNotice(gameUnreachable);
        return false;
    }
    failureUntold.game = true;
    return true;
}

bool connectGame(CGameClient& game) {
    game.groupHostId = 0;
    game.joined = false;
    return connectTo(game.netClient, ServerKind::game, game.serverHost, game.serverPort);
}

void gameJoinComplete(CGameClient& game, const Tolva::ErrorInfo& result, const Tolva::ByteArray&) {
    game.joined = result.ok();
    tellOnce(failureUntold.game, game.joined, gameUnreachable);
    if (!game.joined) {
        connectGame(game);
        return;
    }
    reconnectGameJoined();
    sendLogon(*game.owner);
    traceConsole("게임 서버 호출.\n");
}

bool sendLogon(GameClient& client) {
    traceConsole("게임서버 접속\n");
    *loginProgress = LoginProgress::Waiting;
    CLGS::CL2GS_Test.send(client.game.proxy);
    return CLGS::Logon_CLGS.send(client.game.proxy, client.account, client.password, gameClientVersion);
}

void messengerLoggedIn(GameClient& client) {
    app().loggedOn = true;
    client.dateCheckMode = client.game.dateCheckMode;
    CLGS::Enter_Lobby.send(client.game.proxy);
    CLGS::Ranking_Request.send(client.game.proxy, 0);
    CLGS::Enter_Nation.send(client.game.proxy, client.session.nation);
    app().pending.channelList = true;
    updateChannelWindow(client);
    if (!*messengerConnected)
        connectMessenger(client);
}

bool connectMessenger(GameClient& client) {
    *loginProgress = LoginProgress::Waiting;
    CMessengerClient& messenger = client.messenger;
    *messengerConnected = readAddress(messenger.messengerAddress, messenger.messengerPort, "messenger_ip",
                                      "messenger_port", defaultMessengerPort) &&
                          connectToServer(messenger);
    if (*messengerConnected)
        failureUntold.messenger = true;
    else
        showNotice(TextId::MessengerUnreachable);
    return *messengerConnected;
}

void messengerJoinComplete(CMessengerClient& messenger, const Tolva::ErrorInfo& result,
                           const Tolva::ByteArray&) {
    messenger.messengerJoined = result.ok();
    tellOnce(failureUntold.messenger, messenger.messengerJoined, TextId::MessengerUnreachable);
    if (messenger.messengerJoined)
        sendLogonClms(*messenger.messengerOwner);
    else
        connectToServer(messenger);
}

bool sendLogonClms(GameClient& client) {
    *loginProgress = LoginProgress::Waiting;
    return CLMS::Logon_CLMS.send(client.messenger.proxy, client.account, client.password);
}

void watchLogon(GameClient& client) {
    if (client.logonFinished)
        return;
    switch (*loginProgress) {
    case LoginProgress::ResendSessionLogon: sendLogin(client); break;
    case LoginProgress::DuplicateLogin: sendLogonClms(client); break;
    case LoginProgress::Complete: client.logonFinished = true; break;
    default: break;
    }
}

void sessionOnLeave(CSessionClient& session, const Tolva::ErrorInfo&) {
    // A server that hangs up on a refused logon must not be sent the same password again and again.
    if (app().loggedOn)
        reconnectSessionLeft(session);
    else
        session.joined = session.owner->sessionStarted = false;
}

void gameOnLeave(CGameClient& game, const Tolva::ErrorInfo&) {
    reconnectGameLeft(game);
    forgetPosition(game);
}

void messengerOnLeave(CMessengerClient& messenger, const Tolva::ErrorInfo&) {
    reconnectMessengerLeft(messenger);
}

}  // namespace vantorel
