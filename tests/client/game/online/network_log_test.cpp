#include "client/game/online/network_log.h"

#include "client/host/game_folder.h"
#include "client/host/settings.h"
#include "client/state/racers.h"
#include "os/files.h"

#include <gtest/gtest.h>

namespace vantorel::test {
namespace {

TEST(NetworkLog, WritesOneNumberedLineAFrameUntilItIsClosed) {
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
    EXPECT_EQ(text.find("\n002"), text.npos);
    constexpr Global<uint32_t> linesCounted{0x9e9470};
    EXPECT_EQ(*linesCounted, 3u) << "a frame counts also while no log is open";
}

}  // namespace
}  // namespace vantorel::test
