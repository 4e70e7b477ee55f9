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

// What the screen shows is the picture that the game put together for its window, also once the window has
// another size. The lobby moves a little from frame to frame.
TEST(GameWindow, ShowsThePictureThatTheGamePutTogether) {
    Desktop desktop(true, "1024x768x24");
    std::vector<std::string> environment = desktop.environment();
    environment.emplace_back("VANTOREL_SHOT_WINDOW=1");
    const RunningServers servers;
    RunningGame game({.account = "Ada", .servers = servers.ports, .environment = environment});
    ASSERT_TRUE(enterChannel(game));
    ASSERT_TRUE(desktop.findWindow("Vantorel Kesra"));
    EXPECT_LT(unlikeTheShot(game, desktop, "window"), 0.02);

    desktop.xdotool({"search", "--name", "^Vantorel Kesra$", "windowsize", "%@", "900", "600"});
    ASSERT_TRUE(eventually([&] { return desktop.look().width == 900; }));
    EXPECT_LT(unlikeTheShot(game, desktop, "resized_window"), 0.02);
}

}  // namespace
}  // namespace vantorel::test
