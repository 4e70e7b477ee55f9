/*
 * Checks the chat's rules without a window: which words are masked, how the word list is read,
 * where lines land in the ring and which colour they get. Words and lines are kept in one shared
 * chat state, so the tests clear the lines between cases or read them at known places.
 */
#include "client/game/chat/chat.h"

#include "client/game/chat/chat_input.h"
#include "client/game/chat/curse_filter.h"
#include "client/state/app.h"

#include <gtest/gtest.h>

#include <string>

namespace vantorel::test {
namespace {

TEST(CurseFilter, MasksEveryExactOccurrence) {
    Chat& chat = chatState();
    // Gives two words, darn and heck. Empty brackets and lines without brackets add none, and
    // reading stops at [End], so kart stays allowed.
    readCurseWords(chat, "1 [darn]\r\n[]\nno brackets\n[heck] a remark\n[End]\n[kart]");
    // Matching respects case. In "dadarn" the third letter breaks off "da" and is not tried as a
    // new start, so the word goes unseen.
    const std::pair<const char*, const char*> cases[] = {
        {"adarn", "a****"},          {"darndarn heck!", "******** ****!"},
        {"Darn kart", "Darn kart"},  {"dar", "dar"},
        {"ddarn", "ddarn"},          {"dadarn", "dadarn"},
        {"ddarn darn", "ddarn ****"}};
    // A letter that breaks a match does not start the next one, so a doubled first letter hides the word.
    for (const auto& [typed, shown] : cases) {
        freeLines(chat.main);
        addChatLine(typed);
        EXPECT_EQ(chat.main.lines[0].text.view(), shown);
    }

    // A word that the line's end cuts through is still masked.
    freeLines(chat.main);
    addChatLine(std::string(254, 'x') + "darn");
    // Of the 258 characters typed 256 are kept, which leaves room for two of the four stars.
    EXPECT_EQ(chat.main.lines[0].text.view(), std::string(254, 'x') + "**");

    // The text is masked in place, so it has to be a writable array.
    char text[] = "heck darn";
    EXPECT_TRUE(hasBadWord(chat, text));
    EXPECT_STREQ(text, "heck ****");
}

TEST(CurseFilter, ListMayLackItsEndAndLongWordsAreCut) {
    readCurseWords(chatState(), "[" + std::string(250, 'w') + "]");
    ASSERT_EQ(chatState().curseWords.size(), 1u);
    EXPECT_EQ(chatState().curseWords.front().size(), 127u);

    // A line is read 254 characters at a time, so what follows them is a line of its own.
    readCurseWords(chatState(), std::string(254, '-') + "[gosh] [End]\n[darn]\n[End]\n[heck]");
    // The long word from the first call is still there, as reading adds to the list. An [End] that
    // follows a word on the same line does not stop the reading, so darn is taken too.
    ASSERT_EQ(chatState().curseWords.size(), 3u);
    EXPECT_EQ(std::next(chatState().curseWords.begin())->view(), "gosh");
    EXPECT_EQ(chatState().curseWords.back().view(), "darn");
}

TEST(ChatLines, LinesOfOneFrameKeepTheirPlacesUntilTheRingStartsOver) {
    ChatRing& ring = chatState().main;
    addNoticeWide(chatState(), std::u16string(500, u'n'), chatColour::system);
    for (int i = 1; i < chatLineCount; ++i)
        addChatLine(std::to_string(i));
    EXPECT_EQ(ring.lines[0].wideText.size(), 131u);
    EXPECT_EQ(ring.lines[59].text.view(), "59");

    // The ring is full, so the next line goes to slot 0, replaces the wide notice there and brings
    // the scroll back to the start.
    ring.scroll = 55;
    addChatLine("anew");
    EXPECT_EQ(ring.lines[0].text.view(), "anew");
    EXPECT_FALSE(ring.lines[0].wide || ring.lines[1].pending);
    EXPECT_EQ(ring.scroll, 0);
}

TEST(ChatLines, OwnMessengerLinesHaveTheirOwnColour) {
    app().account = "ann";
    addMessengerLine(chatState(), "ann : hi");
    // The whole name has to match; one that merely begins with the player's does not count.
    addMessengerLine(chatState(), "anna : hi");
    EXPECT_EQ(chatState().messenger.lines[0].colour, chatColour::ownMessengerLine);
    EXPECT_EQ(chatState().messenger.lines[1].colour, chatColour::plain);
}

TEST(ChatInput, TellsWeaponKeysFromTalk) {
    EXPECT_TRUE(looksLikeWeaponKeys("aAa-aA"));
    EXPECT_FALSE(looksLikeWeaponKeys("aaaa"));
    EXPECT_FALSE(looksLikeWeaponKeys("asasasasasas"));
}

}  // namespace
}  // namespace vantorel::test
