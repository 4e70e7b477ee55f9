// The whole road of a new player: the launcher checks the installation and logs in, the game it starts
// goes to a channel, a room is filled with bots, and the race runs to its results.

#include "client/state/app.h"
#include "dialog/resources.h"
#include "launcher/layout.h"
#include "launcher/skin.h"
#include "support/desktop.h"
#include "support/player.h"
#include "support/web.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace vantorel::test {
namespace {

namespace layout = launcher::layout;

/// A second installation like the one that the game runs in, for the servers to offer as the update.
void installGame(const TemporaryFolder& folder) {
    linkSampleData(folder.path());
    std::filesystem::copy_file(drivenGame(), folder / "VantorelKesra");
    for (const char* program : {"VantorelLauncher", "Larkmoor"})
        std::filesystem::copy_file(buildFolder() + "/game/" + program, folder / program);
}

TEST(Road, FromTheLauncherToAFinishedRaceAgainstBots) {
    if (!builtUpdateKey())
        GTEST_SKIP() << "this launcher trusts only its publisher's key";
    TemporaryFolder update;
    installGame(update);
    const RunningServers servers({}, 0,
                                 {"--web-port", "0", "--game-folder", update.path(), "--update-key",
                                  buildFolder() + "/update_key.pem"});
    Desktop desktop;
    std::vector<std::string> environment = desktop.environment();
    std::ranges::copy(drawingOnlyForPictures(), std::back_inserter(environment));
    RunningGame game({.servers = servers.ports, .environment = environment, .launcherSite = servers.site});

    ASSERT_TRUE(desktop.findWindow("Vantorel Kesra")) << game.program().output();
    // The login box takes the keyboard once the installation has been checked and the login button
    // is drawn. Typed before, the keys would be lost, and a Return could find the password box empty.
    desktop.moveMouse({200, 100});
    dialog::ResourcePictures skin(
        os::ResourceModule::open(dialog::larkmoorProgram(buildFolder() + "/game/")));
    ASSERT_TRUE(
        desktop.comesToShow(skin.bitmap(launcher::skin_table[0].loginNormal), layout::loginButton, 120))
        << game.program().output();
    desktop.click({(layout::userEdit.left + layout::userEdit.right) / 2,
                   (layout::userEdit.top + layout::userEdit.bottom) / 2});
    desktop.press("ctrl+a");
    desktop.type("Ada\tsecret");
    desktop.press("Return");
    ASSERT_TRUE(eventually([&] { return game.look(theApp)->loggedOn; }, 120)) << game.program().output();

    ASSERT_TRUE(enterChannel(game));
    ASSERT_TRUE(createRoom(game, "Bots"));
    ASSERT_TRUE(addBots(game));
    ASSERT_TRUE(chooseOneLap(game));
    ASSERT_TRUE(startRace(game));
    ASSERT_TRUE(finishesRace(game));
    EXPECT_TRUE(listsEveryRacer(game));
    keepPicture(game, "road-results");
    ASSERT_TRUE(comesTrue(game, [&] { return game.look(theApp)->inLobby; }));
    EXPECT_TRUE(reaches(game, MainMenu::WaitingRoom));
}

}  // namespace
}  // namespace vantorel::test
