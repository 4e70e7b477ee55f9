// Logging on to the three servers, and being thrown off them.
#include "client/game/community/messenger_stores.h"
#include "client/game/online/connection.h"
#include "client/game/online/handlers/clan_state.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/handlers/room_state.h"
#include "client/game/online/handlers/stores.h"
#include "client/game/online/level.h"
#include "client/game/online/room_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/game/shop/trophy_awards.h"
#include "client/host/log.h"
#include "client/net/connections.h"
#include "client/net/net_client.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi/session_server.h"
#include "client/net/rmi_handler.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

bool isNation(uint8_t nation) {
    return inRange("nation", nation, 0, nationCount - 1);
}

void showNation(uint8_t nation) {
    Lobby& menus = lobby();
    menus.nation = nation;
    menus.pictureSet = nation < servedNationCount ? PictureSet(nation) : PictureSet::International;
    for (int other = 0; other < nationCount; ++other)
        menus.nationStates[other] =
            other < servedNationCount ? NationState::Selectable : NationState::Unavailable;
    menus.nationStates[nation] = NationState::Current;
}

void userLogonSscl(CSessionClient& session, uint8_t nation, const cstring& address, uint16_t port,
                   RmiResult outcome) {
    *loginProgress = LoginProgress::Waiting;
    if (refused(outcome)) {
        // The refusal leaves the progress where a logon still waiting has it, so without a word here the
        // login screen would in the end tell the player that the server does not answer: a wrong password
        // reported as a lost server.
        popup(u"Username or password incorrect.");
        return;
    }
    if (!isNation(nation))
        return;
    *loginProgress = LoginProgress::SessionAccepted;
    session.nation = nation;
    connectGameServer(gameClient(), address, port);
}

void changeNationSscl(CSessionClient& session, uint8_t nation, const cstring& address, uint16_t port,
                      RmiResult outcome) {
    if (refused(outcome) || !isNation(nation)) {
        app().pending.nationChange = false;
        return;
    }
    session.nation = nation;
    showNation(nation);
    GameClient& client = gameClient();
    if (address != client.game.serverHost || port != client.game.serverPort) {
        connectGameServer(client, address, port);
        return;
    }
    CLGS::Enter_Nation.send(client.game.proxy, nation);
    updateChannelWindow(client);
}

void showPlayer(const logonInfo& logon) {
    App& state = app();
    state.account = logon.name.view();
    state.playerName = (logon.comment.empty() ? logon.name : logon.comment).view();
    state.money = logon.money;
    state.qiv = logon.qiv;
    // The level that the player arrives with is no level-up.
    const Level level = levelOf(logon.experience);
    state.lastGrade = level.grade;
    state.lastTier = level.tier;
    for (size_t key = 0; key < keySlotCount; ++key) {
        const int32_t weapon = logon.keySlots[key];
        state.keySlots[key] = weapon >= 0 && weapon < weaponEntryCount ? weapon : emptySlot;
    }
    RacerRecord& figure = racerAt(avatarSlot);
    figure.name = logon.name.view();
    figure.experience = float(logon.experience);
}

void logonGscl(CGameClient& game, HostId host, const logonInfo& logon, uint16_t dateCheckMode,
               int32_t timeOffset, RmiResult outcome, uint32_t qiv, uint32_t, const cstring& country) {
    if (refused(outcome))
        return;
    game.hostId = host;
    game.logon = logon;
    game.logon.experience = std::max(logon.experience, 0);
    game.logon.qiv = int32_t(qiv);
    game.dateCheckMode = dateCheckMode;
    game.timeOffset = timeOffset;
    game.country = country;
    game.avatarCheckPending = true;
    showPlayer(game.logon);

    // After a reconnection, nothing of the last connection holds.
    dropRoom(game);
    clearGifts(game);
    clearChannelUsers(game);
    game.channel = nowhere;
    lobby().channel = -1;
    app().pending.channelEntry = app().pending.channelChange = app().pending.quickJoin = false;

    *gameLoggedOn = true;
    *loginProgress = logon.mustChooseCharacter ? LoginProgress::Waiting : LoginProgress::GameAccepted;
    lobby().mainMenu = logon.mustChooseCharacter ? MainMenu::CharacterChoice : MainMenu::ChannelChoice;
    trophiesLogon(game);
    messengerLoggedIn(gameClient());
}

void selectCharacter(CGameClient& game, uint32_t character, const cstring&, const cstring&,
                     RmiResult outcome) {
    if (refused(outcome))
        return;
    game.logon.character = uint16_t(character);
    game.logon.mustChooseCharacter = 0;
    if (!gameClient().logonFinished)
        *loginProgress = LoginProgress::GameAccepted;
    lobby().mainMenu = MainMenu::ChannelChoice;
}

void enterNation(CGameClient& game, uint8_t nation, RmiResult outcome) {
    if (refused(outcome) || !isNation(nation))
        return;
    game.nation = nation;
    showNation(nation);
    sendChangePosition(gameClient(), 0);
}

/// The upkeep stops for good after the answer to our logout. One that nobody asked for would leave a lobby
/// that only looks alive, its requests sent and their answers never read: a failure shown as success. The
/// server has let go of the login, so the game connection is ended as a lost one: the player is told, and
/// the game logs in again as it does after a lost connection.
void logoutOk(CGameClient& game) {
    *gameLoggedOn = false;
    if (std::exchange(logoutAsked, false)) {
        gameClient().loggedOut = true;
        return;
    }
    log("connection: the game server ended the login unasked");
    if (game.netClient)
        game.netClient->disconnect();
    client::gameOnLeave(game, Tolva::ErrorInfo{.code = wire::ErrorType::remoteDisconnected});
}

void gs2clTest(CGameClient&, const ClientVector<uint8_t>& bytes) {
    traceConsole("GS2CL_Test: %u bytes\n", bytes.size());
}

void logonMscl(CMessengerClient& messenger, uint8_t clanState, uint32_t userIndex, uint8_t, uint16_t,
               uint32_t, RmiResult outcome) {
    if (outcome == result::duplicateLogon)
        *loginProgress = LoginProgress::DuplicateLogin;
    if (refused(outcome) || !inRange("clan state", clanState, 0, uint8_t(ClanStanding::RequestPending)))
        return;
    messenger.self.userIndex = userIndex;
    messenger.self.name = gameClient().game.logon.name;
    clearClanState(messenger);
    setClanStanding(messenger, ClanStanding(clanState));
    *loginProgress = LoginProgress::Complete;
}

/// Reconnecting would only throw the other login off in turn, so the game stays offline.
void goOffline(const char* server, uint16_t reason) {
    log("connection: closed by the %s server (reason %u)", server, reason);
    GameClient& client = gameClient();
    if (std::exchange(client.loggedOut, true))
        return;
    *gameLoggedOn = *messengerConnected = false;
    dropRoom(client.game);
    lobby().mainMenu = MainMenu::ChannelChoice;
    popup(u"Disconnected by Server...");
}

void forcedCloseSession(CSessionClient&, uint16_t reason) {
    goOffline("session", reason);
}

void forcedCloseGame(CGameClient& game, uint16_t reason) {
    goOffline("game", reason);
    game.joined = false;
    releaseNetClient(game.netClient);
}

void forcedCloseMessenger(CMessengerClient&, uint16_t reason) {
    goOffline("messenger", reason);
}

}  // namespace

void addLogonHandlers(Rows& rows) {
    const Row own[] = {
        handlerRow<SSCL::User_Logon_SSCL, userLogonSscl>(),
        handlerRow<SSCL::Change_Nation, changeNationSscl>("Change_Nation_SSCL"),
        handlerRow<SSCL::Forced_Close, forcedCloseSession>(),
        handlerRow<GSCL::Logon_GSCL, logonGscl>(),
        handlerRow<GSCL::Select_Character, selectCharacter>(),
        handlerRow<GSCL::Enter_Nation, enterNation>(),
        handlerRow<GSCL::LogOut_OK, logoutOk>(),
        handlerRow<GSCL::GS2CL_Test, gs2clTest>(),
        handlerRow<GSCL::Forced_Close, forcedCloseGame>(),
        handlerRow<MSCL::Logon_MSCL, logonMscl>(),
        handlerRow<MSCL::Forced_Close, forcedCloseMessenger>(),
        ignoredRow<GSCL::Create_Avatar>(ignoreMessage),
        ignoredRow<GSCL::Change_Nation>(ignoreMessage),
        ignoredRow<MSCL::User_Logon>(ignoreMessage),
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
}

}  // namespace vantorel
