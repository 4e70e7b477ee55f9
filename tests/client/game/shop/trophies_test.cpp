/*
 * Feeds the server's trophy lines and the logon data to the trophy code, then reads the owned
 * list, the chat, the worn pair and the saved setting. The owned list and the pair live in shared
 * client state, so within a test each step builds on the one before it.
 */
#include "../lobby/lobby_fixture.h"
#include "client/game/shop/trophies.h"
#include "client/game/shop/trophy_awards.h"
#include "client/state/chat.h"

namespace vantorel::test {
namespace {

class TrophyAwards : public InLobby {
protected:
    // Lines still waiting to be shown are taken too, since a fresh announcement need not be on
    // screen yet.
    static std::vector<std::pair<std::string, uint32_t>> chatLines() {
        std::vector<std::pair<std::string, uint32_t>> lines;
        for (const ChatLine& line : chatState().main.lines)
            if (line.shown || line.pending)
                lines.emplace_back(line.text.view(), line.colour);
        return lines;
    }

    static std::vector<int32_t> ownedIds() {
        std::vector<int32_t> ids;
        for (const Ptr32<TrophySlot>& slot : trophies().owned)
            ids.push_back(slot->id);
        return ids;
    }

    // The 64-bit set of owned trophies is split into its low and high 32 bits. The setting is
    // written before trophiesLogon runs, because the logon is what reads the remembered pair.
    void logOn(uint64_t owned, std::string_view remembered) {
        client.game.logon.userIndex = 77;
        client.game.logon.trophyMask = {uint32_t(owned), uint32_t(owned >> 32)};
        writeSetting("Trophies", "worn_77", remembered);
        trophiesLogon(client.game);
    }
};

TEST_F(TrophyAwards, AnAwardListsTheOwnedTrophiesWithPicturesAndAnnouncesTheNewOneInThePlayersLanguage) {
    // The two masks are decimal: 5 is 0b101, and 256 is bit 8 of the high half, so trophy 32 + 8 =
    // 40.
    EXPECT_TRUE(trophiesMessage("\1T 5 256 10"));  // Trophies 0, 2 and 40, which has no picture.
    EXPECT_EQ(ownedIds(), (std::vector{0, 2}));

    const struct {
        Language language;
        uint32_t trophy;
        const char* announced;
    } cases[] = {
        {Language::English, 10, "New trophy: Power Clan"},
        {Language::Dutch, 5, "Nieuwe beker: Clan van de maand (mei)"},
        {Language::German, 13, "Neuer Pokal: Clan des Monats (Dezember)"},
        {Language::Italian, 27, "Nuova coppa: Pilota del mese (ottobre)"},
        {Language::Korean, 18, "New trophy: Racer of the Month (January)"},
        {Language::English, 40, "New trophy: #40"},
    };
    for (const auto& award : cases) {
        app().language = award.language;
        // Both masks are zero, so these lines only announce. Korean falls back to the English
        // text, and 40 has no name and is shown by its number.
        trophiesMessage(format("\1T 0 0 %u", award.trophy));
        EXPECT_EQ(chatLines().back(), std::pair(std::string(award.announced), chatColour::announcement));
    }
    // An award with empty masks takes nothing out of the list.
    EXPECT_EQ(ownedIds(), (std::vector{0, 2}));
}

TEST_F(TrophyAwards, ServerLinesAreConsumedAndOtherLinesAreChat) {
    // Without the leading control character the line is left to the chat, and the result is false.
    EXPECT_FALSE(trophiesMessage("T 5 0 10"));
    EXPECT_FALSE(trophiesMessage(""));
    // A line that is cut short or has a bad number is still consumed, but changes nothing.
    EXPECT_TRUE(trophiesMessage("\1T 5 0"));
    EXPECT_TRUE(trophiesMessage("\1T x 0 1"));
    EXPECT_TRUE(chatLines().empty());
    EXPECT_TRUE(ownedIds().empty());

    EXPECT_TRUE(trophiesMessage("\1G Servers restart at noon"));
    EXPECT_EQ(chatLines(),
              (std::vector{std::pair(std::string("Servers restart at noon"), chatColour::server)}));
}

TEST_F(TrophyAwards, TheRememberedPairKeepsOnlyOwnedTrophiesAsTheSettingsValueReads) {
    const struct {
        // Only 2 and 3 are owned. A trophy that is not owned turns to -1 while the other keeps its
        // place, so "60,3" gives {-1, 3}. With nothing before the comma, even the owned 3 is not
        // read.
        const char* remembered;
        std::array<int32_t, 2> worn;
    } cases[] = {
        {"3,60", {3, -1}}, {"60,3", {-1, 3}}, {"4,2", {-1, 2}},  {",3", {-1, -1}},
        {"3", {3, -1}},    {"3 ,2", {3, -1}}, {" 2, 3", {2, 3}}, {"40,2", {-1, 2}},
    };
    for (const auto& remembered : cases) {
        logOn(0b1100, remembered.remembered);
        EXPECT_EQ(std::to_array(app().wornTrophies), remembered.worn) << remembered.remembered;
    }
    EXPECT_EQ(ownedIds(), (std::vector{2, 3}));

    app().wornTrophies[0] = 3;
    app().wornTrophies[1] = -1;
    // Saves the pair under the user index that logOn set, 77.
    trophiesWornChanged();
    EXPECT_EQ(setting("Trophies", "worn_77", ""), "3,-1");
}

TEST_F(TrophyAwards, PagesTurnWithinTheOwnedTrophies) {
    // The lowest nine bits are set, which gives trophies 0 to 8 and so two pages.
    logOn((uint64_t{1} << 9) - 1, "-1,-1");
    resetTrophyPage(trophies());
    frame([](Lobby&) { updateTrophies(trophies()); });
    EXPECT_EQ(trophies().view.pageCount, 2);
    EXPECT_EQ(previousTrophyPage(trophies()), 1);
    EXPECT_EQ(trophies().view.page, 1);
    EXPECT_EQ(nextTrophyPage(trophies()), 1);
    // The page was 1 before these two turns, yet it ends at 2, the page count, and not at 3.
    EXPECT_EQ(nextTrophyPage(trophies()), 2);
    EXPECT_EQ(trophies().view.page, 2);
}

TEST_F(TrophyAwards, TheOwnedListIsDestroyedOnceAndANeverUsedOneIsLeftAlone) {
    constexpr ClientFunction<0x416460, void(Trophies&)> destroyList;
    logOn(0b111, "-1,-1");
    ASSERT_EQ(ownedIds().size(), 3u);
    destroyList(trophies());
    EXPECT_FALSE(trophies().owned.layout().head);
    // The head is already null, so the second call must find nothing to free.
    destroyList(trophies());
    EXPECT_TRUE(ownedIds().empty());
}

}  // namespace
}  // namespace vantorel::test
