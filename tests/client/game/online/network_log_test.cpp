/*
 * Runs the network log against real files and checks when it opens, what its lines hold and how
 * its dates are converted. The log goes through netLogOpen, netLogFrame for each frame and
 * closeLogFile, and the tests read the resulting folder and text back. The path, the stream and
 * the line counter are globals of the client, and the path outlives a close so that a later frame
 * can open the file again.
 */
#include "client/game/online/network_log.h"

#include "client/host/game_folder.h"
#include "client/host/settings.h"
#include "client/state/racers.h"
#include "os/clock.h"
#include "os/files.h"
#include "os/text.h"

#include <gtest/gtest.h>

namespace vantorel::test {
namespace {

// The client's own variables at their fixed addresses. The stream is 0 while no file is open.
constexpr Global<uint32_t> linesCounted{0x9e9470}, stream{0x9e9358};
constexpr Global<char> pathKept{0x9e9360};

/// A name of the log as the folder lists it: UTF-8 where the system's names are UTF-8, else the client's
/// code page 949 bytes as the system reads them.
std::string asListed(std::string_view name) {
    if (fileNameCodePage() == CodePage::utf8)
        return std::string(name);
    return toUtf8(fromCodePage(fileNameCodePage(), toCodePage(CodePage::korean, toUtf16(name))));
}

std::vector<os::FolderEntry> logFiles() {
    return os::listFolder(gamePath("VANTOREL_NETWORK_LOG"));
}

std::string logText(const os::FolderEntry& file) {
    return *os::readTextFile(gamePath("VANTOREL_NETWORK_LOG") + '/' + file.name);
}

TEST(NetworkLog, WritesOneNumberedLineAFrameAlsoAfterItsStreamIsClosed) {
    // The log is written only with this setting at 0. The test that leaves it alone finds no log
    // at all.
    writeSetting("Patches", "network_log", "0");
    app().mapIndex = 3;
    app().localSlot = 2;
    racerAt(0).position = {1.5f, 0, -2};
    netLogOpen();
    EXPECT_NE(*stream, 0u) << "the log is opened at once";
    netLogFrame();
    netLogFrame();
    closeLogFile();
    netLogFrame();
    closeLogFile();

    const auto files = logFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].name.starts_with(asListed("3맵_2번자리_"))) << files[0].name;
    EXPECT_TRUE(files[0].name.ends_with(asListed("분.log"))) << files[0].name;
    EXPECT_EQ(toUtf8(fromCodePage(fileNameCodePage(), pathKept.get())),
              "VANTOREL_NETWORK_LOG/" + files[0].name);
    const std::string text = logText(files[0]);
    EXPECT_TRUE(text.starts_with("000 0      1.500      0.000     -2.000 1 ")) << text;
    EXPECT_TRUE(text.ends_with("      0.000\n\n")) << text;
    EXPECT_NE(text.find("\n\n001 0 "), text.npos);
    EXPECT_NE(text.find("\n\n002 0 "), text.npos) << "a frame opens the file by its name";
    EXPECT_EQ(*linesCounted, 3u);
    EXPECT_EQ(*stream, 0u) << "no stream is left behind that a close could free twice";
}

TEST(NetworkLog, WritesTheLongestLineThatTheFormatCanMakeWhole) {
    writeSetting("Patches", "network_log", "0");
    for (int32_t slot = 0; slot < racerSlotCount; ++slot)
        racerAt(slot).position = {-3.4e38f, -3.4e38f, -3.4e38f};
    netLogOpen();
    netLogFrame();
    const auto files = logFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string text = logText(files[0]);
    EXPECT_GT(text.size(), 1024u);
    EXPECT_TRUE(text.ends_with(".000\n\n")) << text;
}

TEST(NetworkLog, WithTheGroupOnNoLogIsOpened) {
    netLogOpen();
    closeLogFile();
    EXPECT_FALSE(os::fileExists(gamePath("VANTOREL_NETWORK_LOG")));
    EXPECT_EQ(*stream, 0u);
}

TEST(NetworkLog, DatesReadTheirPartsInLocalTime) {
    // Months count from 0 and years from 1900, so 2 is March and 126 is 2026. The -1 leaves it to
    // the runtime to find out whether daylight saving applies.
    os::RuntimeCalendar march14{
        .minute = 5, .hour = 9, .day = 14, .month = 2, .yearsSince1900 = 126, .daylightSaving = -1};
    const int64_t time = os::runtimeMakeTime(march14);
    OleDate date{};
    ASSERT_EQ(&dateFromFileTime(date, time), &date);
    EXPECT_EQ(date.invalid, 0);
    EXPECT_EQ(client::dateMonth(date), 3);
    EXPECT_EQ(client::dateDay(date), 14);
    EXPECT_EQ(client::dateHour(date), 9);
    EXPECT_EQ(client::dateMinute(date), 5);

    OleDate before1970{.days = 7, .invalid = 0};
    // A time before 1970 cannot be converted: only the invalid flag changes, and the 7 days stay.
    EXPECT_EQ(dateFromFileTime(before1970, -1).invalid, 1);
    EXPECT_EQ(before1970.days, 7) << "a time that cannot be converted leaves the value";
}

}  // namespace
}  // namespace vantorel::test
