// Bots' seats, and the recorded laps that they follow. The room master's game drives them.
#include "local_servers/game/game_service.h"

#include <algorithm>

namespace vantorel::servers {
namespace {

struct BotDriver {
    const char* name;
    uint8_t level;
    int32_t character;
    int32_t kart;
};

// One driver for each seat, found by the seat's position. The second value is the level, an index
// into experienceByLevel, so it must stay below 3.
constexpr BotDriver drivers[seatCount] = {
    {"Axle", 1, 0, 1008},  {"Bolt", 1, 1, 1002},   {"Cog", 0, 2, 1003},    {"Diesel", 2, 3, 1007},
    {"Ember", 1, 0, 1004}, {"Fender", 0, 1, 1005}, {"Gasket", 2, 2, 1011}, {"Hubcap", 0, 3, 1006},
};
constexpr int32_t experienceByLevel[] = {0, 3000, 12000};

constexpr size_t lapsKept = 4;
constexpr size_t sampleSize = 16;
constexpr uint32_t fewestSamples = 20;
/// A hundred seconds. Slower laps make poor examples, and the kept laps of a map must fit into one message.
constexpr uint32_t mostSamples = 1000;

}  // namespace

void GameService::serveBots() {
    serveExtension(extension::botRequest, [this](Account& player, ByteReader& message) {
        const auto slot = message.read<uint8_t>();
        const bool add = message.read<uint8_t>() != 0;
        Room* room = ruledRoom(player);
        // ok() is asked after both reads, so values from a message that was too short are not
        // acted on.
        if (!message.ok() || !room || slot >= seatCount || isClanRace(room->type()))
            return;
        Seat& seat = room->seats[slot];
        // A bot is put only into an open, free seat, and only a bot can be removed; other requests
        // are passed over in silence.
        if (add && !seat.taken && room->info.slotOpen[slot])
            addBot(*room, seat);
        else if (!add && seat.holdsBot())
            removeBot(*room, seat);
    });
    serveExtension(extension::fastestLap, std::bind_front(&GameService::keepLap, this));
}

// The seat must be one of room.seats, since its offset there picks the driver.
void GameService::addBot(Room& room, Seat& seat) {
    const BotDriver& driver = drivers[&seat - room.seats.data()];
    avatarInfo avatar{.character = {0, driver.character}, .car = {0, driver.kart}, .selected = 1};
    avatar.accessories.fill({WornItem::nothing, WornItem::nothing});
    occupy(room, seat,
           {.experience = experienceByLevel[driver.level],
            .emblemFront = -1,
            .emblemBack = -1,
            .hostId = noHost,
            .name = cstring::fromUtf8(format("%s (bot)", driver.name)),
            .ready = 1},
           avatar);
    // Must precede sendBots(), which writes the level into the list.
    seat.botLevel = driver.level;
    sendBots(room.group, &room);
}

void GameService::removeBot(Room& room, Seat& seat) {
    vacate(room, seat);
    sendBots(room.group, &room);
}

// Sends the whole list each time, so a receiver needs no earlier one. A null room gives a count of
// zero.
void GameService::sendBots(HostId receiver, const Room* room) {
    const std::span<const Seat> seats = room ? room->seats : std::span<const Seat>();
    ByteWriter body;
    body.write(uint8_t(std::ranges::count_if(seats, &Seat::holdsBot)));
    for (const Seat& seat : seats | std::views::filter(&Seat::holdsBot))
        body.write(uint8_t(seat.member.slot))
            .zeros(1)
            .write(int16_t(seat.avatar.car.item))
            .write(seat.botLevel);
    sendExtension(receiver, extension::botsInRoom, body.bytes());
}

void GameService::keepLap(Account& player, ByteReader& message) {
    const auto map = message.read<uint16_t>();
    // Zero stands for a race with items.
    const bool withItems = message.read<uint8_t>() == 0;
    // The line is kept together with its header, since sendLines() sends it on unchanged; a second
    // reader looks into it.
    const ByteSpan line = message.rest();
    ByteReader header(line);
    const auto milliseconds = header.read<uint32_t>();
    const auto samples = header.read<uint32_t>();
    Room* room = roomOf(player);
    // The size must match the count exactly: 100 samples need 1600 bytes after the header.
    if (!room || !room->seatOf(player)->racing || map != room->info.map || samples < fewestSamples ||
        samples > mostSamples || header.remaining() != samples * sampleSize)
        return;

    std::vector<RecordedLap>& laps = recordedLaps_[{map, withItems}];
    // Laps stay sorted from fast to slow, and an equal time goes behind the older one. With four
    // kept, a newcomer that only ties with the last is dropped again.
    laps.insert(std::ranges::upper_bound(laps, milliseconds, {}, &RecordedLap::milliseconds),
                {milliseconds, Bytes(line.begin(), line.end())});
    if (laps.size() > lapsKept)
        laps.pop_back();
}

void GameService::sendLines(const Account& player, const Room& room) {
    // A map without laps gets an empty entry here, and the message then states zero laps.
    const std::vector<RecordedLap>& laps = recordedLaps_[{room.info.map, isItemRace(room.type())}];
    ByteWriter body;
    body.write<uint16_t>(room.info.map).write(uint8_t(laps.size()));
    for (const RecordedLap& lap : laps)
        body.append(lap.line);
    sendExtension(player.gameHost, extension::recordedLines, body.bytes());
}

}  // namespace vantorel::servers
