// The room list, and coming and going.
#include "local_servers/game/game_service.h"

#include <algorithm>

namespace vantorel::servers {
namespace {

enum RoomFilter : int16_t { itemRooms = 1, timeAttackRooms = 2 };

// An unknown filter lets every room through, which the default of 0 in roomsAt relies on.
bool passes(const Room& room, int16_t filter) {
    switch (filter) {
    case itemRooms: return isItemRace(room.type());
    case timeAttackRooms: return isTimeAttack(room.type());
    default: return true;
    }
}

// Slot and team are missing on purpose, since occupy works them out from the seat; the master's
// mark is set by createRoom and leaveRoom.
roomMember memberOf(const Account& player) {
    return {.experience = player.profile.experience,
            .emblemFront = player.clan ? player.clan->info.emblemFront : -1,
            .emblemBack = player.clan ? player.clan->info.emblemBack : -1,
            .hostId = player.gameHost,
            .name = player.name(),
            .clanName = player.clanName(),
            .userIndex = int32_t(player.index())};
}

// An emblem of -1, for a player without a clan, is still -1 in the narrower field.
roomSlotUser previewOf(const Seat& seat) {
    const roomMember& member = seat.member;
    return {.name = member.name,
            .clanName = member.clanName,
            .userIndex = uint32_t(member.userIndex),
            .experience = member.experience,
            .emblemFront = int16_t(member.emblemFront),
            .emblemBack = int16_t(member.emblemBack),
            .master = member.master};
}

RmiResult mayCreate(const Account& player, const roomInfo& wanted) {
    const RoomType type = roomTypeFromWire(wanted.type);
    // Room 0 means that the player is in none. The capacity must lie between 2 and the 8 seats a
    // room has.
    if (player.room != 0 || player.place.channel == nowhere || int32_t(type) >= roomTypeCount ||
        wanted.capacity < 2 || wanted.capacity > seatCount)
        return result::refused;
    return isClanRace(type) && !player.clan ? result::needsClan : result::ok;
}

}  // namespace

void GameService::serveRooms() {
    serve(CLGS::Channel_Total_RoomNumber, [this](Account& player) {
        tell(player, GSCL::Channel_RoomNumber_Answer, uint32_t(roomsAt(player.place).size()), result::ok);
    });
    serve(CLGS::Room_List, &GameService::listRooms);
    serve(CLGS::Room_Request_Room_Member, &GameService::previewRoom);
    serve(CLGS::Create_Room, &GameService::createRoom);
    serve(CLGS::Enter_Room, &GameService::enterRoom);
    serve(CLGS::Room_QuickJoin, &GameService::quickJoin);
    serve(CLGS::Leave_Room, [this](Account& player) {
        // A player outside a room gets the same ok, because leaveRoom then returns quietly.
        leaveRoom(player);
        tell(player, GSCL::Leave_Room, result::ok);
    });
}

// Numbers start at 1, so a player whose room is 0 finds nothing.
Room* GameService::roomOf(const Account& player) {
    const auto found = rooms_.find(player.room);
    return found == rooms_.end() ? nullptr : &found->second;
}

// The rooms come in order of their numbers. The pointers survive the opening and closing of other
// rooms, since a std::map does not move its elements.
std::vector<Room*> GameService::roomsAt(Place place, int16_t filter) {
    std::vector<Room*> rooms;
    for (auto& [number, room] : rooms_)
        if (room.place == place && passes(room, filter))
            rooms.push_back(&room);
    return rooms;
}

void GameService::listRooms(Account& player, int16_t filter, uint16_t page) {
    const std::vector<Room*> rooms = roomsAt(player.place, filter);
    // Pages count from 1, and 0 is taken as the first: with 8 rows, page 3 skips 16 rooms. The
    // total sent along covers all pages.
    const auto shown =
        rooms | std::views::drop(std::max(page - 1, 0) * player.roomRows) | std::views::take(player.roomRows);
    tell(player, GSCL::Lobby_Add_Rooms, listOf(shown, std::mem_fn(&Room::info)), uint32_t(rooms.size()));
}

void GameService::previewRoom(Account& player, uint16_t row, uint16_t number) {
    const auto found = rooms_.find(number);
    if (found == rooms_.end() || found->second.place != player.place)
        return;
    Room& room = found->second;
    tell(player, GSCL::Room_Member_Answer, row, number, room.group, room.members(),
         listOf(room.takenSeats(), previewOf));
}

void GameService::createRoom(Account& player, const roomInfo& wanted) {
    // A result converts to true unless it is ok, so this branch is taken only for refusals.
    if (const RmiResult refusal = mayCreate(player, wanted))
        return tell(player, GSCL::Create_Room, {}, 0, refusal);
    // Takes the lowest free number, so those of closed rooms come back: with 1, 2 and 4 in use the
    // next is 3.
    uint16_t number = 1;
    while (rooms_.contains(number))
        ++number;
    if (number > highestRoomNumber)
        return tell(player, GSCL::Create_Room, {}, 0, result::refused);

    // The lookup creates the room, so every refusal has to come before it, or an empty room would
    // stay in the map.
    Room& room = rooms_[number];
    room.place = player.place;
    room.password = wanted.password;
    room.group = server().createGroup();
    room.info = {.number = int16_t(number),
                 .state = roomInfo::waiting,
                 .limit = wanted.limit,
                 .capacity = wanted.capacity,
                 .type = wanted.type,
                 .map = wanted.map < player.mapCount ? wanted.map : uint8_t{0},
                 .channel = player.place.channel,
                 .laps = std::clamp<uint8_t>(wanted.laps, 1, mostLaps),
                 .title = shortened(wanted.title),
                 .masterName = player.name(),
                 .hasPassword = !wanted.password.empty()};
    // A capacity of 6 closes slots 6 and 7, so freeSeat passes them over.
    std::ranges::fill(room.info.slotOpen | std::views::drop(wanted.capacity), 0);

    Seat& seat = room.seats.front();
    seatPlayer(room, seat, player);
    // Has to follow seatPlayer, where occupy replaces the whole seat and would wipe the mark.
    seat.member.master = 1;
    tell(player, GSCL::Create_Room, room.infoForMembers(), 0, result::ok);
}

// The order of the tests decides which reason the player is given.
RmiResult GameService::mayEnter(const Account& player, Room& room) {
    if (room.racing())
        return result::raceRunning;
    if (!room.freeSeat())
        return result::roomFull;
    if (!isClanRace(room.type()))
        return result::ok;
    if (!player.clan)
        return result::needsClan;
    const std::optional<int32_t> team = room.teamFor(player.clanName());
    if (!team)
        return result::otherClans;
    // Each side may fill half the capacity. With 6 places, a fourth member of a clan is turned
    // away even if seats are free.
    return room.teamSize(*team) < room.info.capacity / 2 ? result::ok : result::sideFull;
}

void GameService::enterRoom(Account& player, uint16_t number, const cstring& password) {
    const auto refuse = [&](RmiResult why) { tell(player, GSCL::Enter_Room, {}, {}, 0, {}, why); };
    const auto found = rooms_.find(number);
    if (player.room != 0)
        return refuse(result::refused);
    if (found == rooms_.end() || found->second.place != player.place)
        return refuse(result::noSuchRoom);
    Room& room = found->second;
    if (room.info.hasPassword && password != room.password)
        return refuse(result::wrongPassword);
    if (const RmiResult refusal = mayEnter(player, room))
        return refuse(refusal);

    // mayEnter has just found a free seat and nothing has changed since, so the pointer is not
    // null.
    Seat& seat = *room.freeSeat();
    seatPlayer(room, seat, player);
    showRoom(player, room, seat.member.slot);
}

void GameService::quickJoin(Account& player, uint16_t mode) {
    // The first match has the lowest number. enterRoom repeats the checks and sends the answer, so
    // only a search without a match is answered below.
    for (Room* room : roomsAt(player.place))
        if (room->type() == RoomType(mode) && !room->info.hasPassword &&
            mayEnter(player, *room) == result::ok)
            return enterRoom(player, uint16_t(room->info.number), {});
    tell(player, GSCL::Enter_Room, {}, {}, 0, {}, result::noRoomFree);
}

// The newcomer joins the group last, after the others have been told of him; he gets the whole
// room with the answer to his request instead.
void GameService::seatPlayer(Room& room, Seat& seat, Account& player) {
    stopWatching(player);
    occupy(room, seat, memberOf(player), player.avatar);
    tellRoom(room, GSCL::Room_Change_Comment, player.profile.comment, uint32_t(seat.member.slot));
    // occupy resets the seat, so the player can only be set afterwards. Until then the seat looks
    // like a bot's.
    seat.player = &player;
    player.room = uint16_t(room.info.number);
    server().joinGroup(room.group, player.gameHost);
    announceInChannel(player);
}

void GameService::showRoom(const Account& player, Room& room, int32_t slot) {
    sendBots(player.gameHost, &room);
    tell(player, GSCL::Enter_Room, room.members(), listOf(room.takenSeats(), std::mem_fn(&Seat::avatar)),
         uint32_t(slot), room.infoForMembers(), result::ok);
    // The member records hold no comments, so each player's follows separately, the newcomer's own
    // included.
    for (const Seat& seat : room.playerSeats())
        tell(player, GSCL::Room_Change_Comment, seat.player->profile.comment, uint32_t(seat.member.slot));
}

void GameService::occupy(Room& room, Seat& seat, roomMember member, const avatarInfo& avatar) {
    // The slot is the distance from the first seat, so `seat` must be an element of this room's
    // array and not a copy.
    member.slot = int32_t(&seat - room.seats.data());
    // Worked out while the seat still counts as free, or the newcomer would weigh in his own
    // choice. With sides of 2 and 1 he joins the smaller.
    member.team = room.teamFor(member.clanName).value_or(0);
    // Fields not named here return to their defaults, so no race flags are left from whoever sat
    // here before.
    seat = {.taken = true, .member = member, .avatar = avatar};
    ++room.info.players;
    tellRoom(room, GSCL::Room_Add_User_Avatar, avatar, member);
}

void GameService::vacate(Room& room, Seat& seat) {
    // Empties the seat but keeps the member, whose ids the message needs.
    const roomMember member = std::exchange(seat, {}).member;
    --room.info.players;
    tellRoom(room, GSCL::Room_Del_User, member.hostId, uint32_t(member.userIndex), uint32_t(member.slot));
}

void GameService::leaveRoom(Account& player) {
    stopWatching(player);
    Room* room = roomOf(player);
    if (!room)
        return;
    Seat& seat = *room->seatOf(player);
    // Read before vacate, which clears the seat that `seat` refers to.
    const bool wasMaster = seat.member.master;
    // Out of the group first, so that the message about his departure goes only to those who stay.
    server().leaveGroup(room->group, player.gameHost);
    vacate(*room, seat);
    player.room = 0;
    sendBots(player.gameHost, nullptr);
    announceInChannel(player);

    auto others = room->playerSeats();
    // Bots do not keep a room open. closeRoom destroys the room, so nothing after it may touch
    // `room`.
    if (others.empty())
        return closeRoom(*room);
    if (wasMaster) {
        // The person in the lowest seat takes over. He needs no ready mark, since startRace lets a
        // master pass without one.
        roomMember& heir = others.front().member;
        heir.master = 1;
        heir.ready = 0;
        room->info.masterName = heir.name;
        tellRoom(*room, GSCL::New_RoomMaster, uint32_t(heir.slot));
        // Only the master's game knew how their race stood.
        for (Seat& bot : room->seats)
            if (bot.holdsBot() && room->racing())
                removeBot(*room, bot);
    }
    // The one who left may have been the last still racing, and the others would wait for him.
    endRaceIfOver(*room);
}

// The watchers are dismissed while the group still exists. Erasing comes last because it ends the
// life of `room`.
void GameService::closeRoom(Room& room) {
    dismissWatchers(room, false);
    server().destroyGroup(room.group);
    rooms_.erase(uint16_t(room.info.number));
}

}  // namespace vantorel::servers
