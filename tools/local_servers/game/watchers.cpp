// Watching a running race.
#include "local_servers/game/game_service.h"

#include <algorithm>

namespace vantorel::servers {
namespace {

// These values go out as a byte in reply(), numbered by their order from Watching = 0. Reordering
// them or inserting one changes the message.
enum class WatchStatus : uint8_t { Watching, RaceOver, RaceFull, MapMissing, InRoom, Private };

/// The watcher's game needs a racer record of its own. `seatCount` when there is none to spare.
int32_t emptyPlace(const Room& room) {
    // With seats 0 and 1 taken, this gives 2.
    return int32_t(std::ranges::find(room.seats, false, &Seat::taken) - room.seats.begin());
}

WatchStatus mayWatch(const Account& player, const Room* room) {
    // Being in a room is tested before the null check, so it is reported even when the room number
    // is unknown. A missing room, one in another place and one where a seat has already scored all
    // count as RaceOver.
    if (player.room != 0)
        return WatchStatus::InRoom;
    if (!room || room->place != player.place || !room->racing() ||
        std::ranges::any_of(room->seats, &Seat::scored))
        return WatchStatus::RaceOver;
    if (room->info.hasPassword)
        return WatchStatus::Private;
    if (emptyPlace(*room) == seatCount)
        return WatchStatus::RaceFull;
    return room->info.map < player.mapCount ? WatchStatus::Watching : WatchStatus::MapMissing;
}

Bytes reply(WatchStatus status, int32_t place = 0, double seconds = 0) {
    // The time is sent in whole milliseconds, so 12.5 seconds goes out as 12500. Refusals use the
    // defaults and send 0 for both place and time.
    return ByteWriter().write(status).write(uint8_t(place)).write(uint32_t(seconds * 1000)).take();
}

}  // namespace

void GameService::serveWatchers() {
    serveExtension(extension::watchRequest, [this](Account& player, ByteReader& message) {
        if (const auto number = message.read<uint16_t>(); message.ok())
            watch(player, number);
    });
    serveExtension(extension::watchOver, [this](Account& player, ByteReader&) { stopWatching(player); });
}

void GameService::watch(Account& player, uint16_t number) {
    // Comes before the checks, so a player watches at most one room, and a refused request still
    // ends the old watch.
    stopWatching(player);
    const auto found = rooms_.find(number);
    if (const WatchStatus status = mayWatch(player, found == rooms_.end() ? nullptr : &found->second);
        status != WatchStatus::Watching)
        return sendExtension(player.gameHost, extension::watchReply, reply(status));

    // The watcher's game loads and counts down as the racers' did, so its clock starts this much later.
    Room& room = found->second;
    sendExtension(player.gameHost, extension::watchReply,
                  reply(WatchStatus::Watching, emptyPlace(room), serverClock() - room.startedAt));
    room.watchers.insert(&player);
    server().joinGroup(room.group, player.gameHost);
    showRoom(player, room, emptyPlace(room));
    tell(player, GSCL::Mission_Answer, int8_t(room.info.mission));
    tell(player, GSCL::Start_Game, {.map = room.info.map, .laps = room.info.laps}, room.info.map, 0,
         result::ok);
    // Racers who dropped out before the watcher came were announced without him, so he is told of
    // each one now.
    for (const Seat& seat : room.seats | std::views::filter(&Seat::out))
        sendExtension(player.gameHost, extension::timeAttackOut, Bytes{uint8_t(seat.member.slot)});
}

// Looks through all the rooms, so the caller need not know which one is watched, and nothing
// happens if there is none. Erasing changes a room's watchers, not rooms_, so the loop can go on.
void GameService::stopWatching(Account& player) {
    for (auto& [number, room] : rooms_) {
        if (room.watchers.erase(&player)) {
            server().leaveGroup(room.group, player.gameHost);
            sendBots(player.gameHost, nullptr);
        }
    }
}

void GameService::dismissWatchers(Room& room, bool offerPlace) {
    // stopWatching() erases from this very set, so the loop takes the first watcher each time
    // instead of iterating. It ends because each pass removes one, which needs the room to be
    // still in rooms_.
    while (!room.watchers.empty()) {
        Account& watcher = **room.watchers.begin();
        stopWatching(watcher);
        sendExtension(watcher.gameHost, extension::watchOver, offerPlace ? Bytes{1} : Bytes());
    }
}

}  // namespace vantorel::servers
