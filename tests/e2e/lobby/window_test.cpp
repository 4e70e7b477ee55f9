// The game in a window of an X screen, drawn with the system's OpenGL.

#include "os/files.h"
#include "support/desktop.h"
#include "support/player.h"

#include <gtest/gtest.h>

namespace vantorel::test {
namespace {

/// The share of the pixels in which two pictures of one size differ.
double differing(const dialog::Picture& one, const dialog::Picture& other) {
    size_t unlike = 0;
    for (size_t pixel = 0; pixel < one.pixels.size(); ++pixel)
        unlike += one.pixels[pixel] != other.pixels[pixel];
    return static_cast<double>(unlike) / static_cast<double>(one.pixels.size());
}

class GameWindow : public testing::TestWithParam<bool> {};

// What the screen shows is the picture that the game put together for its window, whether a thread of its
// own swaps or the game's thread does. The lobby moves a little from frame to frame.
TEST_P(GameWindow, ShowsThePictureThatTheGamePutTogether) {
    const bool apart = GetParam();
    Desktop desktop(true, "1024x768x24");
    std::vector<std::string> environment = desktop.environment();
    environment.insert(environment.end(), {"VANTOREL_SHOT_WINDOW=1",
                                           apart ? "VANTOREL_SWAP_THREAD=1" : "VANTOREL_SWAP_THREAD=0"});
    const RunningServers servers;
    RunningGame game({.account = "Ada", .servers = servers.ports, .environment = environment});
    ASSERT_TRUE(enterChannel(game));
    ASSERT_TRUE(desktop.findWindow("Vantorel Kesra"));

    const std::string shot = game.folder() / "window.png";
    ASSERT_TRUE(game.play("shot " + shot + "\nwait 500"));
    const dialog::Picture shown = desktop.look();
    desktop.keepPicture(apart ? "window_swapped_apart" : "window_swapped_by_the_game");
    const std::optional<dialog::Picture> put = dialog::decodePicture(os::readFile(shot).value_or(Bytes()));
    ASSERT_TRUE(put.has_value());
    ASSERT_EQ(std::pair(put->width, put->height), std::pair(shown.width, shown.height));
    EXPECT_LT(differing(*put, shown), 0.02);
    EXPECT_EQ(game.log().find("a thread of its own swaps") != std::string::npos, apart);
}

INSTANTIATE_TEST_SUITE_P(Swaps, GameWindow, testing::Bool(), [](const testing::TestParamInfo<bool>& swap) {
    return swap.param ? "OnAThreadOfItsOwn" : "OnTheGamesThread";
});

}  // namespace
}  // namespace vantorel::test
