// What the master and the players choose before a race.
#include "local_servers/game/game_service.h"

namespace vantorel::servers {

void GameService::serveWaitingRoom() {
    // Builds one handler for each simple setting. A value is stored and announced only if the
    // room's master sends it outside a race and `allowed` accepts it; otherwise nothing is sent
    // back. The inner lambda copies its captures, because it is called long after this function's
    // locals are gone.
    const auto serveSetting = [this](auto request, auto notice, uint8_t roomInfo::*field, auto allowed) {
        serve(request, [=, this](Account& player, uint8_t value) {
            if (Room* room = ruledRoom(player); room && allowed(player, value)) {
                room->info.*field = value;
                tellRoom(*room, notice, value);
            }
        });
    };
    // Maps are numbered from 0, so a player with a mapCount of 5 may pick 0 to 4. The master's own
    // count decides, not that of the other players.
    const auto isOwnedMap = [](const Account& player, uint8_t map) { return map < player.mapCount; };
    const auto isLapCount = [](const Account&, uint8_t laps) { return laps >= 1 && laps <= mostLaps; };
    const auto isFlag = [](const Account&, uint8_t flag) { return flag <= 1; };
    serveSetting(CLGS::Change_Map, GSCL::Change_Map, &roomInfo::map, isOwnedMap);
    serveSetting(CLGS::Change_Lap, GSCL::Change_Lap, &roomInfo::laps, isLapCount);
    serveSetting(CLGS::Change_RandomMap, GSCL::Change_RandomMap, &roomInfo::randomMap, isFlag);
    serveSetting(CLGS::Change_Attribute, GSCL::Change_Attribute, &roomInfo::attribute, isFlag);

    serve(CLGS::Change_Type, &GameService::changeType);
    serve(CLGS::Change_Team, &GameService::changeTeam);
    serve(CLGS::OpenSlot_Room, [this](Account& player, uint32_t slot) { setSeatOpen(player, slot, true); });
    serve(CLGS::CloseSlot_Room, [this](Account& player, uint32_t slot) { setSeatOpen(player, slot, false); });
    serve(CLGS::Kicked_Room, &GameService::kick);
    serve(CLGS::Ready_Game, &GameService::setReady);
    // Peers talk through this server's relay, so they can always reach one another.
    serve(CLGS::Room_ConnectOk, [](Account&, uint8_t) {});
}

// Null unless the player is in a room, is its master and no race is running. Callers can treat all
// three cases as one refusal.
Room* GameService::ruledRoom(const Account& player) {
    Room* room = roomOf(player);
    return room && !room->racing() && room->seatOf(player)->member.master ? room : nullptr;
}

void GameService::changeType(Account& player, uint8_t rawType) {
    Room* room = ruledRoom(player);
    const RoomType type = roomTypeFromWire(rawType);
    // The range test keeps unknown types out of the room. A clan race can become only another clan
    // race, and other rooms cannot turn into one.
    if (!room || int32_t(type) >= roomTypeCount || isClanRace(type) != isClanRace(room->type()))
        return;
    // Teams are dealt only when the room had none: three taken seats get 0, 1, 0. Going from one
    // team type to another keeps the sides already chosen. The old type is needed here, so the new
    // one is stored afterwards.
    if (isTeamRace(type) && !isTeamRace(room->type()))
        for (int32_t dealt = 0; Seat & seat : room->takenSeats())
            seat.member.team = dealt++ % 2;
    room->info.type = rawType;
    tellRoom(*room, GSCL::Change_Type, rawType, room->members());
}

// Open to each player in the room, not just its master. A team above 1, a running race or a clan
// race leaves the side as it was.
void GameService::changeTeam(Account& player, uint8_t team) {
    Room* room = roomOf(player);
    if (!room)
        return;
    roomMember& member = room->seatOf(player)->member;
    if (team <= 1 && !room->racing() && !isClanRace(room->type()))
        member.team = team;
    // Also after a refusal, since the game has changed sides without waiting.
    tellRoom(*room, GSCL::Change_Team, uint32_t(member.slot), uint8_t(member.team));
}

void GameService::setSeatOpen(Account& player, uint32_t slot, bool open) {
    Room* room = ruledRoom(player);
    // A request for the state the seat already has is dropped, so capacity moves by exactly one
    // for each real change. Closing a seat twice takes 8 to 7, not to 6. A taken seat can be
    // neither opened nor closed.
    if (!room || slot >= seatCount || room->seats[slot].taken || room->info.slotOpen[slot] == open)
        return;
    room->info.slotOpen[slot] = open;
    if (open) {
        ++room->info.capacity;
        tellRoom(*room, GSCL::OpenSlot_Room, slot);
    } else {
        --room->info.capacity;
        tellRoom(*room, GSCL::CloseSlot_Room, slot);
    }
}

// The effect depends on the seat: an empty one is closed, a bot is removed and a player is put
// out. The master cannot kick himself.
void GameService::kick(Account& player, uint32_t slot) {
    Room* room = ruledRoom(player);
    if (!room || slot >= seatCount || room->seats[slot].player == &player)
        return;
    if (!room->seats[slot].taken)
        return setSeatOpen(player, slot, false);
    // The pointer is copied out of the seat first, so the message below does not depend on what
    // leaveRoom() does to that seat.
    Account* kicked = room->seats[slot].player;
    if (!kicked)
        return removeBot(*room, room->seats[slot]);
    leaveRoom(*kicked);
    tell(*kicked, GSCL::Kicked_Room, result::refused);
}

void GameService::setReady(Account& player, uint8_t ready) {
    Room* room = roomOf(player);
    if (!room)
        return;
    Seat& seat = *room->seatOf(player);
    // Any value but 0 counts as ready, except while this seat is still racing, when it is stored
    // as not ready. The room is told the stored state, not the requested one.
    seat.member.ready = ready && !seat.racing;
    tellRoom(*room, GSCL::Ready_Game, player.gameHost, uint32_t(seat.member.slot), seat.member.ready);
}

}  // namespace vantorel::servers
