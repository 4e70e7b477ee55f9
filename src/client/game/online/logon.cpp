/*
 * Takes the player through the session, game and messenger servers in turn. setLogin stores the
 * account and password, then opens the session connection or, if that was started before, sends
 * the login at once. A join handler connects again after a failure; on success it marks its
 * connection joined and sends the stored account and password. messengerLoggedIn enters the lobby
 * and starts the messenger connection. The steps share loginProgress, which goes to Waiting when a
 * logon is sent and which watchLogon polls.
 */
#include "client/game/online/logon.h"

#include "client/game/community/print_wide.h"
#include "client/game/online/connection.h"
#include "client/game/online/room_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/host/system.h"
#include "client/net/connections.h"
#include "client/net/reconnect.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi/results.h"
#include "client/net/rmi/session_server.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"

namespace vantorel {
namespace {

constexpr std::string_view defaultHost = "127.0.0.1";

constexpr const char* sessionUnreachable = "Server Maintenance In Progress\n Please log in later.";
/// The pause between the box that says the game server cannot be joined and the end of the game.
constexpr uint32_t gameServerFarewell = 1000;

constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;

/// The session client's member setter of its owner, which stores the first argument.
constexpr ClientFunction<0x59c440, void*(void* session, uint32_t owner, uint32_t, uint32_t)> setSessionOwner;

struct AddressSetting {
    FixedText<256> host{};
    // Wider than the port fields it ends in: copyAddress keeps the low 16 bits, so values up to
    // 65535 pass unchanged.
    uint32_t port;
};

AddressSetting readAddressSetting(const char* hostKey, const char* portKey, uint32_t defaultPort) {
    AddressSetting setting{.port = defaultPort};
    // Host and port are filled in beforehand, so the defaults stand where connectionSetting writes
    // nothing.
    setting.host = defaultHost;
    connectionSetting(hostKey, setting.host.units, std::size(setting.host.units), setting.port, portKey);
    return setting;
}

/// False for a host name that is too long for the field: copied whole, it would run past it.
bool copyAddress(FixedText<30>& host, uint16_t& port, const AddressSetting& setting, const char* hostKey) {
    // The field's 30 units include the closing zero: 29 characters pass, 30 are refused.
    if (setting.host.size() >= std::size(host.units)) {
        log("connection: %s is longer than %zu characters", hostKey, std::size(host.units) - 1);
        return false;
    }
    crt::strcpy(host.units, setting.host.c_str());
    port = static_cast<uint16_t>(setting.port);
    return true;
}

}  // namespace

bool setLogin(GameClient& client, std::string_view account, std::string_view password) {
    // Stored before anything is sent, because the later logons to the game server and the
    // messenger read both texts from here again.
    client.account = wideString(account);
    client.password = wideString(password);
    if (client.sessionStarted)
        sendLogin(client);
    else
        readServerConfig(client);
    return true;
}

bool readServerConfig(GameClient& client) {
    CSessionClient& session = client.session;
    // Set before the attempt, whatever comes of it; from here on setLogin sends the login instead
    // of connecting.
    client.sessionStarted = true;
    const AddressSetting setting = readAddressSetting("session_ip", "session_port", defaultSessionPort);
    // Must come before the connection, since sessionJoinComplete reaches the game client through
    // the session's owner.
    setSessionOwner(&session, arenaAddress(&client), 0, 0);
    // A host that does not fit ends it here: connectToServer is not tried, and the player sees the
    // same box as for a failed connection.
    const bool connecting = copyAddress(session.server.host, session.server.port, setting, "session_ip") &&
                            connectToServer(session);
    if (connecting)
        *loginProgress = LoginProgress::Waiting;
    else
        messageBox(HWND::none, sessionUnreachable, "Error", 0);
    return connecting;
}

void sessionJoinComplete(CSessionClient& session, const Tolva::ErrorInfo& result, const Tolva::ByteArray&) {
    if (!result.ok()) {
        // Starts a new attempt and waits for its own join event; `joined` stays as it was and no
        // login goes out.
        connectToServer(session);
        return;
    }
    session.joined = true;
    sendLogin(*session.owner);
    traceConsole("세션서버들어왔다\n");
}

void sendLogin(GameClient& client) {
    *loginProgress = LoginProgress::Waiting;
    // The texts come from the registered client, while the proxy is that of the argument.
    const GameClient& registered = gameClient();
    char account[256];
    // Cut to the buffer, whole characters at a time: the client's sprintf would write past it.
    crt::sprintf(account, "%s", narrowToFit(registered.account, std::size(account) - 1).c_str());
    // The password is neither made narrow nor traced: the console would show it in the clear.
    traceConsole("ID-> %s\n", account);
    traceConsole("서버로 로그인. \n");
    CLSS::Logon_CLSS.send(client.session.proxy, registered.account, registered.password);
    traceConsole("서버로 로그인. \n");
}

bool connectGameServer(GameClient& client, const cstring& host, uint16_t port) {
    CGameClient& game = client.game;
    // Owner and address are kept in the object: gameJoinComplete logs on through the owner, and
    // connectGame can repeat the attempt without being told the address again.
    game.owner = &client;
    game.serverHost = host;
    game.serverPort = port;
    if (connectGame(game))
        return true;
    MessageBoxA(HWND::none, "Not connect GameServer.\n", "Warnning", 0);
    // The box holds this thread until it is closed, then comes the pause. PostQuitMessage merely
    // queues the quit, so the caller still gets its false.
    Sleep(gameServerFarewell);
    PostQuitMessage(0);
    return false;
}

bool connectGame(CGameClient& game) {
    // Cleared at each attempt, so that a repeat does not start with the id of an earlier group.
    game.groupHostId = 0;
    return connectTo(game.netClient, ServerKind::game, game.serverHost, game.serverPort);
}

void gameJoinComplete(CGameClient& game, const Tolva::ErrorInfo& result, const Tolva::ByteArray&) {
    if (!result.ok()) {
        connectGame(game);
        return;
    }
    game.joined = true;
    reconnectGameJoined();
    sendLogon(*game.owner);
    traceConsole("게임 서버 호출.\n");
}

bool sendLogon(GameClient& client) {
    traceConsole("게임서버 접속\n");
    CLGS::CL2GS_Test.send(client.game.proxy);
    CLGS::Logon_CLGS.send(client.game.proxy, client.account, client.password, gameClientVersion);
    *loginProgress = LoginProgress::Waiting;
    return true;
}

void messengerLoggedIn(GameClient& client) {
    app().loggedOn = true;
    // The item checks read the client's copy of the mode, so it has to be taken over from the game
    // connection here.
    client.dateCheckMode = client.game.dateCheckMode;
    CLGS::Enter_Lobby.send(client.game.proxy);
    CLGS::Ranking_Request.send(client.game.proxy, 0);
    CLGS::Enter_Nation.send(client.game.proxy, client.session.nation);
    app().pending.channelList = true;
    updateChannelWindow(client);
    // Keeps a repeat of this step from starting a second messenger connection.
    if (!*messengerConnected)
        connectMessenger(client);
}

bool connectMessenger(GameClient& client) {
    *loginProgress = LoginProgress::Waiting;
    CMessengerClient& messenger = client.messenger;
    const AddressSetting setting = readAddressSetting("messenger_ip", "messenger_port", defaultMessengerPort);
    // Set before connecting, because messengerJoinComplete sends the logon through it.
    messenger.messengerOwner = &client;
    const bool started =
        copyAddress(messenger.messengerAddress, messenger.messengerPort, setting, "messenger_ip") &&
        connectToServer(messenger);
    // The flag says that the attempt has started; messengerJoined is what tells that it succeeded.
    if (started)
        *messengerConnected = true;
    else
        showNotice(TextId::MessengerUnreachable);
    return started;
}

void messengerJoinComplete(CMessengerClient& messenger, const Tolva::ErrorInfo& result,
                           const Tolva::ByteArray&) {
    if (!result.ok()) {
        connectToServer(messenger);
        return;
    }
    messenger.messengerJoined = true;
    sendLogonClms(*messenger.messengerOwner);
}

bool sendLogonClms(GameClient& client) {
    CLMS::Logon_CLMS.send(client.messenger.proxy, client.account, client.password);
    *loginProgress = LoginProgress::Waiting;
    return true;
}

void watchLogon(GameClient& client) {
    if (client.logonFinished)
        return;
    // sendLogonClms puts the progress back to Waiting, so a duplicate login is answered with one
    // logon and not one a frame. Complete sets logonFinished, after which the calls return at
    // once.
    switch (*loginProgress) {
    case LoginProgress::DuplicateLogin: sendLogonClms(client); break;
    case LoginProgress::Complete: client.logonFinished = true; break;
    default: break;
    }
}

void sessionOnLeave(CSessionClient& session, const Tolva::ErrorInfo&) {
    reconnectSessionLeft(session);
}

void gameOnLeave(CGameClient& game, const Tolva::ErrorInfo&) {
    reconnectGameLeft(game);
}

void messengerOnLeave(CMessengerClient& messenger, const Tolva::ErrorInfo&) {
    reconnectMessengerLeft(messenger);
}

}  // namespace vantorel
