/*
 * Checks the stores that keep the client's friends, channel users, clan members, mail, items and
 * board posts. A record is taken from a pool of fixed size and entered in one or more maps, and a
 * removal has to undo both, so the tests compare map contents with the pool's free count. Many
 * steps build on the records left by earlier ones in the same test. Further tests cover levels,
 * expiry texts and the peer table written to a file.
 */
#include "client/game/community/messenger_stores.h"
#include "client/game/online/handlers/notices.h"
#include "client/game/online/handlers/stores.h"
#include "client/game/online/item_expiry.h"
#include "client/game/online/level.h"
#include "client/state/weapon_list.h"
#include "online_fixture.h"
#include "os/clock.h"
#include "os/text.h"
#include "support/folders.h"

#include <fstream>
#include <iterator>

namespace vantorel::test {
namespace {

class Stores : public Online {
protected:
    // Another name for the messenger inside the fixture's client, so changes made through either
    // are the same.
    CMessengerClient& store = client.messenger;
};

TEST_F(Stores, FullStoreDropsNewRecordsButStillUpdatesOldOnes) {
    // Fills the pool to its last record with users 0 to poolSize - 1. User 999 is then refused,
    // while user 3 already has a record and can still be updated.
    for (uint32_t user = 0; user < friendInfo::poolSize; ++user)
        ASSERT_TRUE(addFriend(store, {.userIndex = user}));
    EXPECT_FALSE(addFriend(store, {.userIndex = 999}));
    EXPECT_TRUE(addFriend(store, {.room = 12, .userIndex = 3, .name = std::u16string(50, u'n')}));
    EXPECT_EQ(valueByName(store, std::string(50, 'n')), 12u);

    // Null means that the messenger is not connected. Once it is, an unknown user gives an empty
    // text instead, and a name of 50 letters is cut to 31.
    EXPECT_EQ(friendNameText(client, 3), nullptr);
    *messengerConnected = true;
    EXPECT_EQ(std::string_view(friendNameText(client, 3)), std::string(31, 'n'));
    EXPECT_STREQ(friendNameText(client, 999), "");

    EXPECT_TRUE(removeFriendEntry(store, 3));
    // Fits now, because the removal gave a record back to the pool.
    EXPECT_TRUE(addFriend(store, {.userIndex = 999}));
}

TEST_F(Stores, AChannelUserGetsALineEvenWhenThePoolIsFull) {
    CGameClient& players = client.game;
    const auto lines = lobby().channelUserList.count;
    const channelUser ann{.name = u"ann", .userIndex = 7, .experience = 40, .state = channelUser::present};
    EXPECT_TRUE(addChannelUser(players, ann, "ann", "clan", 3, 4));
    EXPECT_EQ(lobby().channelUserList.count, lines + 1);
    const auto shown = std::ranges::find_if(lobby().channelUserLines,
                                            [](const LobbyListRow& line) { return line.name == "ann"; });
    ASSERT_NE(shown, std::end(lobby().channelUserLines));
    EXPECT_EQ(shown->experience, 40);
    EXPECT_EQ(shown->emblemFront, 3);
    EXPECT_EQ(players.channelUsers.lookup(7)->name, u"ann");

    // Takes records until none is left, so that the next user finds the pool empty.
    while (players.channelUserPool().take()) {
    }
    // False says that no record was stored, yet the lobby list still grows by a line for ben.
    EXPECT_FALSE(addChannelUser(players, {.userIndex = 8}, "ben", "", 0, 0));
    EXPECT_EQ(lobby().channelUserList.count, lines + 2);
}

TEST_F(Stores, ACopiedTextSharesTheReceivedOne) {
    const cstring received(u"hello");
    const cstring copy = cstringCopy(&received);
    // The same pointer, not just equal letters: the copy is another owner of the received buffer.
    EXPECT_EQ(copy.c_str(), received.c_str());
    EXPECT_EQ(received.referenceCount(), 2);
}

TEST_F(Stores, RemovalTakesExactlyItsOwnRecordOutOfEveryMap) {
    // Both members carry the same date, so the date alone does not say whose entry to remove.
    // Taking out bob must leave ann in the map by date.
    const clanMemberInfo* ann = addClanMember(store, {.userIndex = 1, .name = u"ann", .date = u"today"});
    addClanMember(store, {.userIndex = 2, .name = u"bob", .date = u"today"});
    store.clanRankTable[4] = {.userIndex = 2, .inUse = true};
    // The key 1 differs from bob's user index 2, so the entry has to be found through the record
    // it points to.
    store.clanRankMap.insert(1, &store.clanRankTable[4]);
    EXPECT_TRUE(deleteFriend(store, u"bob"));
    EXPECT_FALSE(deleteFriend(store, u"bob"));
    ASSERT_EQ(store.clanMembersByDate.size(), 1u);
    EXPECT_EQ(store.clanMembersByDate.begin()->second.get(), ann);
    EXPECT_TRUE(store.clanRankMap.empty());

    // The map is keyed by a size, 3.0, and the removal is given the clan index, 8; the entry must
    // go all the same.
    store.clanEntriesBySize.insert(3.0f, addClanListEntry(store, {.clanIndex = 8}));
    EXPECT_TRUE(remove5317d0(store, 8));
    EXPECT_TRUE(store.clanEntriesBySize.empty());
}

TEST_F(Stores, MailIsSortedByStateAndNoneIsLost) {
    const auto taken = [&](uint32_t id, uint8_t state) -> messageInfo& {
        messageInfo& mail = *store.mailPool().take();
        mail.id = id;
        mail.state = state;
        mail.date = u"day";
        return mail;
    };
    // A sequence above the limit starts again at 0. It is the tail of the mail's key, so this mail
    // is stored as day0.
    store.mailSequence = 30001;
    EXPECT_TRUE(addClan(store, taken(0, 0)));
    EXPECT_EQ(store.mailSequence, 0);
    EXPECT_EQ(store.mailOther.begin()->first, u"day0");
    for (const uint8_t state : {1, 2, 3}) {
        // Storing a mail does not advance the sequence, so the test does it to give each mail a
        // key of its own.
        ++store.mailSequence;
        EXPECT_TRUE(addClan(store, taken(state, state)));
    }
    EXPECT_EQ(store.mailSequence, 3);
    EXPECT_EQ(store.mailOther.size(), 2u);
    EXPECT_EQ(std::next(store.mailOther.begin())->first, u"day2");
    EXPECT_EQ(store.mailKind1.begin()->first, u"day1");
    // Four records were taken and three are stored. The mail with state 3 belongs to neither map,
    // so its record went back to the pool, although the call answered true.
    EXPECT_EQ(store.mailPool().freeCount(), messageInfo::poolSize - 3);

    store.mailSequence = 30001;
    // The sequence wraps to 0 again and the key day0 is already in use. The older mail with id 0
    // stays, and the record of the new one returns to the pool.
    EXPECT_TRUE(addClan(store, taken(7, 0)));
    EXPECT_EQ(store.mailOther.size(), 2u);
    EXPECT_EQ(store.mailOther.begin()->second->id, 0u);
    EXPECT_EQ(store.mailPool().freeCount(), messageInfo::poolSize - 3);

    EXPECT_TRUE(removeById(store, 2) && removeById(store, 1));
    EXPECT_FALSE(removeById(store, 3));

    const uint16_t count = store.mailSequence;
    // The last argument decides the flag, so the 0 in the given record becomes 1. Unlike addClan,
    // this raises the sequence itself, and it leaves the storing to the caller: mailKind1 stays
    // empty.
    const messageInfo* made = makeMail(store, {.id = 9, .flag = 0, .state = 1}, 1);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->flag, 1);
    EXPECT_EQ(store.mailSequence, count + 1);
    EXPECT_TRUE(store.mailKind1.empty());
}

TEST_F(Stores, AnItemIsMadeFirstAndStoredByInsertItem) {
    const size_t weapons = theWeaponList->owned.size();
    // Making an item enters it in neither the item map nor the weapon list; insertItem puts it in
    // the map.
    itemInfo* made = makeItem(client.game, {.code = 8007, .serial = 5}, false);
    ASSERT_TRUE(made);
    EXPECT_FALSE(client.game.items.contains(5));
    EXPECT_EQ(theWeaponList->owned.size(), weapons);
    insertItem(client.game, *made);
    EXPECT_EQ(client.game.items.lookup(5).get(), made);
    // The serial is stored by now, so the existing record is updated and returned, and its code
    // becomes 8004.
    EXPECT_EQ(makeItem(client.game, {.code = 8004, .serial = 5}, false), made);
    EXPECT_EQ(made->code, 8004u);
}

TEST_F(Stores, ABoardPostIsRemovedByTheKeyItWasStoredUnder) {
    for (const uint32_t id : {7u, 12u, 100u})
        addBoardPost(store, {.id = id});
    EXPECT_TRUE(removeByName52fbc0(store, boardPostKey(12)));
    EXPECT_FALSE(removeByName52fbc0(store, boardPostKey(12)));
    // The bare number is not the key. As plain text 100 would also sort before 7, while the walk
    // below meets 7 first.
    EXPECT_FALSE(removeByName52fbc0(store, u"12"));
    std::vector<uint32_t> left;
    for (const auto& [key, post] : store.boardPosts)
        left.push_back(post->id);
    EXPECT_EQ(left, (std::vector<uint32_t>{7, 100}));
    EXPECT_EQ(store.boardPool().freeCount(), clanBoardInfo::poolSize - 2);
}

TEST_F(Stores, LevelsBeginAtTheirThresholds) {
    // A level has seven steps, and the index is 7 * level + step + 1: {1, 0} gives 8 and {16, 5}
    // gives 118. A threshold belongs to the level it opens, so 1000 is still the first step and
    // 1001 the second. The negative value is the exception, with level {0, 0} but index 119.
    const std::tuple<int32_t, Level, int32_t> cases[] = {
        {0, {0, 0}, 1},     {1000, {0, 0}, 1},       {1001, {0, 1}, 2},         {10000, {0, 6}, 7},
        {10001, {1, 0}, 8}, {4241000, {16, 5}, 118}, {INT32_MAX, {16, 6}, 119}, {-1, {0, 0}, 119}};
    for (const auto& [experience, expected, index] : cases) {
        EXPECT_EQ(levelOf(experience), expected) << experience;
        EXPECT_EQ(app().levelIndex, index) << experience;
    }
}

TEST(ItemExpiry, ReadsTheTwelveHourClock) {
    const struct {
        std::u16string_view expiry;
        int hour, minute;
        // The item is valid up to the minute before its expiry. Seconds do not count, so 12:30:59
        // has already run out at 12:30:00. Missing minutes are read as 0, and a date without any
        // time never expires, even one long past.
        bool valid;
    } cases[] = {
        // The afternoon adds 12 to the dial, so 12:30 in the afternoon is hour 24 and outlasts its day.
        {u"2007-02-04 오후 12:30:00", 23, 59, true}, {u"2007-02-04 오전 12:30:00", 12, 29, true},
        {u"2007-02-04 오전 12:30:00", 11, 0, true},  {u"2007-02-04 오전 12:30:59", 12, 30, false},
        {u"2007-02-04 오전 9:30:00", 0, 29, true},   {u"2007-02-04 오후 3:30:00", 15, 29, true},
        {u"2007-02-04 오후 3", 15, 0, false},        {u"2007-02-05 오전 1:00:00", 23, 59, true},
        {u"2006-12-31 오후 11:00:00", 0, 0, false},  {u"1999-01-01", 0, 0, true},
    };
    for (const auto& [expiry, hour, minute, valid] : cases)
        EXPECT_EQ(expiresAfter(expiry, os::unixTime({2007, 2, 4, hour, minute, 0, 0, 0})), valid)
            << toUtf8(expiry) << " at " << hour << ':' << minute;
}

/// An expiry text, as the server writes it, for a time in local seconds.
std::u16string expiryAt(int64_t when) {
    const os::CalendarTime at = os::localTime(when);
    const bool afternoon = at.hour >= 12;
    // The hour is written from 0 to 11, so a time just after noon becomes 오후 0. The reader adds 12
    // in the afternoon and would turn a 12 into hour 24.
    return toUtf16(format("%04d-%02d-%02d %s %d:%02d:%02d", at.year, at.month, at.day,
                          afternoon ? "오후" : "오전", afternoon ? at.hour - 12 : at.hour, at.minute,
                          at.second));
}

TEST_F(Stores, ItemValidMovesTheClockByTheOffsetAndLetsGoOfTheText) {
    const cstring due(expiryAt(os::unixTime() + 1800));
    // The item has half an hour left, and an offset of 3600 seconds moves the clock past its end.
    // A null offset leaves the clock as it is.
    int32_t offset = 3600;
    EXPECT_TRUE(itemValid(nullptr, nullptr, due));
    EXPECT_FALSE(itemValid(nullptr, &offset, due));
    // Both calls were handed the text, so a count of 1 shows that neither kept a share.
    EXPECT_EQ(due.referenceCount(), 1);
}

TEST_F(Stores, ThePeerTableIsWrittenWithEveryAccountWhole) {
    constexpr ClientFunction<0x508840, void(const CGameClient&, const char*)> dumpMembers;
    const TemporaryFolder folder;
    client.game.peers[2].account = u"ann";
    // Port and address are in network byte order: 0x3930 with its bytes swapped is 0x3039, which
    // is 12345.
    client.game.peers[2].address = {.port = 0x3930, .address = 0x0100007f};
    const std::string path = folder / "peers.txt";
    dumpMembers(client.game, path.c_str());
    // The file is written in text mode and read back in binary, so the expected strings need the
    // platform's own line end.
    const std::string end(textModeLineEnd());
    const std::string rule = std::string(51, '=') + end;
    std::ifstream file(path, std::ios::binary);
    const std::string written{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(written.find("Index[2] ID[ann]  bFlag[1]  bActive[0] XConnect[0]" + end + "Index[3]"),
              written.npos);
    // Three rules part the two tables, the first with the connection state and the second with
    // address and port.
    EXPECT_NE(written.find(rule + rule + rule + "Index[0] ID[]"), written.npos);
    EXPECT_NE(written.find("Index[2] ID[ann] IP[127.0.0.1]  Port[12345] bFlag[1] nCount[0]" + end),
              written.npos);
    // The folder does not exist, so the file cannot be opened. There is no expectation; the call
    // just has to return.
    dumpMembers(client.game, (folder / "missing/peers.txt").c_str());
}

}  // namespace
}  // namespace vantorel::test
