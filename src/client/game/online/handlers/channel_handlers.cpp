// Channels, their players and their chat, and the room list.
#include "client/game/chat/chat_lines.h"
#include "client/game/community/messenger_stores.h"
#include "client/game/lobby/room_list.h"
#include "client/game/lobby/side_lists.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/handlers/lobby_lines.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/handlers/stores.h"
#include "client/game/online/room_requests.h"
#include "client/game/shop/trophy_awards.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi_handler.h"
#include "client/runtime/trace.h"

namespace vantorel {
namespace {

// Announces the page length only when it differs from lobbyRoomRowCount, the length a new
// connection starts with, so an unchanged lobby has nothing to announce. A refused entry announces
// nothing either.
void enterLobby(CGameClient&, RmiResult outcome) {
    // A new connection starts with the shortest page.
    if (!refused(outcome) && roomRows::rowCount() != lobbyRoomRowCount)
        roomRows::announceCount();
}

// Replaces the whole channel list. A channel with a number outside 0 to channelCount - 1 is
// dropped from both the stored list and the load display, because the number also selects the
// channel whose load is set.
void channelList(CGameClient& game, const ClientVector<channelInfo>& channels) {
    game.channels.clear();
    for (const channelInfo& channel : channels) {
        if (!inRange("channel", channel.number, 0, channelCount - 1))
            continue;
        game.channels.push_back(channel);
        // The counts arrive signed and are clamped at 0 before the cast: a count of -1 would
        // otherwise turn into 4294967295.
        setChannelLoad(lobby(), channel.number, uint32_t(std::max(channel.players, 0)),
                       uint32_t(std::max(channel.capacity, 0)));
    }
    // All four waits end here, even when the list is empty or each entry was dropped, so nothing
    // goes on waiting for a usable channel.
    PendingRequests& pending = app().pending;
    pending.channelsLoading = pending.nationChange = pending.channelChange = pending.channelList = false;
}

struct ClanMark {
    int32_t front = 0;
    int32_t back = 0;
};

ClanMark clanMark(const std::string& clanName) {
    // Both halves start at 0, so they read 0 and 0 if clanMarkOf leaves them alone.
    ClanMark mark;
    clanMarkOf(gameClient().messenger, clanName, mark.front, mark.back);
    return mark;
}

// Draws all the lines anew from game.channelUsers. The old lines go first, or each user would be
// listed twice. The clan mark is looked up again for each user, so a redraw also picks up a mark
// that has changed since.
void showChannelUsers(const CGameClient& game) {
    clearChannelUserLines(lobby());
    for (const auto& [index, user] : game.channelUsers) {
        const std::string clanName = user->clanName.utf8();
        const ClanMark mark = clanMark(clanName);
        addChannelUserLine(lobby(), user->name.utf8(), clanName, user->experience, mark.front, mark.back);
    }
}

/// A newcomer's line is added after the others; a user who leaves or changes has the lines drawn again.
void channelUserNotify(CGameClient& game, const ClientVector<channelUser>& users) {
    // The redraw is put off until the whole batch is stored: three users leaving in one message
    // cost one redraw, not three.
    bool redraw = false;
    for (const channelUser& user : users) {
        if (user.state == channelUser::gone) {
            removeChannelUser(game, user.userIndex);
            redraw = true;
        } else if (game.channelUsers.contains(user.userIndex)) {
            // Only the stored entry changes here; the line on screen still shows the old values
            // until showChannelUsers runs after the loop.
            addChannelUserEntry(game, user);
            redraw = true;
        } else {
            const std::string clanName = user.clanName.utf8();
            const ClanMark mark = clanMark(clanName);
            addChannelUser(game, user, user.name.utf8(), clanName, mark.front, mark.back);
        }
    }
    if (redraw)
        showChannelUsers(game);
}

void channelUserList(CGameClient& game, HostId, const ClientVector<channelUser>& users, RmiResult outcome,
                     uint8_t channel) {
    // An answer that arrives after the player has moved on names another channel than
    // game.channel, and is dropped so that it can't overwrite the present channel's users.
    if (outcome != result::ok || channel != game.channel)
        return;
    // The store and the lines are emptied together before the list goes through channelUserNotify.
    // Its users then count as newcomers, and each gets its line without a full redraw.
    clearChannelUsers(game);
    clearChannelUserLines(lobby());
    channelUserNotify(game, users);
}

/// The answer to a channel entry. Its name is that of the request, which takes other arguments.
void enterChannel(CGameClient& game, uint8_t channel, RmiResult outcome) {
    // Lowered before the outcome is looked at, so that a refusal also ends the wait.
    app().pending.channelEntry = app().pending.channelChange = false;
    if (refused(outcome) || !inRange("channel", channel, 0, channelCount - 1)) {
        // game.channel still holds the channel from before the request, so the lobby and the app
        // go back to it. If that is nowhere, the lobby gets -1 and the app 0, since the app's
        // value is kept from going below 0.
        lobby().channel = game.channel == nowhere ? -1 : game.channel;
        app().channel = std::max(lobby().channel, 0);
        return;
    }
    // game.channel has to be set by the time the user list is answered, because channelUserList
    // compares the answer's channel with it and drops a mismatch.
    app().channel = lobby().channel = game.channel = channel;
    lobby().mainMenu = MainMenu::RoomList;

    GameClient& client = gameClient();
    resetPage(client);
    sendChannelTotalRoomNumber(client);
    requestRoomPage(client);
    CLGS::Channel_UserList_Request.send(game.proxy);
    updateChannelWindow(client);
    sendChangePosition(client, 0);
}

void leaveChannel(CGameClient& game, RmiResult outcome) {
    app().pending.channelEntry = false;
    // A refusal ends only the wait; the users and their lines stay as they are.
    if (refused(outcome))
        return;
    *channelLeftPending = true;
    game.positionChangePending = true;
    game.deferredStep = 0;
    // The store is cleared first, so showChannelUsers finds nobody to draw and just wipes the
    // lines.
    clearChannelUsers(game);
    showChannelUsers(game);
}

void channelRoomNumber(CGameClient& game, uint32_t roomCount, RmiResult outcome) {
    // The cap is applied while the count is still unsigned, so a huge count can't become negative
    // in the conversion to int32_t.
    const auto rooms = int32_t(std::min<uint32_t>(roomCount, highestRoomNumber));
    // The division rounds down, and the game's own count is one higher than the lobby's. With 10
    // rows to a page, 25 rooms give 2 for the lobby and 3 for the game. A failed answer gives 0
    // and 1.
    lobby().roomPageCount = outcome == result::ok ? rooms / roomRows::rowCount() : 0;
    game.roomPageCount = uint16_t(lobby().roomPageCount + 1);
}

// Writes one room into two records with the same index: the RoomEntry, which keeps the type as it
// came, and the RoomRow, which gets it converted by roomTypeFromWire. Both must be filled together
// to describe the same room.
void fillRoomRow(int32_t index, const roomInfo& room) {
    RoomEntry& entry = roomRows::entry(index);
    entry.number = uint32_t(room.number);
    entry.rawType = room.type;
    entry.players = room.players;
    entry.capacity = room.capacity;
    entry.map = room.map;

    RoomRow& row = roomRows::row(index);
    // Members already loaded are kept while the row goes on showing the same room, and dropped
    // when another room takes its place. The comparison needs the old number, so it must come
    // before the assignment below.
    if (row.number != room.number)
        row.members.clear();
    row.number = room.number;
    row.title = room.title.view();
    // Any state other than waiting is shown as Playing.
    row.status = room.state == roomInfo::waiting ? RoomStatus::Waiting : RoomStatus::Playing;
    row.map = room.map;
    row.capacity = room.capacity;
    row.players = room.players;
    row.hasPassword = room.hasPassword;
    row.mode = roomTypeFromWire(room.type);
    row.inUse = true;
    traceConsole("Room State : %d", room.state);
}

void lobbyAddRooms(CGameClient&, const ClientVector<roomInfo>& rooms, uint32_t) {
    // Every row is released first, so a page with fewer rooms than the last one leaves no old
    // rooms behind. The number and the members stay in the row, which lets fillRoomRow recognise a
    // room that comes back to the same place.
    for (int32_t index = 0; index < roomRows::rowCount(); ++index)
        roomRows::row(index).inUse = roomRows::row(index).marked = false;
    // Advances only for a room that is accepted, so a rejected one leaves no gap: rooms 5, 0 and 7
    // fill rows 0 and 1. Rooms beyond the last row are ignored.
    int32_t filled = 0;
    for (const roomInfo& room : rooms)
        if (filled < roomRows::rowCount() && inRange("room", room.number, 1, highestRoomNumber) &&
            inRange("room type", int32_t(roomTypeFromWire(room.type)), 0, roomTypeCount - 1))
            fillRoomRow(filled++, room);
}

void roomMemberAnswer(CGameClient&, uint16_t row, uint16_t room, HostId,
                      const ClientVector<roomMember>& members, const ClientVector<roomSlotUser>& users) {
    clearRoomPreview(lobby(), row);
    // At most roomSlotCount lines are added, however many users the answer holds. The two lists
    // are matched by position, and members may be the shorter one: a user without a counterpart
    // there counts as not ready.
    for (uint32_t i = 0; i < std::min<uint32_t>(users.size(), roomSlotCount); ++i) {
        const roomSlotUser& user = users[i];
        RoomPreviewLine line{.experience = user.experience,
                             .emblemFirst = user.emblemFront,
                             .emblemSecond = user.emblemBack,
                             .master = user.master != 0,
                             .secondFlag = i < members.size() && members[i].ready,
                             .name = user.name,
                             .clanName = {}};
        line.clanName = user.clanName.view();
        addRoomPreviewLine(lobby(), row, room, line);
    }
}

void roomIndexRequest(CGameClient& game, uint16_t) {
    // Outside a room the answer is 0, which no room has, as room numbers begin at 1. The test is
    // on inRoom, so the value left in roomNumber doesn't matter then.
    CLGS::Room_Index_Answer.send(game.proxy, game.inRoom ? game.roomNumber : 0);
}

/// Of the lobby and of the room.
/// A line of the lobby's or the room's chat, unless it is a trophy's message.
void roomChat(CGameClient&, HostId, const cstring& text) {
    const std::string line = text.utf8();
    if (!trophiesMessage(line))
        chat(line, chatColour::plain);
}
constexpr auto lobbyChat = roomChat;

void cry(CGameClient&, const cstring& text) {
    chat(text.utf8(), chatColour::announcement);
}

/// The answer to a channel change, which the channel entry's answer serves. Its name is that of the nation
/// request, which takes other arguments.
void sendChangeNation(CGameClient& game, uint8_t channel, RmiResult outcome) {
    enterChannel(game, channel, outcome);
}

using ChannelAnswer = void (*)(CGameClient&, uint8_t, RmiResult);

}  // namespace

// Appends to the rows that are already there, so the handlers of other groups are kept. The casts
// to ChannelAnswer pick the right overload, because enterChannel and sendChangeNation are also the
// names of requests.
void addChannelHandlers(Rows& rows) {
    const Row own[] = {
        handlerRow<GSCL::Enter_Lobby, enterLobby>(),
        handlerRow<GSCL::Channel_List, channelList>(),
        handlerRow<GSCL::Channel_UserList_Answer, channelUserList>(),
        handlerRow<GSCL::Channel_UserList_Notify, channelUserNotify>(),
        handlerRow<GSCL::Enter_Channel, static_cast<ChannelAnswer>(enterChannel)>(),
        handlerRow<GSCL::Change_Channel, static_cast<ChannelAnswer>(sendChangeNation)>(),
        handlerRow<GSCL::Leave_Channel, leaveChannel>(),
        handlerRow<GSCL::Channel_RoomNumber_Answer, channelRoomNumber>(),
        handlerRow<GSCL::Lobby_Add_Rooms, lobbyAddRooms>(),
        handlerRow<GSCL::Room_Member_Answer, roomMemberAnswer>(),
        handlerRow<GSCL::Room_Index_Request, roomIndexRequest>(),
        handlerRow<GSCL::Lobby_Chat, lobbyChat>(),
        handlerRow<GSCL::Room_Chat, roomChat>(),
        handlerRow<GSCL::Cry, cry>(),
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
}

}  // namespace vantorel
