/*
 * Checks how the messenger client's stores of friends, clans, mail, posts and members become the
 * lobby's fixed tables of rows. A test fills the stores through helpers, changes single records,
 * runs the function that copies or pages them, and compares names, page numbers and counts in the
 * lobby. Two fixtures replace the code page function while a test runs, because the narrow text in
 * the lobby, the search by name and the fixed places in a date depend on it.
 */
#include "../online/online_fixture.h"
#include "client/game/community/rankings.h"
#include "client/game/community/server_dates.h"
#include "client/runtime/code_page.h"
#include "community_data.h"

namespace vantorel::test {
namespace {

struct Lists : Online {
    CMessengerClient& stores = client.messenger;
};

// Rows not in use are skipped, so a gap in a table does not show here. What is compared is the
// order of the used rows.
Texts names(const auto& rows) {
    Texts found;
    for (const auto& row : rows)
        if (row.inUse)
            found.emplace_back(row.name);
    return found;
}

struct ServerDates : Lists {
    // The places are those of the server's Korean code page, in which the afternoon sign takes four bytes.
    ServerDates() {
        // The unary plus turns the captureless lambda into a plain function pointer, and
        // arenaAddress gives the 32-bit value that the slot holds.
        codePageFunction->value = arenaAddress(reinterpret_cast<void*>(+[]() -> uint32_t { return 949; }));
    }
    ~ServerDates() override { codePageFunction->value = before; }
    // This initializer runs before the constructor's body, so it keeps the value from before the
    // replacement, which the destructor puts back for later tests.
    const uint32_t before = codePageFunction->value;
};

// Fields are read by position, whatever the separators. A one-digit month shifts the rest by one
// place, so the hour's two places hold "4:" and give 4. Places past the end give 0, values are not
// checked for range, and an empty text changes nothing. With the Korean signs, 12 in the afternoon
// stays 12 and 12 in the morning becomes 0.
TEST_F(ServerDates, ReadFixedPlacesOfTheNarrowText) {
    const struct {
        void (*parse)(const CMessengerClient&, SYSTEMTIME&, cstring);
        const char16_t* text;
        std::array<int, 6> fields;
    } cases[] = {
        {parseTime, u"2011-03-05 14:07:09", {2011, 3, 5, 14, 7, 9}},
        {parseTime, u"2011-3-05 14:07:09", {2011, 3, 5, 4, 7, 9}},
        {parseTime, u"2011/03/05T14.07.09", {2011, 3, 5, 14, 7, 9}},
        {parseTime, u"2011-03", {2011, 3, 0, 0, 0, 0}},
        {parseTime, u"2011-13-05 99:07:09", {2011, 13, 5, 99, 7, 9}},
        {parseTime, u"", {1, 1, 1, 1, 1, 1}},
        {parseTimeAmpm, u"2011-03-05 오후 03:04:05", {2011, 3, 5, 15, 4, 5}},
        {parseTimeAmpm, u"2011-03-05 오전 03:04:05", {2011, 3, 5, 3, 4, 5}},
        {parseTimeAmpm, u"2011-03-05 오후 12:04:05", {2011, 3, 5, 12, 4, 5}},
        {parseTimeAmpm, u"2011-03-05 오전 12:04:05", {2011, 3, 5, 0, 4, 5}},
    };
    for (const auto& [parse, text, fields] : cases) {
        // Starting from ones shows which fields a parser leaves alone: weekday and milliseconds
        // must still be 1 afterwards.
        SYSTEMTIME at{1, 1, 1, 1, 1, 1, 1, 1};
        parse(stores, at, text);
        EXPECT_EQ((std::array<int, 6>{at.wYear, at.wMonth, at.wDay, at.wHour, at.wMinute, at.wSecond}),
                  fields)
            << toUtf8(text);
        EXPECT_EQ(at.wDayOfWeek, 1);
        EXPECT_EQ(at.wMilliseconds, 1);
    }
}

struct WesternPage : Lists {
    WesternPage() {
        codePageFunction->value = arenaAddress(reinterpret_cast<void*>(+[]() -> uint32_t { return 1252; }));
    }
    ~WesternPage() override { codePageFunction->value = before; }
    const uint32_t before = codePageFunction->value;
};

// In code page 1252 "ë" is the single byte eb, and a character without a place there becomes a
// question mark. The friend's emblem is found through the clan name, so both names have to be
// converted alike.
TEST_F(WesternPage, LobbyFieldsHoldTheCodePagesBytesAndFindTheClanByThem) {
    addFriends(stores, 1);
    findFriend(stores, 1)->name = u"Zoë 鈴";
    findFriend(stores, 1)->clanName = u"Ærø";
    addClans(stores, 2, [](int32_t) { return 1; });
    clanListEntry& clan = *stores.clanEntries.lookup(2).get();
    clan.name = u"Ærø";
    clan.closed = 2;
    fillClanPage(stores);
    friendsToLobby(stores);
    EXPECT_EQ(lobby().friendLines[0].name.view(), "Zo\xeb ?");
    EXPECT_EQ(lobby().friendLines[0].clanName.view(), "\xc6r\xf8");
    EXPECT_EQ(lobby().friendLines[0].emblemFront, 3);
    const auto row =
        std::ranges::find(lobby().clanListRows, std::string_view("\xc6r\xf8"), &ClanListRow::name);
    ASSERT_NE(row, std::end(lobby().clanListRows));
    EXPECT_EQ(row->closed, 2) << "the record's byte as it stands";
    findFriend(stores, 1)->name = u"Zoë";
    EXPECT_TRUE(hasName(stores, "Zo\xeb"));
    // These are the two bytes of "ë" in UTF-8, which must not match the single byte stored in the
    // lobby.
    EXPECT_FALSE(hasName(stores, "Zo\xc3\xab"));
}

TEST_F(Lists, FriendsOnlineComeFirstWithTheirOwnEmblems) {
    addFriends(stores, 6);
    addClans(stores, 2, [](int32_t) { return 1; });
    // Friend4 drops out while its answer is awaited. Friend6, with an online value of 2, is still
    // listed, after Friend5 and before the offline Friend2.
    findFriend(stores, 4)->relation = friendInfo::awaitsAnswer;
    findFriend(stores, 6)->online = 2;
    friendsToLobby(stores);
    EXPECT_EQ(names(lobby().friendLines), (Texts{"Friend1", "Friend3", "Friend5", "Friend6", "Friend2"}));
    EXPECT_EQ(lobby().friendLines[0].emblemFront, 3);
    EXPECT_EQ(lobby().friendLines[1].emblemFront, 0) << "its clan is not listed";
}

TEST_F(Lists, FriendsBeyondTheTableAndLongNamesAreCut) {
    addFriends(stores, 250);
    findFriend(stores, 1)->name = std::u16string(300, u'é');
    lobby().friendPage = 99;
    friendsPage(stores);
    EXPECT_EQ(lobby().friendPageCount, 7);
    EXPECT_EQ(lobby().friendPage, 7);
    // The odd numbers are online and come first, so index 99 holds the hundredth of them: 2 * 99 +
    // 1 = 199.
    EXPECT_EQ(lobby().friendRows[99].name, "Friend199");
    EXPECT_EQ(lobby().friendRows[0].name.size(), 126u);
    EXPECT_FALSE(lobby().pictures[0]);
}

TEST_F(Lists, AnUnansweredFriendCountsForThePagesAndUnusedRequestRowsLoseTheirMark) {
    addFriends(stores, 16);
    // Fifteen friends are listed, yet the page count is taken from all sixteen.
    findFriend(stores, 16)->relation = friendInfo::awaitsAnswer;
    friendsPage(stores);
    EXPECT_EQ(names(lobby().friendRows).size(), 15u);
    EXPECT_EQ(lobby().friendPageCount, 2);

    // There are no requests at all, so filling the page has to clear a mark that an earlier
    // request left on the row.
    lobby().requestRows[4].highlighted = true;
    fillRequestPage(stores);
    EXPECT_FALSE(lobby().requestRows[4].highlighted);
}

// These rows hold wide text, so Hangul and the emoji survive, unlike in fields that go through the
// code page.
TEST_F(Lists, RankedClanNamesKeepEveryCharacterAndNoClanShowsEmpty) {
    stores.topRanks[2].name = u"Ωmega 클랜 🏁";
    stores.topRanks[2].points = 812;
    copyClanRankings(stores);
    EXPECT_EQ(lobby().rankings.topClans[2].name, u"Ωmega 클랜 🏁");
    EXPECT_EQ(lobby().rankings.topClans[2].value, 812);
    EXPECT_EQ(lobby().rankings.ownClan.name, u"Empty");
}

TEST_F(Lists, PagesRunFromTheNewestAndStayInRange) {
    lobby().mailPage = 4;
    lobby().requestPage = 2;
    // Mail runs from 17 downwards, fifteen to a page, which leaves Sender2 and Sender1 for page 2,
    // the last one. The 4 asked for is brought back to it.
    addPosts(stores, 17);
    EXPECT_EQ(lobby().mailPage, 2);
    EXPECT_EQ(names(lobby().mailRows), (Texts{"Sender2", "Sender1"}));
    EXPECT_EQ(lobby().boardRows[0].id, 17u);
    // Requests count upwards instead, five to a page, so page 2 starts with Applicant6.
    EXPECT_EQ(lobby().requestRows[0].name, "Applicant6");
    EXPECT_TRUE(app().newRequestFlag);

    uint32_t id = 0;
    cstring sender;
    EXPECT_TRUE(mailRecipient(stores, 1, id, sender) && id == 1 && sender == u"Sender1");
    // The row counts within the current page, which has two mails here: 0 and 1 are valid, while 2
    // already lies past the last mail.
    for (int32_t row : {-1, 2, 15, 99})
        EXPECT_FALSE(mailRecipient(stores, row, id, sender)) << row;

    // Seventeen posts in pages of six are 6, 6 and 5. A page below the first still gives a full
    // page, and one past the end gives none.
    for (const auto& [page, count] : {std::pair{-1, 6u}, {3, 5u}, {4, 0u}}) {
        ClientVector<clanBoardInfo> posts;
        boardPage(stores, posts, page, 6);
        EXPECT_EQ(posts.size(), count) << page;
    }
}

TEST_F(Lists, TheClanFillsItsPageAndLeavesThePlayerOutOfTheSideList) {
    addPosts(stores, 9);
    foundClan(client, 13);
    clanListsToLobby(stores);
    clanMembersToLobby(stores);
    EXPECT_TRUE(app().isClanMaster);
    EXPECT_EQ(lobby().clan.clanScoreSum1, 1235);
    EXPECT_EQ(lobby().clan.board[6].text, "See you on track 4");
    EXPECT_EQ(lobby().clanMateList.count, 12);
    EXPECT_EQ(lobby().memberInfoPages, 2);
    EXPECT_EQ(lobby().memberRows[12].name, "Member8") << "those offline come last";
}

TEST_F(Lists, TheMemberPageStaysInRangeAndAMemberOfUnknownStateIsNotListed) {
    foundClan(client, 13);
    // Member5 is left out of the rows but still counts for the pages. The twelve others would fit
    // on one page, yet page 2 stays valid.
    clanMemberByName(stores, u"Member5")->online = 2;
    for (const auto& [asked, shown] : {std::pair{5, 2}, {0, 1}, {2, 2}}) {
        lobby().memberInfoPage = asked;
        clanMembersToLobby(stores);
        EXPECT_EQ(lobby().memberInfoPage, shown) << asked;
    }
    EXPECT_EQ(app().community.clanTabPages, 2);
    EXPECT_EQ(names(lobby().memberRows).size(), 12u);
    EXPECT_EQ(std::ranges::count(names(lobby().memberRows), std::string("Member5")), 0);

    stores.clan.optionA = 0;
    stores.clan.optionB = 1;
    stores.clan.optionC = 7;
    clanToLobby(stores);
    EXPECT_EQ((std::array{lobby().clanOptionA, lobby().clanOptionB, lobby().clanOptionC}),
              (std::array<uint8_t, 3>{0, 1, 7}));

    // Without a clan both functions return with the lobby's clan fields as they were, so the old
    // name remains.
    stores.hasClan = ClanStanding::None;
    lobby().clan.clanName = "unchanged";
    clanToLobby(stores);
    clanPageToLobby(stores);
    EXPECT_EQ(lobby().clan.clanName, "unchanged");
}

TEST_F(Lists, MembersWithEqualPointsRankInTableOrder) {
    stores.clanRankTable[0] = {0, 0, 70, u"a", true};
    stores.clanRankTable[1] = {0, 0, 50, u"b", true};
    // Has the most points, but its last field is false, so it is not ranked. The empty entries
    // between c and d are passed over as well.
    stores.clanRankTable[2] = {0, 0, 99, u"gone", false};
    stores.clanRankTable[3] = {0, 0, 50, u"c", true};
    stores.clanRankTable[7] = {0, 0, 10, u"d", true};
    rankClans(stores);
    clanListsToLobby(stores);
    EXPECT_EQ(names(lobby().topMembers), (Texts{"a", "b", "c", "d"}));
}

TEST_F(Lists, EveryClanIsListedBySizeWhateverTheServerCounts) {
    // Sizes order the list: 5000, then 2, then the clans with 1, where the higher number comes
    // first. The lobby shows five rows of the 500 entries, and the negative count does not remove
    // its clan from the store.
    addClans(stores, 500, [](int32_t n) { return n == 1 ? 2 : n == 2 ? 5000 : n == 3 ? -7 : 1; });
    EXPECT_EQ(stores.clanEntriesBySize.size(), 500u);
    EXPECT_EQ(names(lobby().clanListRows), (Texts{"Clan2", "Clan1", "Clan500", "Clan499", "Clan498"}));
}

}  // namespace
}  // namespace vantorel::test
