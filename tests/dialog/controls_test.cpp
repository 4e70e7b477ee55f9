/*
 * Drives the dialog controls directly with keys, presses and typed text, without a window. Edits
 * are judged by their text or by the pixels they paint, drop-downs by the changes they report, and
 * shortened text by its width and ending.
 */
#include "dialog/controls.h"

#include <gmock/gmock.h>

namespace vantorel::dialog {
namespace {

TEST(Edit, EditsWholeCharactersUpToItsLimit) {
    Edit edit({0, 0, 100, 16});
    edit.limit = 5;
    // The tab is dropped and the two-byte letter counts as one character, so five characters fit
    // and "fg" is left out.
    edit.type("a\u00f6\tcdefg");
    EXPECT_EQ(edit.text(), "a\u00f6cde");
    edit.key({Key::home});
    // At the start of the text a backspace removes nothing.
    edit.key({Key::backspace});
    edit.key({Key::right});
    edit.key({Key::erase});
    edit.key({.key = Key::right, .shift = true});
    // The text is "acde" with the c selected. XY replaces it, which fills the limit again, and
    // nothing from the line break on goes in.
    edit.type("XY\nsecond line");
    EXPECT_EQ(edit.text(), "aXYde");

    edit.press({3 + textWidth("aX", edit.font), 8});
    // The drag runs past the end of the text and selects "Yde", which the backspace removes.
    edit.track({99, 8}, true);
    edit.key({Key::backspace});
    EXPECT_EQ(edit.text(), "aX");
    // Entering the field selects its whole text, so the next letter replaces it.
    edit.enter();
    edit.type("z");
    EXPECT_EQ(edit.text(), "z");
}

TEST(Edit, AMaskedTextShowsOnlyItsLengthAndStaysInItsPlace) {
    const Rect place{10, 10, 50, 26};
    const auto look = [&](std::string_view text) {
        Edit edit(place);
        edit.masked = true;
        edit.setText(text);
        Picture picture(100, 40, {0, 0, 255});
        edit.paint(picture, true);
        return picture;
    };
    EXPECT_EQ(look("WWW").pixels, look("iii").pixels);
    EXPECT_NE(look("WWW").pixels, look("WW").pixels);
    Picture outside = look(std::string(60, 'W'));
    // Paints the field over in the background colour; any other colour left was drawn outside it.
    outside.fill(place, {0, 0, 255});
    EXPECT_THAT(outside.pixels, testing::Each(Colour{0, 0, 255}));
}

TEST(DropDown, ReportsOnlyTheUsersChanges) {
    DropDown list({0, 100, 90, 120}, {"English", "Dutch", "German"});
    std::vector<int> changes;
    list.onChange = [&](int index) { changes.push_back(index); };
    // Index 7 is beyond the three items and clears the selection. As a change made by code it is
    // not reported.
    list.select(7);
    EXPECT_EQ(list.selection(), DropDown::none);

    list.press({5, 110});
    list.press(list.itemArea(2).corner());
    // German is the last item, so down changes nothing and reports nothing; up then reports 1.
    list.key({Key::down});
    list.key({Key::up});
    list.press({5, 110});
    // A press outside closes the open list and keeps the selection.
    list.press({300, 300});
    EXPECT_FALSE(list.isOpen());
    list.type("e");
    EXPECT_THAT(changes, testing::ElementsAre(2, 1, 0));
}

TEST(Text, AShortenedPathKeepsItsFileName) {
    const std::string path = "Media/Tracks/Harbour/Textures/road.png";
    const std::string shown = shortened(path, {}, 120, Overflow::pathEllipsis);
    EXPECT_THAT(shown, testing::MatchesRegex(R"(Media.*\.\.\./road\.png)"));
    EXPECT_LE(textWidth(shown, {}), 120);
    EXPECT_THAT(shortened(path, {}, 120, Overflow::endEllipsis), testing::EndsWith("..."));
}

}  // namespace
}  // namespace vantorel::dialog
