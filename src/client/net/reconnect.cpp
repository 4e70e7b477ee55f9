/*
 * Brings the player back when a server connection drops. A lost game or session connection goes
 * through one path that tells the player and connects to the session server again, with
 * `reconnecting` held until the game connection joins. A game loss first undoes the race and room
 * state, while a messenger loss just reconnects the messenger. `installReconnect` has to run
 * first, since `enabled` is false until then.
 */
#include "client/net/reconnect.h"

#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/net/connections.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi_handler.h"
#include "client/platform/window/user32.h"
#include "client/state/app.h"
#include "client/state/lobby.h"
#include "client/state/popups.h"
#include "client/state/ui_buttons.h"

namespace vantorel {
namespace {

constexpr ClientFunction<0x59c900, bool(CSessionClient&)> sessionConnect;
constexpr ClientFunction<0x5331d0, bool(CMessengerClient&)> messengerConnect;
/// The Kicked_Room handler.
constexpr ClientFunction<0x5176f0, bool(Tolva::IRmiStub&, HostId, const Tolva::RmiContext&, const RmiResult&)>
    kickedRoom;
constexpr Import<0x6b63b4, decltype(MessageBoxA)> messageBox;

bool enabled = false;
/// From the notice of a lost connection until the game connection has joined again.
bool reconnecting = false;

/// The buttons that a race turns off.
constexpr ButtonId lobbyButtons[] = {
    ButtonId::Start,      ButtonId::Ready,         ButtonId::Back,           ButtonId::MainShop,
    ButtonId::MainMyRoom, ButtonId::MainHelp,      ButtonId::Messenger,      ButtonId::MainOption,
    ButtonId::GameEnd,    ButtonId::MapChangeLeft, ButtonId::MapChangeRight, ButtonId::RandomMap,
    ButtonId::MainClan,   ButtonId::MainRanking,
};

void okPopup(std::u16string_view text) {
    client::openWidePopup(popups(), PopupKind::Notice, text, {}, 0, {});
}

// Puts back by hand what the race changed. `inRace` is cleared here, so the caller has to test it
// before this runs.
void leaveRaceForLobby() {
    log("reconnect: the game connection went in a race: back to the lobby");
    lobby().room.number = -1;
    lobby().mainMenu = MainMenu::RoomList;
    lobby().raceStarting = false;
    for (const ButtonId button : lobbyButtons)
        uiButton(button).clickable = true;
    lobby().lobbyInputOn = true;
    app().inLobby = true;
    app().inRace = false;
}

void sessionConnectCall(CSessionClient& session) {
    sessionConnect(session);
}

void messengerConnectCall(CMessengerClient& messenger) {
    messengerConnect(messenger);
}

// The exchange lets one loss through and turns away the next. If session and game drop together,
// the second finds true and returns, so there is one popup and one connect.
void startAgainFrom(CSessionClient& session) {
    if (std::exchange(reconnecting, true))
        return;
    okPopup(u"Connection lost, trying to reconnect...");
    sessionConnectCall(session);
}

// The two conditions are independent: a loss in a race inside a room runs both steps, one in the
// lobby runs neither and goes straight to the session.
void gameConnectionLost(CGameClient& game) {
    if (app().inRace)
        leaveRaceForLobby();
    // The handler takes its context by reference, so it is given an empty one rather than none.
    if (game.inRoom)
        kickedRoom(game.stub, noHost, {}, RmiResult{0});
    startAgainFrom(gameClient().session);
}

}  // namespace

void reconnectGameLeft(CGameClient& game) {
    game.joined = false;
    if (enabled)
        gameConnectionLost(game);
    else
        messageBox({}, "Disconnected by Server...", "Infor", MB_OK);
}

void reconnectSessionLeft(CSessionClient& session) {
    session.joined = false;
    if (enabled)
        startAgainFrom(session);
}

// Stays out of `reconnecting`, so it neither opens a popup nor blocks a game reconnection.
void reconnectMessengerLeft(CMessengerClient& messenger) {
    messenger.messengerJoined = false;
    if (enabled)
        messengerConnectCall(messenger);
}

// An ordinary first join finds the flag false and stays silent.
void reconnectGameJoined() {
    if (enabled && std::exchange(reconnecting, false))
        okPopup(u"Reconnected to server!");
}

void installReconnect() {
    enabled = groupEnabled("reconnect");
    log("%-14s %s", "reconnect", enabled ? "on" : "off");
}

}  // namespace vantorel
