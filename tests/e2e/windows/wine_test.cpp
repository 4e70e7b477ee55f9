// The Windows programs, run by Wine against the local servers, which stay Linux programs.

#include "dialog/resources.h"
#include "larkmoor/patcher/settings.h"
#include "launcher/layout.h"
#include "os/files.h"
#include "os/ini.h"
#include "os/launch_key.h"
#include "os/process.h"
#include "os/text.h"
#include "support/desktop.h"
#include "support/ftp_server.h"
#include "support/patches.h"
#include "support/player.h"
#include "support/web.h"

#include <algorithm>
#include <filesystem>

namespace vantorel::test {
namespace {

namespace fs = std::filesystem;

/// What the launcher and Larkmoor start: it notes how it was started.
std::string startedGame() {
    return sourceFolder() + "/build-windows/x86/tests/started_game.exe";
}

/// The skin, as the Linux build of Larkmoor carries it: the same pictures as the Windows build's.
dialog::ResourcePictures& skin() {
    static dialog::ResourcePictures pictures(
        os::ResourceModule::open(dialog::larkmoorProgram(buildFolder() + "/game/")));
    return pictures;
}

/// The desktop's, for a program of the Windows build.
std::vector<std::string> windowsEnvironment(const Desktop& desktop) {
    std::vector<std::string> environment = desktop.environment();
    std::ranges::replace(environment, std::string("SDL_VIDEO_DRIVER=x11"),
                         std::string("SDL_VIDEO_DRIVER=windows"));
    return environment;
}

dialog::Point middleOf(const dialog::Rect& area) {
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

/// Waits for the started game's note of its arguments and password. The channel's name is the system's.
std::string startedWith(const TemporaryFolder& game) {
    eventually([&] { return os::fileExists(game / "started"); }, 60);
    std::string started = textOf(game / "started") + textOf(game / "password");
    const size_t channel = started.find(handedPasswordPrefix);
    if (channel != started.npos)
        started.replace(channel, started.find('|', channel) - channel, "password handle");
    return started;
}

struct UnderWine : testing::Test {
    void SetUp() override {
        if (!os::fileExists(windowsGameFolder() + "/VantorelKesra.exe") || !os::fileExists(startedGame()) ||
            !os::environment("WINEPREFIX"))
            GTEST_SKIP() << "scripts/test windows builds the Windows programs and runs these under Wine";
    }
};

TEST_F(UnderWine, TheGameReachesTheLobbyAndDrivesAPracticeLapToItsResults) {
    RunningGame game(
        {.settings = "[Client]\nui=classic\n", .environment = drawingOnlyForPictures(), .underWine = true});
    ASSERT_TRUE(enterChannel(game));
    // Its groups of replacements are installed: the client's code runs as ours.
    EXPECT_NE(game.log().find(" replaced functions, "), std::string::npos) << game.log();
    ASSERT_TRUE(quickJoin(game));
    ASSERT_TRUE(chooseOneLap(game));
    ASSERT_TRUE(startRace(game));
    {
        const Driver driver(game);
        ASSERT_TRUE(comesTrue(
            game, [&] { return game.look(theApp)->resultsShown; }, 300));
    }
    EXPECT_TRUE(game.look(theRacerSlots)->records[0].finished);
    EXPECT_FALSE(game.program().exitCode());
}

TEST_F(UnderWine, LarkmoorPatchesOverFtpAndStartsTheGame) {
    TemporaryFolder game, served;
    const RunningServers servers;
    FtpServer ftp(served.path(), "plumvade", "tarvo118");
    os::createFolders(game / "Temp");
    fs::copy_file(windowsGameFolder() + "/Larkmoor.exe", game / "Larkmoor.exe");
    fs::copy_file(startedGame(), game / "Client.exe");
    os::writeFile(game / "PatchServer.ini", asBytes("[PatchServer]\nAddress=127.0.0.1"));
    os::IniFile settings;
    settings.set("Connection", "session_ip", "127.0.0.1");
    settings.set("Connection", "session_port", std::to_string(servers.ports.session));
    settings.set("Larkmoor", "ftp_port", std::to_string(announcedPort(ftp)));
    settings.set("Larkmoor", "ftp_user", "plumvade");
    settings.set("Larkmoor", "ftp_password", "tarvo118");
    settings.set("Option", "Language", "1");
    settings.save(game / settingsFileName);

    std::map<std::string, Bytes> published;
    const auto serve = [&](const std::string& path, const std::string& signedPath, ByteSpan bytes) {
        os::createFolders(os::folderOf(served / ("patches/" + path)));
        os::writeFile(served / ("patches/" + path), bytes);
        published[signedPath] = Bytes(bytes.begin(), bytes.end());
    };
    serve("Update.inf", "Update.inf", asBytes(patchList({"\\Data\\,a.pak,1"})));
    serve("Data/a.pak.zip", "\\Data\\a.pak.zip", patchContainer("a", ".pak", "sound"));
    os::writeFile(served / "patches/Update.sig", asBytes(patchSignature(published, *builtUpdateKey())));

    Desktop desktop(false);
    Program larkmoor({"/usr/bin/env", "-C", game.path(), "wine", "Larkmoor.exe", larkmoor::defaultStartKey},
                     windowsEnvironment(desktop));
    ASSERT_TRUE(desktop.findWindow("Larkmoor")) << larkmoor.output();
    ASSERT_TRUE(desktop.comesToShow(skin().bitmap(dialog::skin_table[0].loginNormal),
                                    dialog::Rect::at({390, 364}, 121, 29), 60))
        << larkmoor.output();
    desktop.type("ann");
    desktop.press("Tab");
    desktop.type("two words");
    desktop.press("Return");
    EXPECT_EQ(startedWith(game), format("ann|password handle|%s|two words", defaultLaunchKey))
        << larkmoor.output();
    EXPECT_EQ(textOf(game / "Data/a.pak"), "sound");
}

TEST_F(UnderWine, TheLauncherInstallsASignedUpdateAndStartsTheGame) {
    const auto key = builtUpdateKey();
    ASSERT_TRUE(key) << "this build trusts the publisher's own key";
    RunningSite site(*key, [](const std::u16string&, const std::u16string&) { return "result=0\n"; });
    putFile(site.folder / "VantorelKesra.exe", textOf(startedGame()));
    putFile(site.folder / "Larkmoor.exe", textOf(windowsGameFolder() + "/Larkmoor.exe"));
    putFile(site.folder / "Media/update.bin", "update");
    site.service.publish();
    TemporaryFolder game;
    fs::copy_file(windowsGameFolder() + "/VantorelLauncher.exe", game / "VantorelLauncher.exe");
    putFile(game / "launcher.ini", "[Launcher]\nSite=" + site.service.site() + "/\n");

    Desktop desktop(false);
    Program launcher({"/usr/bin/env", "-C", game.path(), "wine", "VantorelLauncher.exe"},
                     windowsEnvironment(desktop));
    ASSERT_TRUE(desktop.findWindow("Vantorel Kesra")) << launcher.output();
    namespace layout = launcher::layout;
    desktop.moveMouse({200, 100});
    ASSERT_TRUE(
        desktop.comesToShow(skin().bitmap(dialog::skin_table[0].loginNormal), layout::loginButton, 120))
        << launcher.output();
    EXPECT_EQ(textOf(game / "Media/update.bin"), "update");
    desktop.click(middleOf(layout::userEdit));
    desktop.type("ann\tpass word");
    desktop.press("Return");
    EXPECT_EQ(startedWith(game), format("ann|password handle|%s|pass word", defaultLaunchKey))
        << launcher.output();
}

}  // namespace
}  // namespace vantorel::test
