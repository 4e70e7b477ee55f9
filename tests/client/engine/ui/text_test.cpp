/*
 * Checks the text side of the interface: reading scrambled lines, cutting text out of brackets,
 * trimming and formatting strings, building picture paths, and filling popup slots. Much of it is
 * about limits, such as where a long text is cut and whether a result is terminated. String tests
 * keep a second owner of the same text, to see that a change to one leaves the other as it was.
 * The last test checks which rows are registered, and in what places.
 */
#include "client/engine/ui/buttons.h"
#include "client/engine/ui/popup_entries.h"
#include "client/engine/ui/rows.h"
#include "client/engine/ui/scrambled_text.h"
#include "client/engine/ui/text_helpers.h"
#include "client/runtime/cstringa.h"
#include "client/state/app.h"
#include "client/state/lobby.h"

#include <gtest/gtest.h>

#include <tuple>

namespace vantorel {
namespace {

TEST(ScrambledText, LinesComeBackWithEitherLineEnd) {
    EXPECT_EQ(scrambleLines("A\n"), "\xc1\xa0\n");
    // scrambleLines puts \xa0 before the line feed, while the hand-made last line has a carriage
    // return there. The reader has to drop either one, or it would show up at the end of the line.
    const std::string file = scrambleLines("\tOne 1\n\n") + "\xd4\xf7\xef\r\n";
    ScrambledReader reader(asBytes(file));
    for (const char* line : {"\tOne 1", "", "Two"})
        EXPECT_EQ(reader.next(), line);
    EXPECT_TRUE(reader.ok());
    EXPECT_FALSE(reader.find("Three"));
}

TEST(ScrambledText, TwoRevealedLinesLiveSideBySideAndLongOnesAreCut) {
    const char* first = decodeText("\xc1", 1);
    EXPECT_EQ(decodeText(std::string(400, '\xc2').data(), 400), std::string(255, 'B'));
    // The first text is looked at only after the second call, which must not have reused its
    // buffer.
    EXPECT_STREQ(first, "A");
}

TEST(TextHelpers, Brackets) {
    // The buffer starts as "zzzz": what is not terminated shows.
    const std::tuple<const char*, const char*, const char*> cases[] = {{"x[12]y", "12", "12zz"},
                                                                       {"][a]", "", "zzzz"},
                                                                       {"[a[b]", "a[b", "a[bz"},
                                                                       {"[op", "opzz", "opzz"},
                                                                       {"none", "zzzz", "zzzz"}};
    // A closing bracket ends the text even before any opening one, so "][a]" gives an empty
    // result. A second opening bracket is copied like a letter. Only bracketText writes a
    // terminator, and only on reaching the closing bracket, so "[op" leaves the old z's behind in
    // both.
    for (const auto& [text, closed, open] : cases) {
        char out[8] = "zzzz";
        bracketText(out, text);
        EXPECT_STREQ(out, closed) << text;
        char openOut[8] = "zzzz";
        openBracketText(openOut, text);
        EXPECT_STREQ(openOut, open) << text;
    }
}

TEST(TextHelpers, TruncatingAndFormattingGiveASharedTextItsOwnCopy) {
    cstringa text("a b \t");
    const cstringa shared = text;
    stringTruncate(text, 3);
    EXPECT_EQ(text.view(), "a b");
    EXPECT_EQ(shared.view(), "a b \t");

    cstringa inner(" a  b");
    EXPECT_EQ(trimRight(inner).view(), " a  b") << "only a last run of white space goes";
    formatIntoBuffer(inner, "%d-%s", 12, std::string(300, 'q').c_str());
    // Three characters for "12-" and 300 for the q's: the result is neither cut nor added to the
    // old text.
    EXPECT_EQ(inner.size(), 303u);

    cstringa zeroed;
    EXPECT_TRUE(trimLeft(zeroed).empty());
}

TEST(TextHelpers, TrimmingLeavesOtherOwnersAlone) {
    cstringa text;
    formatIntoBuffer(text, "  %s\t ", "a b");
    const cstringa shared = text;
    EXPECT_EQ(trimLeft(trimRight(text)).view(), "a b");
    EXPECT_EQ(shared.view(), "  a b\t ");

    char path[] = "  a/b \t";
    trimPathBuffer(path);
    EXPECT_STREQ(path, "a/b");
    char blanks[] = "   ";
    // With nothing but blanks, trimming from both ends has to stop at an empty string.
    trimPathBuffer(blanks);
    EXPECT_STREQ(blanks, "");
}

TEST(TextHelpers, PicturePathsTakeTheLanguageLetter) {
    app().language = Language::English;
    EXPECT_EQ(localisedPath("./Media/NewRoom/Help/[%c]09.png"), "./Media/NewRoom/Help/[E]09.png");
    EXPECT_EQ(localisedPath("100%%/[%c].png"), "100%/[E].png") << "the path is read as a format";
    app().language = Language{7};
    // This language has no letter, and the path ends where the letter would stand.
    EXPECT_EQ(localisedPath("Help/[%c]09.png"), "Help/[");
}

TEST(PopupEntries, TakeTheFirstFreeSlotAndCutTheirTexts) {
    initPopups(popups());
    openPopupEntry(popups(), PopupKind::Notice, "narrow", std::string(100, 'x'));
    openPopupEntry(popups(), PopupKind::GameInvitationReceived, u"wide", u"", 7);
    EXPECT_EQ(popups().slots[0].text.size(), 63u);
    EXPECT_TRUE(popups().slots[1].wide && popups().slots[1].openedAt != 0);

    popups().slots[0].active = false;
    // Slot 0 was just freed and only slot 1 is taken, so this many entries fill the table exactly,
    // the first of them landing in slot 0.
    for (int i = 0; i < popupSlotCount - 1; ++i)
        openPopupEntry(popups(), PopupKind::Pay, "again");
    EXPECT_EQ(popups().slots[0].title, "again");
    lobby().popupUp = false;
    openPopupEntry(popups(), PopupKind::Notice);
    // With no slot free the entry is dropped, and the lobby is not told that a popup is up.
    EXPECT_FALSE(lobby().popupUp);
}

TEST(UiRows, TakeTheSiteRowsAndTheScreenshotInTheirPlaces) {
    Rows rows;
    addEngineUi(rows);
    // Stops the test on a wrong count, since the loop below reads up to index 26.
    ASSERT_EQ(rows.size(), 27u);
    for (const auto& [index, name] : {std::pair{0, "init_4db260"},
                                      {1, "add_ref"},
                                      {8, "browser_query_interface"},
                                      {15, "screenshot"},
                                      {26, "add_notice_line"}})
        EXPECT_STREQ(rows[index].name, name) << index;
    Rows browser;
    addEngineBrowser(browser);
    // The browser's rows are registered separately, so none of their addresses may fall among
    // those that the interface rows claim.
    for (const Row& row : browser)
        EXPECT_FALSE(inUiRows(static_cast<Address>(row.address))) << row.name;
}

}  // namespace
}  // namespace vantorel
