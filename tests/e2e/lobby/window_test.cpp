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

/// The share of the pixels in which the window on the screen differs from the game's shot of its window
/// picture; 1 where their sizes differ.
double unlikeTheShot(RunningGame& game, Desktop& desktop, const std::string& name) {
    const std::string shot = game.folder() / (name + ".png");
    if (!game.play("shot " + shot + "\nwait 500"))
        return 1;
    const dialog::Picture shown = desktop.look();
    desktop.keepPicture(name);
    const std::optional<dialog::Picture> put = dialog::decodePicture(os::readFile(shot).value_or(Bytes()));
    if (!put || put->width != shown.width || put->height != shown.height)
        return 1;
    return differing(*put, shown);
}

class GameWindow : public testing::TestWithParam<bool> {};

// What the screen shows is the picture that the game put together for its window, whether a thread of its
// own swaps or the game's thread does, also once the window has another size. The lobby moves a little
// from frame to frame.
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
    const std::string swapped = apart ? "swapped_apart" : "swapped_by_the_game";
    EXPECT_LT(unlikeTheShot(game, desktop, "window_" + swapped), 0.02);
    EXPECT_EQ(game.log().find("a thread of its own swaps") != std::string::npos, apart);

    desktop.xdotool({"search", "--name", "^Vantorel Kesra$", "windowsize", "%@", "900", "600"});
    ASSERT_TRUE(eventually([&] { return desktop.look().width == 900; }));
    EXPECT_LT(unlikeTheShot(game, desktop, "resized_window_" + swapped), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Swaps, GameWindow, testing::Bool(), [](const testing::TestParamInfo<bool>& swap) {
    return swap.param ? "OnAThreadOfItsOwn" : "OnTheGamesThread";
});

}  // namespace
}  // namespace vantorel::test
