/*
 * Turns the player's choices in the lobby and the waiting room into messages, most of them to the
 * game server and a few to the session and messenger servers. Nothing here waits for an answer:
 * where one is expected, a flag in app().pending is raised. The room list is driven by roomFilter
 * and roomPage in client.game, which the page functions change and requestRoomPage then sends.
 * Entering and changing channels share one walk over the channel list, which checks the player's
 * experience before anything is sent.
 */
#include "client/game/online/room_requests.h"

#include "client/engine/render/timers.h"
#include "client/game/chat/chat_lines.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/lobby/room_list.h"
#include "client/game/modes/spectate.h"
#include "client/game/online/item_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/host/system.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi/messenger_server.h"
#include "client/net/rmi/session_server.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/trace.h"
#include "client/state/lobby.h"
#include "client/state/racers.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr uint16_t lastRoomNumber = 500;
constexpr uint32_t lastQuickJoinMode = 10;
/// What the server adds to the type of a clan race.
constexpr uint8_t clanTypeOffset = 10;

CLGS::Proxy& server(GameClient& client) {
    return client.game.proxy;
}

/// Walks the channel list in order and hands each record of the channel whose grade is known to `visit`,
/// with whether the player's experience admits to it, until `visit` answers false. False when it did.
template <class Visit>
bool walkChannelGrades(const CGameClient& game, int32_t number, Visit visit) {
    // Grade 0 admits only players below the second tier, while grade 3 admits everyone. With 10000
    // experience grades 0 and 3 are open, with 10001 grades 1 and 3, and with 124001 grades 1, 2
    // and 3.
    constexpr uint32_t secondTier = 10001, fourthTier = 124001;
    const auto experience = static_cast<uint32_t>(game.logon.experience);
    const std::array admittedByGrade{experience < secondTier, experience >= secondTier,
                                     experience >= fourthTier, true};
    // A grade of 4 or more is passed over before the table is indexed. When no record fits the
    // number, `visit` is not called and the answer is still true, so callers can't take true to
    // mean that the channel was found.
    for (const channelInfo& channel : game.channels)
        if (channel.number == number && channel.grade < admittedByGrade.size() &&
            !visit(admittedByGrade[channel.grade]))
            return false;
    return true;
}

// The flag comes by reference because entering and changing a channel each wait on their own one;
// the refusal has to lower the right flag.
void refuseChannel(bool& waiting) {
    showNotice(TextId::WrongLevel);
    lobby().lobbyInputOn = false;
    waiting = false;
}

void clearRoomRows() {
    for (int32_t i = 0; i < roomRows::rowCount(); ++i)
        roomRows::row(i).inUse = roomRows::row(i).marked = false;
}

constexpr ClientFunction<0x470510, void(Lobby&, uint32_t channel, uint32_t users, uint32_t capacity)>
    setChannelLoad;

void clearChannelTable() {
    for (uint32_t channel = 0; channel < std::size(lobby().channelTable); ++channel)
        setChannelLoad(lobby(), channel, 0, 0);
}

void startRoomList(GameClient& client, int32_t channel) {
    // The page is reset to 0 here, outside the range that counts from 1; requestRoomPage turns it
    // into 1 when it next asks.
    if (app().netMode) {
        client::setRoomListPage(client, 0);
        sendChannelTotalRoomNumber(client);
    }
    lobby().roomPage = 0;
    app().channel = channel;
}

// These two belong together: createRoom builds its record in raw storage, so no destructor runs by
// itself and the second call has to follow the first.
constexpr ClientFunction<0x677130, roomInfo&(roomInfo&)> constructRoomInfo;
constexpr ClientFunction<0x6770d0, void(roomInfo&)> destroyRoomInfo;

void askToEnter(GameClient& client, uint16_t room, std::string_view password) {
    CLGS::Enter_Room.send(server(client), room, wideString(password));
}

}  // namespace

void sendChangeNation(GameClient& client, uint8_t nation) {
    // The table is emptied even when the nation stays the same; only the messages and the trace
    // depend on a real change.
    clearChannelTable();
    if (nation == client.session.nation)
        return;
    CLSS::Change_Nation.send(client.session.proxy, nation);
    CLGS::Change_Nation.send(server(client), nation);
    traceConsole("국가이동 -> %d\n", nation);
}

/// Whenever no entry goes out, the waiting flag is cleared too, not only on a refusal: no answer would come
/// to clear it, and the channel choice would take no click again.
void enterChannel(GameClient& client, int32_t channel) {
    startRoomList(client, channel);
    bool sent = false;
    walkChannelGrades(client.game, channel, [&](bool admitted) {
        if (!admitted) {
            refuseChannel(app().pending.channelEntry);
            return false;
        }
        // The send stands to the left of `|| sent` so that it runs for each admitted record. The
        // other way round, the first success would skip the later sends.
        sent = CLGS::Enter_Channel.send(server(client), static_cast<uint8_t>(channel)) || sent;
        return true;
    });
    if (!sent)
        app().pending.channelEntry = false;
}

void changeChannel(GameClient& client, int32_t channel) {
    // Returning before the rows are cleared and the flag is raised matters: with no request sent,
    // no answer would come to refill the one or lower the other.
    if (channel == nowhere || channel == app().channel)
        return;
    clearRoomRows();
    app().pending.channelChange = true;
    // The lobby's page, filter and channel are moved on inside the walk, so a refused change
    // leaves them as they were. A channel without a record of known grade also counts as admitted
    // here: the request goes out, but app().channel is left alone.
    const bool admitted = walkChannelGrades(client.game, channel, [&](bool admits) {
        if (!admits) {
            refuseChannel(app().pending.channelChange);
            return false;
        }
        lobby().roomPage = 0;
        if (app().netMode) {
            clearChannelTable();
            client::setRoomListPage(client, 0);
            client::setRoomListFilter(client, static_cast<uint16_t>(lobby().roomFilter));
            sendChannelTotalRoomNumber(client);
        }
        lobby().channel = channel;
        app().channel = channel;
        return true;
    });
    if (!admitted)
        return;
    // A change that does not go out clears the waiting flag: no answer would come to clear it.
    if (!CLGS::Change_Channel.send(server(client), static_cast<uint8_t>(channel)))
        app().pending.channelChange = false;
}

void leaveToLobby(GameClient& client) {
    client.game.roomFilter = 0;
    client.game.roomPage = 1;
    clearRoomRows();
    CLGS::Leave_Channel.send(server(client));
}

void updateChannelWindow(GameClient& client) {
    CLGS::Channel_List.send(server(client));
}

void sendChangePosition(GameClient& client, uint16_t room) {
    // Cleared even while the messenger is not connected, so the pending change is dropped then and
    // not kept for later.
    client.game.positionChangePending = false;
    if (*messengerConnected)
        CLMS::Change_Position.send(client.messenger.proxy, room, client.game.nation, client.game.channel);
}

void sendChannelTotalRoomNumber(GameClient& client) {
    if (*gameLoggedOn)
        CLGS::Channel_Total_RoomNumber.send(server(client));
}

bool sendRoomListPage(GameClient& client, int16_t filter, uint16_t page) {
    client.game.roomFilter = filter;
    client.game.roomPage = page;
    CLGS::Room_List.send(server(client), filter, page);
    return false;
}

void requestRoomPage(GameClient& client) {
    PendingRequests& pending = app().pending;
    // While a channel change is under way, or a nation change together with a list request, this
    // request is dropped and the channelList flag is lowered. A later call therefore passes once
    // the channel change is over, even if the nation change is still pending.
    if (pending.channelChange || (pending.nationChange && pending.channelList)) {
        pending.channelList = false;
        return;
    }
    CGameClient& game = client.game;
    // A negative filter means that none has been chosen: the lobby's own is taken, and the list
    // starts again from its first page.
    if (game.roomFilter < 0) {
        game.roomPage = 1;
        game.roomFilter = static_cast<int16_t>(lobby().roomFilter);
    }
    if (game.roomPage == 0)
        game.roomPage = 1;
    CLGS::Room_List.send(server(client), game.roomFilter, game.roomPage);
}

void resetPage(GameClient& client) {
    client.game.roomPage = 1;
    client.game.roomFilter = static_cast<int16_t>(lobby().roomFilter);
}

void nextRoomPage(GameClient& client) {
    ++client.game.roomPage;
}

void previousRoomPage(GameClient& client) {
    // Going back from page 1 gives 0, which requestRoomPage raises to 1 again, so the player stays
    // on the first page.
    --client.game.roomPage;
}

void sendRoomRequestRoomMember(GameClient& client, int32_t row, int32_t room) {
    if (room < 0)
        return;
    CLGS::Room_Request_Room_Member.send(server(client), static_cast<uint16_t>(row),
                                        static_cast<uint16_t>(room));
    client.memberRequestTime = timeGetTime();
}

void createRoom(GameClient& client, RoomType type, int32_t sizeChoice, int32_t limitChoice,
                int32_t /*unusedX*/, int32_t /*unusedY*/, std::string_view title, std::string_view password) {
    constexpr uint8_t firstMap = 4, usualLaps = 3;
    alignas(roomInfo) std::byte storage[sizeof(roomInfo)];
    // From here on each path has to reach destroyRoomInfo at the end, which is why choices out of
    // range skip the block below and do not return.
    roomInfo& record = constructRoomInfo(*reinterpret_cast<roomInfo*>(storage));
    const cstring wideTitle = wideString(title);
    lobby().room.type = lobby().newRoom.type;
    app().randomMap = false;

    const int32_t smallest = app().inClanRaceChannel() ? 4 : 2;
    // The bound keeps the capacity within roomSlotCount, since each step of the size choice adds
    // two places to the smallest room.
    if (sizeChoice >= 0 && sizeChoice <= (roomSlotCount - smallest) / 2 && limitChoice >= 0 &&
        limitChoice <= 3) {
        if (!password.empty()) {
            record.password = wideString(password);
            record.hasPassword = 1;
        }
        // Limit choices 0 to 3 give 10, 15, 20 and 25. A size choice of 1 gives a capacity of 4,
        // or of 6 in a clan race channel, where the smallest room holds 4.
        record.limit = static_cast<uint16_t>(10 + 5 * limitChoice);
        record.capacity = static_cast<uint8_t>(smallest + 2 * sizeChoice);
        record.type = static_cast<uint8_t>(type);
        record.map = firstMap;
        record.state = roomInfo::waiting;
        record.laps = usualLaps;
        record.title = wideTitle;
        record.masterName = client.account;
        CLGS::Create_Room.send(server(client), record);
    }
    destroyRoomInfo(record);
}

bool sendEnterRoom(GameClient& client, uint16_t room, const char* /*unusedPassword*/) {
    spectate::setRoomEntryAsked(room);
    traceConsole("Starting Client Enter Room request\n");
    askToEnter(client, room, {});
    return true;
}

bool sendEnterRoomPassword(GameClient& client, uint16_t room, std::string_view password) {
    spectate::setRoomEntryAsked(room);
    // Leave_Room has to go out before the request to enter, so that the server hears the two in
    // that order. Room number 0 means that the player is in no room.
    if (client.game.roomNumber != 0)
        enterChannelScreen(client);
    askToEnter(client, room, password);
    return true;
}

bool selectByEmblem(GameClient& client, std::string_view name) {
    // Generic over the contact's type, so that friends and clan members go through the same
    // checks. The entry request goes through the client's address for sendEnterRoom, with no
    // password.
    const auto follow = [&](const auto* contact) {
        if (!inPlayersChannel(client, contact) || contact->room == 0)
            return false;
        if (client.game.roomNumber != 0)
            enterChannelScreen(client);
        return client::sendEnterRoom(client, static_cast<uint16_t>(contact->room), nullptr);
    };
    if (!*messengerConnected)
        return false;
    const cstring wanted = wideString(name);
    const friendInfo* found = findFriendByName(client.messenger, wanted);
    // Friends come first, and the clan is searched only when no friend has the name. A friend who
    // is found but can't be followed gives false without a look at the clan.
    return found ? follow(found) : follow(clanMemberByName(client.messenger, wanted).get());
}

void sendRoomQuickJoin(GameClient& client, uint32_t mode) {
    // Modes 0 to 10 pass. A second request is ignored while the first is still pending.
    if (mode > lastQuickJoinMode || app().pending.quickJoin)
        return;
    traceConsole("Join Room : %d\n", static_cast<int32_t>(mode));
    app().pending.quickJoin = true;
    CLGS::Room_QuickJoin.send(server(client), static_cast<uint16_t>(mode));
}

void enterChannelScreen(GameClient& client) {
    resetPage(client);
    lobby().roomPage = 0;
    CLGS::Leave_Room.send(server(client));
}

bool sendChangeMap(GameClient& client, uint8_t map) {
    return CLGS::Change_Map.send(server(client), map);
}

bool sendChangeTeam(GameClient& client, uint8_t team) {
    return CLGS::Change_Team.send(server(client), team);
}

bool sendChangeLap(GameClient& client, uint8_t laps) {
    return CLGS::Change_Lap.send(server(client), laps);
}

bool sendChangeRandomMap(GameClient& client, uint8_t random) {
    return CLGS::Change_RandomMap.send(server(client), random);
}

bool sendItem(GameClient& client, RoomType type) {
    auto sent = static_cast<uint8_t>(type);
    // In a clan race, type 3 is sent as 13, while 13 stays 13: the test against the offset keeps
    // it from being added twice. The room's type is then set at once, before the server has
    // answered.
    if (app().rules.clanRace && sent < clanTypeOffset)
        sent += clanTypeOffset;
    client::setRoomType(client.game, sent);
    CLGS::Change_Type.send(server(client), sent);
    return true;
}

bool hasClanType(const GameClient& client) {
    // Type 10 itself does not count as a clan type; the upper range starts at 11.
    return client.game.room.number > 0 && client.game.room.type > clanTypeOffset;
}

void sendRoundItem(GameClient& client) {
    const roomInfo& room = client.game.room;
    // Type 3 becomes 13, and 13 becomes 3 again. Unlike sendItem, this leaves the local room type
    // as it is.
    const int32_t step = hasClanType(client) ? -clanTypeOffset : clanTypeOffset;
    if (room.number > 0)
        CLGS::Change_Type.send(server(client), static_cast<uint8_t>(room.type + step));
}

bool sendKickedRoom(GameClient& client, uint32_t slot) {
    return CLGS::Kicked_Room.send(server(client), slot);
}

bool sendOpenSlotRoom(GameClient& client, uint32_t slot) {
    return CLGS::OpenSlot_Room.send(server(client), slot);
}

bool sendRoomConnectOk(GameClient& client, uint8_t connected) {
    return CLGS::Room_ConnectOk.send(server(client), connected);
}

bool sendReadyGame(GameClient& client, bool ready) {
    const uint16_t room = client.game.roomNumber;
    // Only rooms 1 to 500 are reported. The answer true means that the player is in such a room,
    // not that the message went out.
    if (room < 1 || room > lastRoomNumber)
        return false;
    CLGS::Ready_Game.send(server(client), ready);
    return true;
}

bool sendStartGame(GameClient& client) {
    traceConsole("Start Event 발생..\n");
    CLGS::Start_Game.send(server(client), static_cast<uint16_t>(app().mapIndex));
    return true;
}

bool sendMissionRequest(GameClient& client, int8_t mission) {
    return CLGS::Mission_Request.send(server(client), mission);
}

void sendGameReadyNotify(GameClient& client) {
    CLGS::GameReady_Notify.send(server(client));
    client.game.gameReady = true;
    // The timer is started before it is read, so readyTime is taken on the clock that this call
    // has just started.
    startTimer(*raceTimer);
    client.readyTime = timerSeconds(*raceTimer);
}

void sendGotoWaitRoomNotify(GameClient& client) {
    CGameClient& game = client.game;
    // A spectator, or a player outside a room, has no race to return from, so neither the message
    // nor the change of state below is made.
    if (spectate::spectating() || !game.inRoom)
        return;
    CLGS::GotoWaitRoom_Notify.send(game.proxy, 0);
    game.racing = false;
    client::setRoomOption(game, roomInfo::waiting);
}

void setRoomListFilter(GameClient& client, uint16_t filter) {
    // A value above 32767 turns negative here, 65535 into -1 for instance, and requestRoomPage
    // then falls back on the lobby's filter.
    client.game.roomFilter = static_cast<int16_t>(filter);
}

void setRoomListPage(GameClient& client, uint16_t page) {
    client.game.roomPage = page;
}

void setCurrentRoomOption(CGameClient& game, uint16_t option) {
    game.room.state = option;
}

void voteKick(GameClient& client, int32_t slot) {
    if (client.recommendationsLeft <= 0)
        return addNoticeWide(chatState(), appText(TextId::NoRecommendationsLeft), chatColour::recommendation);
    logonInfo& player = client.game.logon;
    // Both copies of the count are kept equal, and the chat line shows the lowered number: with 5
    // left before the call, it prints 4.
    player.recommendationsLeft = --client.recommendationsLeft;

    const bool english = app().language == Language::English || app().language == Language::Dutch;
    for (const auto& [key, member] : client.game.roomMembers) {
        if (member.slot != slot)
            continue;
        // The player's own slot ends the search without a chat line.
        if (static_cast<uint32_t>(slot) == player.hostId)
            return;
        // A member's index outside the racer records would read past them.
        if (!isRacerSlot(slot))
            return;
        char line[256];
        crt::sprintf(line,
                     english ? "Recommended. %s  %d/%d"
                             : "%s 님을 추천하였습니다. 남은추천수: %d  받은추천수: %d",
                     racerAt(slot).name.c_str(), player.recommendationsLeft,
                     static_cast<int32_t>(player.recommendationsReceived()));
        addChatLine(line, chatColour::recommendation);
    }
}

bool sendCry(GameClient& client, const cstring& text) {
    return CLGS::Cry.send(server(client), text);
}

}  // namespace vantorel
