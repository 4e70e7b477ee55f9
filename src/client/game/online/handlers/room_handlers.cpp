// Entering and leaving a room, and what changes in it.
#include "client/game/chat/chat_lines.h"
#include "client/game/modes/spectate.h"
#include "client/game/online/handlers/handlers.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/handlers/room_state.h"
#include "client/game/online/room_requests.h"
#include "client/game/popups/popup_layer.h"
#include "client/net/rmi/game_server.h"
#include "client/net/rmi_handler.h"
#include "client/state/lobby.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

// The wide parameter takes signed and unsigned slots without changing their value: 4294967295
// stays that number and is rejected. A slot that passes keeps its value in the later casts to
// `int32_t`.
bool isSlot(int64_t slot) {
    return inRange("slot", slot, 0, racerSlotCount - 1);
}

/// A notice about a room may still arrive after the player has left it.
bool isHeldSlot(const CGameClient& game, int64_t slot) {
    // The room is tested before the slot, so a late notice is dropped without being logged as a
    // bad number.
    return game.inRoom && isSlot(slot);
}

bool isLapCount(uint8_t laps) {
    return inRange("lap count", laps, 1, mostLaps);
}

// The range applies to the translated type, not to the byte received. `game.room` keeps the raw
// byte and the lobby the translated one.
bool isRoomType(uint8_t rawType) {
    return inRange("room type", int32_t(roomTypeFromWire(rawType)), 0, roomTypeCount - 1);
}

// Room numbers start at 1 because `holdRoom` sets `inRoom` from the number, and 0 would read as
// being in no room. The map is not tested here, since `holdRoom` replaces an unknown one with map
// 0.
bool isSound(const roomInfo& room) {
    return inRange("room", room.number, 1, highestRoomNumber) && isRoomType(room.type) &&
           isLapCount(room.laps);
}

// This answer brings no list of members, so the player's own entry is built from the logon data,
// marked as master and seated in the slot that the server gave.
void createRoomAnswer(CGameClient& game, const roomInfo& room, uint16_t slot, RmiResult outcome) {
    if (refused(outcome) || !isSound(room) || !isSlot(slot))
        return;
    holdRoom(game, room, slot);
    roomMember player = ownMember(game, slot);
    player.master = 1;
    seatMember(game, player, racerAt(avatarSlot).outfit);
    // This has to follow `seatMember`, which empties the slot first and clears the comment with
    // it.
    lobby().slots[slot].comment = app().playerName.view();
    spectate::roomCreated();
}

void enterRoom(CGameClient& game, const ClientVector<roomMember>& members,
               const ClientVector<avatarInfo>& avatars, uint32_t slot, const roomInfo& room,
               RmiResult outcome) {
    // Cleared before the outcome is looked at, so a refused or unusable answer also ends the quick
    // join.
    app().pending.quickJoin = false;
    // `refused` is true for everything but success, so a running race must be picked out before
    // it. After it, the offer to watch would never be reached.
    if (outcome == result::raceRunning)
        return spectate::offer();
    if (refused(outcome) || !isSound(room) || !isSlot(slot))
        return;
    // `holdRoom` empties every place, so it must come before the members are seated.
    holdRoom(game, room, int32_t(slot));
    // Members and avatars belong together by index. With three members and two avatars, the third
    // gets the outfit made from an empty avatar. A member with a bad slot is skipped, and the rest
    // are still seated.
    for (uint32_t i = 0; i < members.size(); ++i)
        if (isSlot(members[i].slot))
            seatMember(game, members[i], outfitOf(i < avatars.size() ? avatars[i] : avatarInfo()));
    spectate::enteredRoom();
}

// A refusal keeps the player in the room with nothing changed. `dropRoom` clears the room's data
// but leaves the main menu alone, so the room list is chosen here and then asked for.
void leaveRoom(CGameClient& game, RmiResult outcome) {
    if (refused(outcome))
        return;
    dropRoom(game);
    clearChat(chatState().main);
    lobby().mainMenu = MainMenu::RoomList;
    game.leftRoomPending = true;
    game.deferredStep = 0;
    sendChannelTotalRoomNumber(gameClient());
    requestRoomPage(gameClient());
}

/// A lost connection leads here too, with the reason 0.
void kickedRoom(CGameClient& game, RmiResult) {
    // The reason is not passed on: `leaveRoom` ignores any result but success, and the player
    // would stay in a room that has already put him out.
    leaveRoom(game, result::ok);
    game.positionChangePending = true;
}

// The player's own slot is left out, because seating him again would first empty his place, his
// comment included.
void roomAddUserAvatar(CGameClient& game, const avatarInfo& avatar, const roomMember& member) {
    if (!isHeldSlot(game, member.slot) || member.slot == app().localSlot)
        return;
    seatMember(game, member, outfitOf(avatar));
}

// The player's own departure goes through `leaveRoom`, so a notice about his own slot is dropped
// here, as is one about a place that nobody holds.
void roomDelUser(CGameClient& game, HostId, uint32_t, uint32_t slot) {
    if (!isHeldSlot(game, slot) || int32_t(slot) == app().localSlot || !racerAt(int32_t(slot)).inUse)
        return;
    unseatMember(game, int32_t(slot));
}

// The mark is taken from every racer before it is given, so there is one master at most. The new
// master also loses his ready mark.
void newRoomMaster(CGameClient& game, uint32_t slot) {
    if (!isHeldSlot(game, slot))
        return;
    for (RacerRecord& racer : racers())
        racer.roomMaster = false;
    RacerRecord& master = racerAt(int32_t(slot));
    master.roomMaster = true;
    master.ready = false;
    game.room.masterName = wideString(master.name);
}

// The map is held by both the application and the room, and both must change together. With 20
// maps, 0 to 19 are accepted.
void changeMap(CGameClient& game, uint8_t map) {
    if (game.inRoom && inRange("map", map, 0, app().mapCount - 1))
        app().mapIndex = game.room.map = map;
}

void changeLap(CGameClient& game, uint8_t laps) {
    if (game.inRoom && isLapCount(laps))
        app().laps = game.room.laps = laps;
}

void changeRandomMap(CGameClient& game, uint8_t random) {
    if (game.inRoom)
        game.room.randomMap = app().randomMap = random != 0;
}

void changeAttribute(CGameClient& game, uint8_t attribute) {
    game.room.attribute = attribute;
}

void changeTeam(CGameClient& game, uint32_t slot, uint8_t team) {
    if (isHeldSlot(game, slot) && inRange("team", team, 0, 1))
        racerAt(int32_t(slot)).team = team;
}

// Of each member only the slot and the team are used. A slot of -1 becomes 4294967295 in the cast,
// which `changeTeam` rejects, and any team but 0 counts as 1, so it passes the range check there.
void changeType(CGameClient& game, uint8_t rawType, const ClientVector<roomMember>& members) {
    if (!game.inRoom || !isRoomType(rawType))
        return;
    game.room.type = rawType;
    lobby().room.type = roomTypeFromWire(rawType);
    for (const roomMember& member : members)
        changeTeam(game, uint32_t(member.slot), member.team != 0);
}

// One body serves the opening and the closing message; the row in the table below picks which.
template <bool Open>
void slotOpened(CGameClient& game, uint32_t slot) {
    if (isHeldSlot(game, slot))
        setSlotOpen(game, int32_t(slot), Open);
}

void readyGame(CGameClient& game, HostId, uint32_t slot, uint8_t ready) {
    if (isHeldSlot(game, slot))
        racerAt(int32_t(slot)).ready = ready != 0;
}

// `outfitOf` replaces unknown item codes before the outfit reaches the racer record.
void roomUpdateAvatar(CGameClient& game, const avatarInfo& avatar, uint32_t slot) {
    if (isHeldSlot(game, slot))
        racerAt(int32_t(slot)).outfit = outfitOf(avatar);
}

void roomChangeComment(CGameClient& game, const cstring& comment, uint32_t slot) {
    if (isHeldSlot(game, slot))
        lobby().slots[slot].comment = comment.view();
}

}  // namespace

void addRoomHandlers(Rows& rows) {
    const Row own[] = {
        handlerRow<GSCL::Create_Room, createRoomAnswer>(),
        handlerRow<GSCL::Enter_Room, enterRoom>(),
        handlerRow<GSCL::Leave_Room, leaveRoom>(),
        handlerRow<GSCL::Kicked_Room, kickedRoom>(),
        handlerRow<GSCL::Room_Add_User_Avatar, roomAddUserAvatar>(),
        handlerRow<GSCL::Room_Del_User, roomDelUser>(),
        handlerRow<GSCL::New_RoomMaster, newRoomMaster>(),
        handlerRow<GSCL::Change_Map, changeMap>(),
        handlerRow<GSCL::Change_Lap, changeLap>(),
        handlerRow<GSCL::Change_RandomMap, changeRandomMap>(),
        handlerRow<GSCL::Change_Attribute, changeAttribute>(),
        handlerRow<GSCL::Change_Team, changeTeam>(),
        handlerRow<GSCL::Change_Type, changeType>(),
        handlerRow<GSCL::OpenSlot_Room, slotOpened<true>>(),
        handlerRow<GSCL::CloseSlot_Room, slotOpened<false>>(),
        handlerRow<GSCL::Ready_Game, readyGame>(),
        handlerRow<GSCL::Room_UpDataAvatar, roomUpdateAvatar>(),
        handlerRow<GSCL::Room_Change_Comment, roomChangeComment>(),
        ignoredRow<GSCL::Ready_Game_Notify>(ignoreMessage),
        ignoredRow<GSCL::EnableRoom>(ignoreStartMessage),
    };
    rows.insert(rows.end(), std::begin(own), std::end(own));
}

}  // namespace vantorel
