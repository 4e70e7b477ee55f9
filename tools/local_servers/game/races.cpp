// Starts, results, and what they earn: speed records, ranks and trophies.
#include "local_servers/game/game_service.h"

#include <algorithm>
#include <random>

namespace vantorel::servers {
namespace {

/// The minutes of a racer who did not finish.
constexpr int32_t unfinished = 99;
constexpr int32_t qivPerLap = 5;
constexpr int32_t qivForWinning = 20;

// The id is also the trophy's bit number in the profile's mask, so two rules cannot share one.
struct TrophyRule {
    uint32_t id;
    bool (*earned)(const Account&);
};

constexpr TrophyRule trophyRules[] = {
    {0, [](const Account& p) { return p.clan && p.clan->members.size() >= 20; }},
    {10, [](const Account& p) { return p.clan && p.clan->info.clanRaceWins >= 10; }},
    {14, [](const Account& p) { return p.clan && p.clan->members.size() >= 2; }},
    {15, [](const Account& p) { return p.itemWins >= 10; }},
    {16, [](const Account& p) { return p.itemWins >= 1; }},
    {17, [](const Account& p) { return p.profile.experience > 124000; }},
    {30, [](const Account& p) { return p.speedWins >= 10; }},
    {31, [](const Account& p) { return p.speedWins >= 1; }},
    {32, [](const Account& p) { return p.profile.experience > 10000; }},
};

/// How many maps all of a room's players have.
uint8_t sharedMapCount(Room& room) {
    // The minimum of an empty range is undefined, so somebody must be seated; in startRace the
    // master is. Players with 40, 25 and 60 maps share 25, which allows the map numbers 0 to 24.
    return std::ranges::min(room.playerSeats() |
                            std::views::transform([](const Seat& seat) { return seat.player->mapCount; }));
}

// The last condition turns away anything below one second: 0 minutes, 0 seconds and 50 sixtieths
// fails, while 1 second flat passes. The sixtieths may run up to 99.
bool isPlausible(const rankEntry& time) {
    return time.minutes >= 0 && time.minutes < unfinished && time.seconds >= 0 && time.seconds < 60 &&
           time.sixtieths >= 0 && time.sixtieths < 100 && time.minutes + time.seconds > 0;
}

// Limits a single gain or loss to `greatestReward`, then keeps the total from going below zero: a
// loss of 50 within that limit turns a total of 30 into 0.
void earn(int32_t& total, int32_t amount) {
    total = std::max(total + std::clamp(amount, -greatestReward, greatestReward), 0);
}

}  // namespace

void GameService::serveRaces() {
    serve(CLGS::Mission_Request, [this](Account& player, int8_t mission) {
        if (Room* room = ruledRoom(player)) {
            room->info.mission = uint8_t(mission);
            tellRoom(*room, GSCL::Mission_Answer, mission);
        }
    });
    serve(CLGS::Start_Game, &GameService::startRace);
    serve(CLGS::Room_Save_Score, &GameService::saveScore);
    serve(CLGS::GotoWaitRoom_Notify, [this](Account& player, uint8_t) { returnToRoom(player); });
    serveExtension(extension::timeAttackOut, std::bind_front(&GameService::eliminate, this));
    serve(CLGS::Ranking_Request, [this](Account& player, uint32_t) { sendSpeedRecords(player); });
    serve(CLGS::RankInfo_Request, &GameService::sendRanking);
}

void GameService::startRace(Account& player, uint16_t map) {
    const auto refuse = [&](RmiResult why) {
        report(format("%s may not start a race yet (%d)", player.name().utf8().c_str(), int(why)));
        tell(player, GSCL::Start_Game, {}, 0, 0, why);
    };
    Room* room = ruledRoom(player);
    // A missing ruled room has several causes. A race already under way is answered with
    // notAllReady, the others with a plain refusal.
    if (!room)
        return refuse(roomOf(player) && roomOf(player)->racing() ? result::notAllReady : result::refused);
    // The master counts as ready by asking for the start, and bots are not asked at all.
    if (!std::ranges::all_of(room->playerSeats(),
                             [](const Seat& seat) { return seat.member.ready || seat.member.master; }))
        return refuse(result::notAllReady);
    if (map >= sharedMapCount(*room))
        return refuse(result::mapMissing);

    room->info.map = uint8_t(map);
    room->info.state = roomInfo::racing;
    room->startedAt = serverClock();
    // Bots are not marked as racing, because the mark is cleared by a player's return to the room
    // and a bot would hold up endRaceIfOver. Clearing `scored` lets each seat hand in a result for
    // the new race.
    for (Seat& seat : room->takenSeats()) {
        seat.racing = !seat.holdsBot();
        seat.scored = seat.out = false;
    }
    // The lines are chosen by the room's map, so this comes after the map has been stored.
    sendLines(player, *room);
    tellRoom(*room, GSCL::Start_Game, {.map = map, .laps = room->info.laps}, map,
             uint16_t(std::random_device()()), result::ok);
}

void GameService::saveScore(Account& player, int32_t, int32_t, int32_t minutes, int32_t seconds,
                            int32_t sixtieths, int32_t experience, int32_t money, int32_t place) {
    Room* room = roomOf(player);
    Seat* seat = room ? room->seatOf(player) : nullptr;
    // The exchange is reached only for a seat that is racing. It marks the first result as taken
    // and so drops a second one from the same race, which would otherwise be paid twice.
    if (!seat || !seat->racing || std::exchange(seat->scored, true))
        return;
    logonInfo& profile = player.profile;
    earn(profile.experience, experience);
    earn(profile.money, money);
    // The seat holds its own copy of the experience, which the room's member lists are built from.
    seat->member.experience = profile.experience;

    // Map and laps are the room's own; the values in the message are ignored.
    const rankEntry time{.map = room->info.map,
                         .laps = room->info.laps,
                         .name = player.name(),
                         .minutes = minutes,
                         .seconds = seconds,
                         .sixtieths = sixtieths,
                         .experience = profile.experience,
                         .clanName = player.clanName(),
                         .date = dateText()};
    const bool withItems = isItemRace(room->type());
    // First place alone is no win: with 99 minutes the racer did not finish.
    const bool won = place == 1 && minutes != unfinished;
    if (won)
        ++(withItems ? player.itemWins : player.speedWins);
    // Three laps bring 15, and 35 together with a win, before the limit in `earn`.
    if (minutes != unfinished)
        earn(profile.qiv, qivPerLap * time.laps + (won ? qivForWinning : 0));
    if (!withItems && isPlausible(time))
        recordTime(time);

    report(format("%s scored %d EXP with place %d", player.name().utf8().c_str(), experience, place));
    tell(player, GSCL::User_New_Infor_Answer, uint32_t(profile.qiv));
    announceInChannel(player);
}

void GameService::returnToRoom(Account& player) {
    Room* room = roomOf(player);
    if (!room)
        return;
    // The mark must be gone before endRaceIfOver looks for seats still racing, so that the last
    // player to return ends the race.
    room->seatOf(player)->racing = false;
    setReady(player, false);
    endRaceIfOver(*room);
    // Not with the score: the race's last screens wipe the chat, where a trophy is announced.
    awardTrophies(player);
}

void GameService::eliminate(Account& player, ByteReader& message) {
    Room* room = roomOf(player);
    // Kept as an array of one so that the same byte can be passed on as the message's body.
    const uint8_t slot[] = {message.read<uint8_t>()};
    // The slot is checked before it indexes the seats, and the room before it is used. Only the
    // master's word counts, and only in a time attack under way.
    if (!message.ok() || slot[0] >= seatCount || !room || !room->racing() || !isTimeAttack(room->type()) ||
        !room->seatOf(player)->member.master)
        return;
    room->seats[slot[0]].out = true;
    sendExtension(room->group, extension::timeAttackOut, slot);
}

void GameService::endRaceIfOver(Room& room) {
    // Runs after every return and every departure, and does nothing while a single seat is still
    // racing.
    if (std::ranges::any_of(room.seats, &Seat::racing))
        return;
    room.info.state = roomInfo::waiting;
    dismissWatchers(room, room.freeSeat() != nullptr);
}

void GameService::recordTime(const rankEntry& time) {
    // Tuples compare from the left, so 1 minute 59 seconds comes before 2 minutes flat whatever
    // the sixtieths.
    const auto duration = [](const rankEntry& e) { return std::tuple(e.minutes, e.seconds, e.sixtieths); };
    std::vector<rankEntry>& best = speedRecords_[{time.map, time.laps}];
    // The list must already be sorted. A time equal to an older one goes behind it, so the earlier
    // driver keeps the better place, and a tie with the last entry of a full list is dropped.
    const auto place = std::ranges::upper_bound(best, duration(time), {}, duration);
    if (place - best.begin() >= speedRecordPlaces)
        return;
    best.insert(place, time);
    // The list grows by one at a time, so removing one entry is enough to restore the limit.
    if (best.size() > speedRecordPlaces)
        best.pop_back();
    // The new entry has pushed back all those behind it, so the places are numbered afresh.
    for (int32_t number = 0; rankEntry & entry : best)
        entry.place = ++number;
    for (const Account* listener : players())
        tell(*listener, GSCL::Updata_Ranking, listOf(best));
}

void GameService::sendSpeedRecords(Account& player) {
    // Without records the loop sends nothing, so an empty answer goes out instead.
    if (speedRecords_.empty())
        tell(player, GSCL::RankingAnswer, {});
    for (const auto& [race, best] : speedRecords_)
        tell(player, GSCL::RankingAnswer, listOf(best));
}

void GameService::sendRanking(Account& player) {
    std::vector<rankInfo> entries;
    for (const auto& [name, account] : world_.accounts)
        entries.push_back({.points = account.profile.experience,
                           .index = account.index(),
                           .name = name,
                           .clanName = account.clanName()});
    const Ranking ranking = rankByPoints(entries, player.index());
    tell(player, GSCL::RankInfo_Answer, ranking.top, ranking.nearby, ranking.ownRank,
         player.profile.experience, uint32_t(entries.size()));
}

void GameService::awardTrophies(Account& player) {
    // A reference, so that the bits set below reach the profile and the chat line already counts
    // the new trophy.
    auto& mask = player.profile.trophyMask;
    for (const auto& [id, earned] : trophyRules) {
        if ((player.profile.ownedTrophies() >> id & 1) || !earned(player))
            continue;
        // Id 17 sets bit 17 of the first word, and id 32 sets bit 0 of the second.
        mask[id / 32] |= 1u << id % 32;
        tell(player, GSCL::Lobby_Chat, serverHost,
             cstring::fromUtf8(format("\1T %u %u %u", mask[0], mask[1], id)));
    }
}

}  // namespace vantorel::servers
