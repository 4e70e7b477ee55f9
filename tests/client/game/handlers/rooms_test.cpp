/*
 * Plays a room's life from both ends: the real client calls its own send functions, while scripted
 * visitors send messages to the same served world. Assertions then read the client's lobby, racer
 * slots and records, and the served accounts. A send shows its effect only once the traffic has
 * been handled, so settle() or after() comes between a send and the check on it. The last two
 * tests forge messages to the client instead, to see that bad values are turned away or cut to
 * size.
 */
#include "client/game/hud/race_hud.h"
#include "client/game/lobby/room_list.h"
#include "client/host/log.h"
#include "served_fixture.h"
#include "support/client.h"

namespace vantorel::test {
namespace {

// Capacity 2 means that the host and one guest fill the room, which the roomFull check in the
// paging test relies on.
roomInfo wantedRoom(RoomType type, const cstring& password = {}) {
    return {
        .capacity = 2, .type = uint8_t(type), .map = 4, .laps = 3, .title = u"Theirs", .password = password};
}

TEST_F(Served, RoomRacesScoresAndRacesAgain) {
    logInToChannel();
    openRoom();
    Visitor& ben = guest(u"ben");
    EXPECT_TRUE(localRacer().roomMaster);
    EXPECT_EQ(racerAt(1).name, "ben");
    EXPECT_EQ(racerAt(1).outfit.codes[kartSlot], 1001);
    EXPECT_TRUE(lobby().slots[4].closed);
    EXPECT_NE(client.game.groupHostId, 0);

    sendChangeMap(client, 2);
    sendChangeLap(client, 1);
    sendStartGame(client);
    // Ben is only a guest, so his map 7 must not replace the master's 2. The start sent before it
    // must fail as well, because he has not yet reported ready.
    ben.send(CLGS::Change_Map, 7);
    after(ben);
    EXPECT_EQ(app().mapIndex, 2) << "only the master chooses";
    EXPECT_FALSE(lobby().raceStarting) << "ben is not ready";

    ben.send(CLGS::Ready_Game, 1);
    after(ben);
    EXPECT_TRUE(racerAt(1).ready);
    sendStartGame(client);
    // The start message that reaches ben carries the master's choices, map 2 and 1 lap, and not
    // his own 7.
    const startGameInfo race = std::get<0>(ben.await(GSCL::Start_Game));
    EXPECT_EQ(std::pair(race.map, race.laps), std::pair(2, 1));
    settle();
    EXPECT_TRUE(lobby().raceStarting);

    Visitor& late = visitor(u"late");
    late.send(CLGS::Enter_Room, 1, {});
    EXPECT_EQ(late.outcomeOf(GSCL::Enter_Room), result::raceRunning);

    // Ann's time is 1:05.30 and ben's 1:09.00 on the same map and laps, so she takes record place
    // 0 and he takes place 1.
    raceReward(client, 2, 1, 1, 5, 30, 20, 2, 1);
    // The same score is sent twice but may count once: ben's experience ends at 10, not 20.
    for (int twice = 0; twice < 2; ++twice)
        ben.send(CLGS::Room_Save_Score, 2, 1, 1, 9, 0, 10, 1, 2);
    // Both racers have to be back in the waiting room before another start. Coming back clears
    // ben's ready flag, so he must report ready again below.
    sendGotoWaitRoomNotify(client);
    ben.send(CLGS::GotoWaitRoom_Notify, 0);
    sendBoth(client);
    after(ben);
    EXPECT_EQ(account(u"ann").profile.money, app().money);
    EXPECT_EQ(account(u"ben").profile.experience, 10);
    EXPECT_EQ(app().qiv, 1025);
    EXPECT_EQ(speedRecord(2, 1, 0)->holder, "ann");
    EXPECT_EQ(speedRecord(2, 1, 1)->time.seconds, 9);
    EXPECT_EQ(client.game.ownRank, 1);
    EXPECT_TRUE(chatShows("New trophy: Star of Speed Racing"));
    EXPECT_FALSE(racerAt(1).ready);

    ben.send(CLGS::Ready_Game, 1);
    after(ben);
    sendStartGame(client);
    EXPECT_EQ(ben.outcomeOf(GSCL::Start_Game), result::ok);
}

TEST_F(Served, GuestInheritsTheRoomOfAMasterWhoDrops) {
    logInToChannel();
    Visitor& ben = visitor(u"ben");
    ben.send(CLGS::Create_Room, wantedRoom(RoomType::ItemTeam, u"sesame"));
    after(ben);
    // A wrong password leaves the client outside, with noRoom as its room number.
    sendEnterRoomPassword(client, 1, "guess");
    settle();
    EXPECT_EQ(lobby().room.number, noRoom);

    sendEnterRoomPassword(client, 1, "sesame");
    settle();
    // As the second to enter, the client gets slot 1 and team 1, and it takes over map 4 from
    // ben's room.
    EXPECT_EQ(std::tuple(app().localSlot, app().mapIndex, localRacer().team), std::tuple(1, 4, 1));
    EXPECT_EQ(lobby().room.password, "sesame");
    EXPECT_TRUE(racerAt(0).roomMaster);

    ben.dropConnections();
    // Ben has no connection left to catch up on, so the test waits for the outcome itself, the
    // client becoming master.
    runUntil([] { return localRacer().roomMaster; });
    EXPECT_FALSE(racerAt(0).inUse);
    EXPECT_TRUE(chatTexts().empty()) << "comings, goings and the new master are seen on the cards only";

    enterChannelScreen(client);
    settle();
    EXPECT_EQ(lobby().mainMenu, MainMenu::RoomList);
    // The client has left and ben is gone, so the only room is empty and no longer has a row.
    EXPECT_FALSE(roomRows::row(0).inUse);
}

TEST_F(Served, RoomListPagesFiltersAndKeepsPasswordsSecret) {
    logInToChannel();
    for (int number = 1; number <= 10; ++number) {
        Visitor& host = visitor(wideString(format("host%d", number)));
        // Rooms 1 to 9 are locked SpeedTeam rooms and room 10 is an open ItemSingle room. This one
        // difference decides the filter and quick join checks below.
        host.send(CLGS::Create_Room, number == 10 ? wantedRoom(RoomType::ItemSingle)
                                                  : wantedRoom(RoomType::SpeedTeam, u"sesame"));
        host.send(CLGS::Room_List, 0, 1);
        EXPECT_TRUE(std::get<0>(host.await(GSCL::Lobby_Add_Rooms))[0].password.empty());
    }
    sendChannelTotalRoomNumber(client);
    // Filter 0 with page 2: rooms 1 to 8 fill the first page, so 9 and 10 land in rows 0 and 1 and
    // row 2 stays empty.
    sendRoomListPage(client, 0, 2);
    // Asks for the members of room 10 on behalf of row 1, where the page above puts that room.
    sendRoomRequestRoomMember(client, 1, 10);
    settle();
    EXPECT_EQ(lobby().roomPageCount, 1);
    EXPECT_EQ(roomRows::row(0).number, 9);
    EXPECT_TRUE(roomRows::row(0).hasPassword);
    EXPECT_EQ(roomRows::row(1).members.front().name, u"host10");
    EXPECT_FALSE(roomRows::row(2).inUse);

    // Filter 1 with page 1 leaves room 10 as the first row.
    sendRoomListPage(client, 1, 1);
    sendRoomQuickJoin(client, uint32_t(RoomType::SpeedTeam));
    settle();
    EXPECT_EQ(roomRows::row(0).number, 10);
    EXPECT_EQ(lobby().room.number, noRoom) << "locked rooms are not for quick joins";
    sendRoomQuickJoin(client, uint32_t(RoomType::ItemSingle));
    settle();
    EXPECT_EQ(lobby().room.number, 10);

    Visitor& third = visitor(u"third");
    // Host10 and the client already fill the two places.
    third.send(CLGS::Enter_Room, 10, {});
    EXPECT_EQ(third.outcomeOf(GSCL::Enter_Room), result::roomFull);
}

TEST_F(Served, OnlyTheMasterKicks) {
    logInToChannel();
    openRoom();
    Visitor& ben = guest(u"ben");
    // Ben asks for slot 0, the master's own, to be kicked. The client must still be in room 1
    // afterwards.
    ben.send(CLGS::Kicked_Room, 0);
    after(ben);
    EXPECT_EQ(lobby().room.number, 1);
    sendKickedRoom(client, 1);
    ben.await(GSCL::Kicked_Room);
    settle();
}

TEST_F(Served, BadRoomsChangeNothingAndAFloodOfThemLogsAFewLines) {
    // Static, so that the lambda can read it without a capture.
    static int64_t now = 0;
    setLogClock([] { return now; });
    logInToChannel();
    // Marks where the flood begins, so that lines from logging in are not counted.
    const size_t before = logText().size();
    ClientVector<roomInfo> rooms;
    rooms.resize(50);
    // Three messages of 50 rooms numbered 0 give 150 complaints. Ten are written and the other 140
    // are summed up in one line.
    for (int message = 0; message < 3; ++message)
        forge(GSCL::Lobby_Add_Rooms, rooms, uint32_t(rooms.size()));
    settle();
    now += 60'000;
    // The summary comes out with a line logged after the minute has passed, so one more line is
    // needed.
    log("test: a minute later");
    const std::string flood = logText().substr(before);
    EXPECT_EQ(countOf(flood, "connection: room 0 from the server ignored"), int{remoteLinesPerMinute});
    EXPECT_EQ(countOf(flood, R"(log: 140 more lines of "connection: %s %s from the server ignored")"), 1);
    EXPECT_FALSE(roomRows::row(0).inUse);
    setLogClock(nullptr);
}

TEST_F(Served, ValuesOutOfRangeChangeNothing) {
    logInToChannel();
    openRoom();
    forge(GSCL::Change_Map, 200);
    forge(GSCL::Change_Lap, 10);
    forge(GSCL::Change_Type, 20, {});
    // Slots run from 0 to 7, so 8 is the first value past the end.
    forge(GSCL::New_RoomMaster, 8);
    forge(GSCL::Room_Add_User_Avatar, {}, {.slot = -1});
    // The slot is valid, so the racer is entered, but with repaired values: the name is cut to 31
    // characters, the character code becomes 0 and the kart code 1001.
    forge(GSCL::Room_Add_User_Avatar, {.character = {1, 99}, .car = {2, -5}},
          {.slot = 2, .name = std::u16string(300, u'x')});
    forge(GSCL::Start_Game, {.map = 64, .laps = 1}, 0, 0, result::ok);
    // Unchecked, the first three would land in a neighbour's record. With 10 lap entries of 3
    // places each, laps 10 of map 0 is (1, 0, 0), place 4 of laps 1 is (0, 2, 0), and place 0 of
    // laps 3 is (0, 2, 2). The fourth is valid, but its name ends at the space.
    forge(GSCL::RankingAnswer, {{.map = 0, .laps = 10, .place = 1, .name = u"x"},
                                {.map = 0, .laps = 1, .place = 4, .name = u"x"},
                                {.map = 0, .laps = 3, .place = 0, .name = u"x"},
                                {.map = 3, .laps = 1, .place = 1, .name = u"two words"}});
    forge(GSCL::RankInfo_Answer, servers::listOf(std::vector<rankInfo>(40, {.points = 7})), {}, 0, 0, 0);
    ClientVector<giftInfo> gifts;
    // Five more than the pool holds; the client keeps poolSize of them.
    while (gifts.size() < giftInfo::poolSize + 5)
        gifts.push_back({.key = gifts.size()});
    forge(GSCL::Add_Gifts, gifts);
    settle();

    EXPECT_EQ(std::tuple(app().mapIndex, app().laps, lobby().room.type),
              std::tuple(4, 3, RoomType::SpeedSingle));
    EXPECT_TRUE(localRacer().roomMaster);
    EXPECT_FALSE(lobby().raceStarting);
    EXPECT_EQ(racerAt(2).name.size(), 31u);
    EXPECT_EQ(std::pair(racerAt(2).outfit.codes[characterSlot], racerAt(2).outfit.codes[kartSlot]),
              std::pair(0, 1001));
    for (const SpeedRecord* neighbour : {speedRecord(1, 0, 0), speedRecord(0, 2, 0), speedRecord(0, 2, 2)})
        EXPECT_NE(neighbour->holder, "x");
    EXPECT_EQ(speedRecord(3, 1, 0)->holder, "two");
    EXPECT_EQ(client.game.extraRanks[0].points, 0);
    EXPECT_EQ(client.game.gifts.size(), giftInfo::poolSize);
}

}  // namespace
}  // namespace vantorel::test
