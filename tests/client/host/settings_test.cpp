/*
 * Covers the settings file, the patches it switches on or off, and the image of the client's code
 * and data. Settings tests write files into the shared game folder and read the results back.
 * Patch tests edit or register client addresses and then look at memory, at the registry and at
 * the summary lines in the log. Image tests check the table of code runs and how overlapping
 * descriptions are detected.
 */
#include "client/host/game_folder.h"
#include "client/host/image.h"
#include "client/host/patches.h"
#include "client/host/settings.h"
#include "client/runtime/memory.h"
#include "os/files.h"
#include "support/client.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace vantorel {
namespace {

using testing::HasSubstr;

TEST(Settings, TheServerOverridesPatchesUnlessNegative) {
    // For a the server's 0 beats the 1 under Patches; for b the -1 defers to the 0 there; d stands
    // nowhere and takes the default passed in.
    test::putGameFile(settingsFileName, "[Server]\na=0\nb=-1\nc=1\n[Patches]\na=1\nb=0\nc=0\n");
    EXPECT_FALSE(groupEnabled("a"));
    EXPECT_FALSE(groupEnabled("b"));
    EXPECT_TRUE(groupEnabled("c"));
    EXPECT_FALSE(groupEnabled("d", false));
}

TEST(Settings, LegacyFilesFillOnlyWhatIsMissing) {
    test::putGameFile(settingsFileName, "[Option]\nShadow=\n");
    test::putGameFile("option.ini", "Early=1\n[Option]\nLanguage = \"2\"\nShadow=1\n");
    test::putGameFile("cliconfg.inp", "[SERVER]\nsessionip=10.0.0.1\nMESSENGER_PORT=5\nSESSION_IP=no\n");
    migrateOldSettings();
    // The empty Shadow counts as present, so the old value 1 is dropped, as is Early, which stands
    // before any section. Both spellings of the session address become session_ip, and the first
    // one found wins over the later "no".
    EXPECT_EQ(os::readTextFile(iniPath()),
              "[Option]\nShadow=\nLanguage=2\n\n[Connection]\nsession_ip=10.0.0.1\nmessenger_port=5\n");
    EXPECT_FALSE(gameFileExists("Option.ini") || gameFileExists("cliconfg.inp"));
}

TEST(Settings, ALegacyFileStaysWhenItsValuesCannotBeSaved) {
    test::putGameFile("Option.ini", "[Option]\nLanguage=2\n");
    test::removeGameFile(settingsFileName);
    // A folder under the settings file's name makes saving fail. The file has to go first to free
    // the name.
    ASSERT_TRUE(os::createFolders(iniPath()));
    migrateOldSettings();
    EXPECT_TRUE(gameFileExists("Option.ini"));
    EXPECT_THAT(test::logText(), HasSubstr("Option.ini could not be moved"));
    // The tests share one game folder: the ones after this one get a settings file again.
    std::filesystem::remove(iniPath());
    test::removeGameFile("Option.ini");
}

TEST(Patches, BuildsBranches) {
    // Spaces are skipped and digits pair up across them; the odd last digit is dropped.
    EXPECT_EQ(hex("5 58b e c 1"), (Bytes{0x55, 0x8b, 0xec}));
    // The distance counts from the end of the five-byte branch: 0x402000 - 0x401005 = 0xffb, and
    // for the jump 0x401010 - 0x401005 = 0xb. A length of 7 leaves two bytes to fill with 90.
    EXPECT_EQ(call(0x401000, 0x402000), hex("e8 fb0f0000"));
    EXPECT_EQ(jmp(0x401000, 0x401010, 7), hex("e9 0b000000 9090"));
}

TEST(Patches, AGroupIsWrittenWholeOrNotAtAll) {
    constexpr Global<uint8_t> first{0x800000};
    const edit good{first.address, {0}, {1}};
    // The good edit comes first, so it would already be written if the expected bytes were not
    // checked for the whole group beforehand.
    EXPECT_FALSE(apply("other_bytes", {good, {0x800001, {5}, {6}}}));
    EXPECT_FALSE(apply("not_carried", {good, {0x6aef20, {5}, {6}}}));
    EXPECT_EQ(*first, 0);
    // The last list names other bytes that are accepted as well; the 0 found there matches it, not
    // the 5.
    EXPECT_TRUE(apply("fine", {good, {0x800001, {5}, {6}, {{0}}}}));
    EXPECT_EQ(*first, 1);
    EXPECT_THAT(test::logText(), HasSubstr("not_carried    unexpected bytes at 0x6aef20"));
}

TEST(Patches, WritesAtAGamePointerAndLeavesItsPagesAsTheyWere) {
    auto* block = gameNewArray<uint8_t>(16);
    const Address at = arenaAddress(block) + 3;
    EXPECT_TRUE(write(at, Bytes{7, 8, 9}));
    EXPECT_EQ(Bytes(block + 3, block + 6), (Bytes{7, 8, 9}));
    block[3] = 1;  // still writable
    // Expects the 1 stored just above and the 8 from the first write.
    EXPECT_TRUE(apply("pointed", {{at, {1, 8}, {2, 3}}}));
    EXPECT_EQ(Bytes(block + 3, block + 5), (Bytes{2, 3}));
    gameDeleteArray(block);
}

int one() {
    return 1;
}

TEST(Patches, RowsOnTheOffListStayTheClients) {
    test::putGameFile(settingsFileName, "[Patches]\nrows_off=first,  second,third\nquiet_off=first\n");
    const Row rows[] = {row(0x6aef30, one, "first"), row(0x6aef40, one, "second"),
                        row(0x6aef50, one, "third")};
    EXPECT_TRUE(installRows("rows", rows, "rows", SkipList::readAndLog));
    EXPECT_FALSE(isRegistered(0x6aef30) || isRegistered(0x6aef50));
    EXPECT_TRUE(isRegistered(0x6aef40));
    EXPECT_THAT(test::logText(), HasSubstr("rows           first stays the client's"));
    EXPECT_THAT(test::logText(), HasSubstr("rows           1 of 3 rows replaced"));

    // The list is looked up by group name, so quiet_off skips just the first row, and by default
    // without a line about it. The second row counts as replaced although it was registered
    // before.
    const size_t before = test::logText().size();
    EXPECT_TRUE(installRows("quiet", rows, "rows"));
    EXPECT_EQ(test::logText().substr(before).find("stays the client's"), std::string::npos);
    EXPECT_THAT(test::logText().substr(before), HasSubstr("quiet          2 of 3 rows replaced"));
}

TEST(Patches, ARowWithTooShortAPrologueIsNamedOnlyWhereItsGroupSaysSo) {
    const Row rows[] = {row(0x6aef60, "55 8b ec", one, "short"), row(0x6aef70, one, "whole")};
    EXPECT_TRUE(installRows("named", rows, "rows"));
    EXPECT_THAT(test::logText(),
                HasSubstr("named          short (0x6aef60) not replaced: other bytes there"));
    EXPECT_THAT(test::logText(), HasSubstr("named          1 of 2 rows replaced"));

    const size_t before = test::logText().size();
    EXPECT_TRUE(installRows("counted", rows, "rows", SkipList::readAndLog, Unreplaced::counted));
    EXPECT_EQ(test::logText().substr(before).find("not replaced"), std::string::npos);
    EXPECT_THAT(test::logText().substr(before), HasSubstr("counted        1 of 2 rows replaced"));
    EXPECT_FALSE(isRegistered(0x6aef60));

    const size_t unnamed = test::logText().size();
    // The address passed last keeps this row from being named, even with Unreplaced::logged.
    EXPECT_TRUE(installRows("unnamed", rows, "rows", SkipList::read, Unreplaced::logged, 0x6aef60));
    EXPECT_EQ(test::logText().substr(unnamed).find("not replaced"), std::string::npos);
    EXPECT_THAT(test::logText().substr(unnamed), HasSubstr("unnamed        1 of 2 rows replaced"));
}

TEST(Image, CarriesItsCodeAsATableOfRunsBelowTheCodeEnd) {
    const std::span<const TextRun> runs = textRuns();
    ASSERT_FALSE(runs.empty());
    EXPECT_GE(runs.front().address, layout::codeStart);
    uint32_t offset = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].offset, offset);
        // Compares the last byte of the run, as the limit itself is already outside.
        EXPECT_LT(runs[i].address + runs[i].length - 1, carriedCodeLimit);
        if (i > 0) {
            EXPECT_GT(runs[i].address, runs[i - 1].address + runs[i - 1].length - 1);
        }
        offset += runs[i].length;
    }
    EXPECT_EQ(offset, textBytes().size());

    ImageBuilder image;
    // The first byte takes the last permitted address and the second falls on the limit, which is
    // reported as the conflict.
    image.code(carriedCodeLimit - 1, "55 8b");
    EXPECT_EQ(image.conflict(), carriedCodeLimit);
}

TEST(Image, SharesMayOverlapOnlyWhereTheyAgree) {
    ImageBuilder image;
    image.set(Global<uint32_t>{0x9e0000}, 0x0201);
    // 0x0201 is stored as the bytes 01 02 00 00, so a 2 at offset 1 agrees, while the 3 at offset
    // 2 below meets a 0.
    image.set(Global<uint8_t>{0x9e0001}, 2);
    EXPECT_EQ(image.conflict(), 0u);
    image.set(Global<uint8_t>{0x9e0002}, 3);
    EXPECT_EXIT(fillImage(image), testing::ExitedWithCode(3), "described twice at 0x9e0002");
}

}  // namespace
}  // namespace vantorel
