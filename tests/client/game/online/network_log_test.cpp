#include "client/game/online/network_log.h"

#include "client/host/game_folder.h"
#include "client/host/settings.h"
#include "client/state/racers.h"
#include "os/files.h"

#include <gtest/gtest.h>

namespace vantorel::test {
namespace {

TEST(NetworkLog, WritesOneNumberedLineAFrameAlsoAfterItsStreamIsClosed) {
    writeSetting("Patches", "network_log", "0");
    app().mapIndex = 3;
    app().localSlot = 2;
    racerAt(0).position = {1.5f, 0, -2};
    netLogOpen();
    netLogFrame();
    netLogFrame();
    closeLogFile();
    netLogFrame();

    const std::string folder = gamePath("VANTOREL_NETWORK_LOG");
    const auto files = os::listFolder(folder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(files[0].name.starts_with("3맵_2번자리_")) << files[0].name;
    const std::string text = *os::readTextFile(folder + '/' + files[0].name);
    EXPECT_TRUE(text.starts_with("000 0      1.500      0.000     -2.000 1 ")) << text;
    EXPECT_NE(text.find("\n\n001 0 "), text.npos);
    EXPECT_NE(text.find("\n\n002 0 "), text.npos) << "a frame opens the file by its name";
    constexpr Global<uint32_t> linesCounted{0x9e9470}, stream{0x9e9358};
    EXPECT_EQ(*linesCounted, 3u);
    EXPECT_EQ(*stream, 0u) << "no stream is left behind that a close could free twice";
}

TEST(NetworkLog, WithTheGroupOnNoLogIsOpened) {
    netLogOpen();
    EXPECT_FALSE(os::fileExists(gamePath("VANTOREL_NETWORK_LOG")));
}

}  // namespace
}  // namespace vantorel::test
