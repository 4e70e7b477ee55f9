// Dates, the item files, the weapons' pages, the item timer and the word game.

#include "client/game/hud/hud_drawing.h"
#include "client/game/items/dates.h"
#include "client/game/items/item_files.h"
#include "client/game/items/item_rows.h"
#include "client/game/items/item_timer.h"
#include "client/game/items/weapon_pages.h"
#include "client/game/items/word_game.h"
#include "client/host/game_folder.h"
#include "client/runtime/memory.h"
#include "os/text.h"
#include "os/text_reader.h"
#include "support/client.h"
#include "support/folders.h"
#include "support/item_race.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <utility>

namespace vantorel::test {
namespace {

// Gives the local time, moved by days and minutes, as text. mktime has to run before strftime,
// because it carries overflowing fields onward: a day of 35 becomes a day in the next month.
cstring dateIn(int32_t days, int32_t minutes = 0) {
    const std::time_t now = std::time(nullptr);
    std::tm local = *std::localtime(&now);
    local.tm_mday += days;
    local.tm_min += minutes;
    // A value of -1 lets mktime work out daylight saving for the new date, so the clock time stays
    // the same when the shift crosses a change.
    local.tm_isdst = -1;
    std::mktime(&local);
    char text[32];
    return wideString({text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local)});
}

std::vector<std::string> linesOf(const std::string& path) {
    // The reader works on the bytes of this string, so it is kept in a named variable for as long
    // as lines are being read.
    const std::string file = textOf(path);
    std::vector<std::string> lines;
    for (LineReader reader(asBytes(file)); const auto line = reader.next();)
        lines.emplace_back(*line);
    return lines;
}

/// The client's file functions take their paths from the current folder: while it lives, that is a folder
/// of the test's own.
class WorkingFolder {
public:
    // folder_ is declared before before_ and so already exists here; the old path is stored before
    // the current folder changes.
    WorkingFolder() : before_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder_.path());
    }
    // The destructor's body runs before the members are destroyed, so the process has left the
    // temporary folder by the time folder_ goes.
    ~WorkingFolder() { std::filesystem::current_path(before_); }
    // A copy would move the current folder back a second time, at a moment its owner does not
    // expect.
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    std::string operator/(std::string_view name) const { return folder_ / name; }

private:
    TemporaryFolder folder_;
    std::filesystem::path before_;
};

TEST(Dates, AreFormatted) {
    // Hours above 12 turn into PM with 12 taken off, so 13:00:00 reads PM 1:00:00, while an hour
    // of 0 stays 0. A month without a name and parts that are absent leave their places empty, but
    // the separators remain.
    const std::pair<const char*, const char*> cases[] = {
        {"2007-02-04 12:30:05", "04-FEB-2007 AM 12:30:05"},
        {"2007-02-04 13:00:00", "04-FEB-2007 PM 1:00:00"},
        {"2007-02-04 00:05:09", "04-FEB-2007 AM 0:05:09"},
        {"2007-12-31 23:59:59", "31-DEC-2007 PM 11:59:59"},
        {"2007-13-01", "01--2007 AM 0::"},
        {"", "-- AM 0::"},
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(formatDate(wideString(date)).utf8(), text);
    // The Korean word before the hour chooses between AM and PM, and the part after the seconds is
    // dropped. In the next case an overlong hour is cut to 30 characters.
    EXPECT_EQ(formatClientDate(u"2007-02-04 오후 1:30:05:9").utf8(), "04-FEB-2007 PM  1:30:05");
    EXPECT_EQ(formatClientDate(u"2007-02-04 오전 " + std::u16string(900, u'7')).utf8(),
              "04-FEB-2007 AM  " + std::string(30, '7') + "::");
    // The word takes the four bytes of its code page, whatever it holds.
    EXPECT_EQ(formatClientDate(u"2007-02-04 PM 1:30:05").utf8(), "04-FEB-2007 AM :30:05");
    // Each part is padded to two characters: 5 becomes 05, while -5 already has two and stays as
    // it is.
    for (const auto& [a, b, c, text] : {std::tuple(1, -5, 56, "01:-5.56"), std::tuple(1, 5, 7, "01:05.07"),
                                        std::tuple(12, 34, 56, "12:34.56")}) {
        stdStringValue time;
        formatTimeText(time, a, b, c);
        EXPECT_EQ(time.view(), text);
    }
}

TEST(Dates, AreComparedWithTheClock) {
    EXPECT_FALSE(isLater(dateIn(0)));
    // Text too short to be a date counts as not later.
    EXPECT_FALSE(isLater(u"20"));
    // Five minutes of margin keep the date ahead of the clock even if some seconds pass before the
    // comparison.
    EXPECT_TRUE(isLater(dateIn(0, 5)));
    EXPECT_EQ(daysSince(dateIn(-400)), 400);
    EXPECT_EQ(daysSince(dateIn(1)), -1);
    // The extra five minutes keep the count of whole days at 400 while the clock runs on. A date
    // already past gives 0 days left, not a negative number.
    EXPECT_EQ(daysLeft(dateIn(400, 5)), 400);
    EXPECT_EQ(daysLeft(dateIn(-3)), 0);
}

TEST(ItemFiles, ListTheWeaponsAndTheCar) {
    const WorkingFolder folder;
    saveItems(*theWeaponTable);
    const auto weapons = linesOf(folder / "Item1.txt");
    // An entry takes six lines, counting the blank one that closes it, so 90 lines make 15
    // weapons.
    ASSERT_EQ(weapons.size(), 90u);
    EXPECT_EQ(std::vector(weapons.begin(), weapons.begin() + 6),
              (std::vector<std::string>{"[0]", "ItemNum = 5", "Cost  = 7", "ImageNum  = 101",
                                        "RespawnTime = 3000", ""}));

    app().car = theWeaponTable->car;
    // A fraction shows how the value is written: 7.9 appears below as [7], cut and not rounded.
    app().car.speedBonus = 7.9f;
    saveItemOptions();
    const auto written = linesOf(folder / "ItemOption.txt");
    ASSERT_EQ(written.size(), 66u);
    // The raw bytes are checked once against the Korean code page. After that the lines are turned
    // into UTF-8, so they can be compared with plain literals.
    EXPECT_EQ(written[0], toCodePage(CodePage::korean, u"추가HP최대치 = [40]"));
    std::vector<std::string> options;
    for (const std::string& line : written)
        options.push_back(toUtf8(fromCodePage(CodePage::korean, line)));
    EXPECT_EQ(options[0], "추가HP최대치 = [40]");
    EXPECT_EQ(options[7], "점프력 = [10.800]");
    // The length counts UTF-8 bytes: 5 for Gear1, 9 for three Korean letters and 5 for the rest,
    // 19 together. The value after the bracket is left open.
    EXPECT_EQ(options[12].substr(0, 19), "Gear1회전력 =  [");
    EXPECT_EQ(options[41], std::string(51, '='));
    EXPECT_EQ(options[37], "1골드추가획득확률(%) = [0]");
    EXPECT_EQ(options[44], "속력 = [7]");
    EXPECT_EQ(options[47], options[8]);
}

TEST(ItemFiles, SavedWeaponsLoadAgainAndKeepTheirKeys) {
    const WorkingFolder folder;
    WeaponFileRecords records{};
    records.saved[6] = {.itemNumber = 2, .cost = 9, .picture = 104, .key = 1, .reloadMs = 70, .level = 1};
    // The weapon's current key, 5, differs from the 1 in the saved record. After loading, the key
    // must still be 5 while cost, number and reload time come from the file.
    app().weapons[6].key = 5;
    // No file exists yet, so loading reports failure. It must leave the records as they are, since
    // they are saved right afterwards.
    EXPECT_FALSE(loadItems(records, "weapons.bin"));
    ASSERT_TRUE(saveOptions(records, "weapons.bin"));
    ASSERT_TRUE(loadItems(records, "weapons.bin"));
    const WeaponEntry& weapon = app().weapons[6];
    EXPECT_EQ(std::tuple(weapon.itemNumber, weapon.cost, weapon.key, weapon.reloadMs),
              std::tuple(2, 9, 5, 70));
    // A path that treats a file as a folder cannot be opened, which gives saving a failure to
    // report.
    EXPECT_FALSE(saveOptions(records, "weapons.bin/inside"));
}

TEST(WeaponPages, SixteenWeaponsFillTwoPages) {
    WeaponList& list = *gameNew<WeaponList>();
    for (int32_t serial = 0; serial < 16; ++serial)
        list.owned.push_back({list.records, 0, serial});
    // Going back from the first page changes nothing, so the first 15 weapons are shown.
    previousWeaponPage(list);
    pageList(list);
    EXPECT_EQ(list.visible[14]->value.serial, 14);

    // The second call finds no further page and stays on page 2, which holds just the sixteenth
    // weapon, serial 15.
    nextWeaponPage(list);
    nextWeaponPage(list);
    pageList(list);
    EXPECT_EQ(list.view.page, 2);
    EXPECT_EQ(list.visible[0]->value.serial, 15);
    // A place without a weapon refers to the list's end node, not to null.
    EXPECT_EQ(list.visible[1].get(), list.owned.end().node());
    gameDelete(&list);
}

TEST(ItemTimer, MovesOnToTheNextStateWhenTheTimeIsUp) {
    startItemRace(0);
    RacerRecord& me = localRacer();
    me.firedItem = me.signalCount = 2;
    // At a step of 150 the state holds for two calls and changes from 2 to 7 on the third.
    const float frameStep = std::exchange(app().frameStep, 150);
    {
        // The timer runs inside an open sprite batch, and the braces close it before the frame
        // step is restored.
        const SpriteBatch batch;
        for (const int32_t state : {2, 2, 7}) {
            itemTimer();
            EXPECT_EQ(me.firedItem, state);
        }
    }
    app().frameStep = frameStep;
}

TEST(WordGame, DealsAWordsLettersAndLetsThePlayerTakeThem) {
    startItemRace(0);
    WordGame& game = *gameNew<WordGame>();
    initWords(game);
    ASSERT_EQ(game.rowCount, 4);
    EXPECT_EQ(game.rows[1].meaning.view(), "A small racing car");

    // Rows count from 1 here; this row's word is "kart".
    game.currentRow = 1;
    scrambleLetters(game);
    for (const LetterTile& tile : game.tiles)
        EXPECT_NE(std::string_view("kart").find(tile.letter), std::string_view::npos);
    // Two tiles are overwritten to give them known places: the one at the player is taken, the one
    // 300 ahead stays.
    game.tiles[0] = {true, localRacer().position, 'k'};
    game.tiles[1] = {true, onRoad(300, 100), 'a'};
    drawLetters(game);
    EXPECT_FALSE(game.tiles[0].active);
    EXPECT_TRUE(game.tiles[1].active);

    const DecodedImage before = snapshot("word-tiles");
    {
        const SpriteBatch batch;
        letterTiles(game);
    }
    // The pictures from before and after must differ, which shows that letterTiles really drew
    // something.
    EXPECT_NE(snapshot("word-game").pixels, before.pixels);
}

TEST(WordGame, SurvivesABadWordList) {
    startScene();
    // The list opens with a blank line, then has a word and a meaning of 500 letters with no
    // closing bracket, followed by more rows than the table can hold.
    std::string endless = "\n" + std::string(500, 'w') + " [" + std::string(500, 'm') + "\n";
    for (int32_t row = 0; row < 400; ++row)
        endless += "word [meaning]\n";
    putGameFile("ntword.dll", endless);
    WordGame& game = *gameNew<WordGame>();
    initWords(game);
    EXPECT_EQ(game.rowCount, WordGame::lastRow);
    EXPECT_EQ(game.rows[1].word.size(), 0u) << "the blank first line";
    // Of the 500 letters, 31 are kept.
    EXPECT_EQ(game.rows[2].word.size(), 31u);
    EXPECT_FALSE(game.tiles[0].active);
    // The current row has an empty word, so there is nothing to deal and scrambled stays false.
    game.currentRow = 1;
    scrambleLetters(game);
    EXPECT_FALSE(game.scrambled);

    // With the file gone the game has no words at all, and scrambling must still do nothing.
    removeGameFile("ntword.dll");
    WordGame& empty = *gameNew<WordGame>();
    initWords(empty);
    scrambleLetters(empty);
    EXPECT_FALSE(empty.scrambled);
}

}  // namespace
}  // namespace vantorel::test

namespace vantorel::test {
namespace {

TEST(ItemRows, TheItemCopyAndAssignmentStandInTheirPlaces) {
    Rows rows;
    addGameItems(rows);
    // The size is asserted first, because the rows below are read by fixed index; a row inserted
    // ahead of them would shift them and fail the test.
    ASSERT_GE(rows.size(), 56u);
    EXPECT_EQ(std::tuple(rows[6].address, std::string_view(rows[6].name), std::string_view(rows[6].prologue)),
              std::tuple(0x599510, "item_info_assign", "55 8b ec 83 ec 14"));
    EXPECT_EQ(
        std::tuple(rows[43].address, std::string_view(rows[43].name), std::string_view(rows[43].prologue)),
        std::tuple(0x51a2d0, "item_info_copy", "55 8b ec 6a ff"));
}

}  // namespace
}  // namespace vantorel::test
