// The Windows programs, run by Wine against the local servers, which stay Linux programs.

#include "dialog/resources.h"
#include "launcher/layout.h"
#include "launcher/skin.h"
#include "os/clock.h"
#include "os/files.h"
#include "os/ini.h"
#include "os/process.h"
#include "os/text.h"
#include "support/desktop.h"
#include "support/ftp_server.h"
#include "support/patches.h"
#include "support/player.h"
#include "support/web.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <stdexcept>

namespace vantorel::test {
namespace {

namespace fs = std::filesystem;

/// Makes the test's Wine prefix trust a certificate as a root.
std::string trustProgram() {
    return sourceFolder() + "/build-windows/x86/tests/trust_certificate.exe";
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

/// For the launcher or Larkmoor under Wine and the game that it starts, which need not draw.
std::vector<std::string> gameEnvironment(const Desktop& desktop) {
    std::vector<std::string> environment = windowsEnvironment(desktop);
    std::ranges::copy(drawingOnlyForPictures(), std::back_inserter(environment));
    return environment;
}

dialog::Point middleOf(const dialog::Rect& area) {
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

/// Waits for the condition until `over` holds. How long Wine takes to start the launcher and it takes to
/// check, install and log in follows how busy the machine is, so no clock of the test's own ends the wait:
/// the launcher's end does, and the test's time-out bounds it.
bool untilOver(const std::function<bool()>& condition, const std::function<bool()>& over) {
    for (; !condition(); os::sleepMilliseconds(25))
        if (over())
            return condition();
    return true;
}

/// While the launcher runs, before it starts the game.
bool whileItRuns(RunningGame& game, const std::function<bool()>& condition) {
    return untilOver(condition, [&] { return game.program().exitCode().has_value(); });
}

/// Unless the launcher fails: once it has handed over to the game, which Wine is still starting when the
/// launcher ends, nothing but the test's time-out tells that the game will not log on.
bool unlessItFails(RunningGame& game, const std::function<bool()>& condition) {
    return untilOver(condition, [&] { return game.program().exitCode().value_or(0) != 0; });
}

/// Runs a Windows program to its end and answers whether it succeeded.
testing::AssertionResult runsUnderWine(std::vector<std::string> command) {
    command.insert(command.begin(), "wine");
    Program program(command);
    while (!program.exitCode())
        os::sleepMilliseconds(25);
    if (*program.exitCode() != 0)
        return testing::AssertionFailure() << command[1] << " failed: " << program.output();
    return testing::AssertionSuccess();
}

/// A throwaway certificate of `localhost`, the name that the system's HTTPS checks, which the Wine prefix
/// trusts as a root while it lasts, as a Windows machine trusts a certificate authority of its own. Its
/// subject is its own: a root that an earlier test left behind in the prefix (one that ended before taking
/// it away, or a removal that Wine did not keep) could otherwise be taken as this one's issuer, whose
/// signature it does not check, and the launcher would find no trusted server.
struct TrustedCertificate {
    TrustedCertificate() {
        const std::string subject = "/O=" + fs::path(folder.path()).filename().string() + "/CN=localhost";
        Program maker({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
                       "-nodes", "-days", "1", "-subj", subject, "-addext", "subjectAltName=DNS:localhost",
                       "-keyout", key, "-out", certificate});
        if (!eventually([&] { return maker.exitCode() == 0; }))
            throw std::runtime_error("cannot make a certificate: " + maker.output());
        trusted = runsUnderWine({winePath(trustProgram()), "add", winePath(certificate)});
    }
    ~TrustedCertificate() {
        if (trusted) {
            EXPECT_TRUE(runsUnderWine({winePath(trustProgram()), "remove", winePath(certificate)}));
        }
    }

    TemporaryFolder folder;
    std::string certificate = folder / "certificate.pem", key = folder / "key.pem";
    testing::AssertionResult trusted = testing::AssertionFailure();
};

struct UnderWine : testing::Test {
    void SetUp() override {
        if (!os::fileExists(windowsGameFolder() + "/VantorelKesra.exe") ||
            !os::fileExists(drivenGame(true)) || !os::fileExists(trustProgram()) ||
            !os::environment("WINEPREFIX"))
            GTEST_SKIP() << "scripts/test windows builds the Windows programs and runs these under Wine";
    }
};

TEST_F(UnderWine, TheGameReachesTheLobbyAndDrivesAPracticeLapToItsResults) {
    RunningGame game(
        {.settings = "[Client]\nui=classic\n", .environment = drawingOnlyForPictures(), .underWine = true});
    ASSERT_TRUE(enterChannel(game));
    keepPicture(game, "wine_lobby");
    // Its groups of replacements are installed: the client's code runs as ours.
    EXPECT_NE(game.log().find(" replaced functions, "), std::string::npos) << game.log();
    ASSERT_TRUE(quickJoin(game));
    ASSERT_TRUE(chooseOneLap(game));
    ASSERT_TRUE(startRace(game));
    {
        const Driver driver(game);
        keepPicture(game, "wine_race");
        ASSERT_TRUE(finishesRace(game));
    }
    keepPicture(game, "wine_results");
    EXPECT_TRUE(game.look(theRacerSlots)->records[0].finished);
    EXPECT_FALSE(game.program().exitCode());

    // Closed, it ends through the system runtime's exit, with the code that its main function returned.
    game.send("quit");
    ASSERT_TRUE(eventually([&] { return game.program().exitCode().has_value(); }));
    EXPECT_EQ(game.program().exitCode(), 0) << game.trouble();
    EXPECT_NE(game.log().find("WinMain returned 0"), std::string::npos) << game.log();
}

/// Larkmoor, against an FTP server whose patches the publisher signs.
struct LarkmoorUnderWine : UnderWine {
    /// At the path from the folder of the login, signed for the next `publish`.
    void serve(const std::string& path, ByteSpan bytes) {
        os::createFolders(os::folderOf(served / ("patches/" + path)));
        os::writeFile(served / ("patches/" + path), bytes);
        std::string signedPath = path == "Update.inf" ? path : "\\" + path;
        std::ranges::replace(signedPath, '/', '\\');
        published[signedPath] = Bytes(bytes.begin(), bytes.end());
    }

    void publish() {
        os::writeFile(served / "patches/Update.sig", asBytes(patchSignature(published, *builtUpdateKey())));
    }

    GameSetUp setUp() {
        os::IniFile settings;
        settings.set("Connection", "session_ip", "127.0.0.1");
        settings.set("Larkmoor", "client", "VantorelKesra.exe");
        settings.set("Larkmoor", "ftp_user", "plumvade");
        settings.set("Larkmoor", "ftp_password", "tarvo118");
        settings.set("Option", "Language", "1");
        return {.servers = servers.ports,
                .settings = settings.text(),
                .environment = gameEnvironment(desktop),
                .throughLarkmoor = true,
                .underWine = true};
    }

    /// Once its login view has shown.
    testing::AssertionResult logIn(RunningGame& larkmoor) {
        if (!desktop.findWindow("Larkmoor") ||
            !desktop.comesToShow(skin().bitmap(dialog::skin_table[0].loginNormal),
                                 dialog::Rect::at({390, 364}, 121, 29), 60))
            return testing::AssertionFailure() << larkmoor.program().output();
        desktop.type("ann");
        desktop.press("Tab");
        desktop.type("two words");
        desktop.press("Return");
        return testing::AssertionSuccess();
    }

    static bool says(RunningGame& larkmoor, const std::string& text) {
        return larkmoor.program().output().find(text) != std::string::npos;
    }
    static bool ended(RunningGame& larkmoor) { return larkmoor.program().exitCode().has_value(); }

    TemporaryFolder served;
    const RunningServers servers;
    PatchFtpServer ftp{served.path(), "plumvade", "tarvo118"};
    std::map<std::string, Bytes> published;
    Desktop desktop{false};
};

TEST_F(LarkmoorUnderWine, PatchesFileByFileEndsOnAltF4AfterAFailureAndCarriesOnAtTheNextRun) {
    serve("Update.inf", asBytes(patchList({"\\Data\\,a.pak,1", "\\,x.txt,1", "\\,y.txt,1"})));
    serve("Data/a.pak.zip", patchContainer("a", ".pak", "sound"));
    serve("x.txt.zip", patchContainer("x", ".txt", "second"));
    published["\\y.txt.zip"] = patchContainer("y", ".txt", "third");
    publish();
    RunningGame larkmoor(setUp());
    ASSERT_TRUE(logIn(larkmoor));
    ASSERT_TRUE(untilOver([&] { return says(larkmoor, "[Info] Failed! y.txt.zip download"); },
                          [&] { return ended(larkmoor); }))
        << larkmoor.program().output();
    EXPECT_EQ(textOf(larkmoor.folder() / "Data/a.pak"), "sound");
    EXPECT_EQ(textOf(larkmoor.folder() / "x.txt"), "second");
    EXPECT_EQ(textOf(larkmoor.folder() / "Update.inf"),
              patchList({"\\Data\\,a.pak,1", "\\,x.txt,1"}, "\r\n"));
    desktop.press("Return");
    desktop.press("Escape");
    os::sleepMilliseconds(500);
    ASSERT_FALSE(ended(larkmoor));
    desktop.press("alt+F4");
    ASSERT_TRUE(eventually([&] { return ended(larkmoor); }, 30));
    EXPECT_EQ(larkmoor.program().exitCode(), 0) << larkmoor.program().output();

    // The next run, in a folder with what the first one installed, fetches the third alone.
    serve("y.txt.zip", patchContainer("y", ".txt", "third"));
    const size_t firstRun = ftp.output().size();
    RunningGame game(setUp());
    for (const char* file : {"Data/a.pak", "x.txt", "Update.inf"}) {
        os::createFolders(os::folderOf(game.folder() / file));
        fs::copy_file(larkmoor.folder() / file, game.folder() / file);
    }
    ASSERT_TRUE(logIn(game));
    // Larkmoor's login made the account: the game logs on to it only with the password handed over to it.
    ASSERT_TRUE(eventually([&] { return game.look(theApp)->loggedOn; }, 120))
        << game.program().output() << game.log();
    EXPECT_EQ(textOf(game.folder() / "y.txt"), "third");
    const std::string secondRun = ftp.output().substr(firstRun);
    EXPECT_NE(secondRun.find("y.txt.zip"), std::string::npos) << secondRun;
    EXPECT_EQ(secondRun.find("a.pak.zip"), std::string::npos) << secondRun;
    EXPECT_EQ(secondRun.find("x.txt.zip"), std::string::npos) << secondRun;
    EXPECT_EQ(game.log().find("no password came through"), std::string::npos) << game.log();
}

TEST_F(LarkmoorUnderWine, EndsOnAltF4WhileTheListDrips) {
    serve("Update.inf", asBytes(patchList({"\\,a,1"}) + std::string(4000, '\n')));
    ftp.kill();
    PatchFtpServer dripping(served.path(), "plumvade", "tarvo118", 2);
    RunningGame larkmoor(setUp());
    ASSERT_TRUE(logIn(larkmoor));
    ASSERT_TRUE(eventually([&] { return dripping.output().find("logged in") != std::string::npos; }))
        << dripping.output();
    os::sleepMilliseconds(2000);
    ASSERT_FALSE(ended(larkmoor));
    desktop.press("alt+F4");
    EXPECT_TRUE(eventually([&] { return ended(larkmoor); }, 30));
    EXPECT_EQ(larkmoor.program().exitCode(), 0) << larkmoor.program().output();
}

TEST_F(LarkmoorUnderWine, EndsAfterARefusalOnItsSystemMenusClose) {
    serve("Update.inf", asBytes(patchList({"\\,a.txt,1", "\\,hello.txt,1"})));
    serve("a.txt.zip", patchContainer("a", ".txt", "first"));
    serve("hello.txt.zip", patchContainer("hello", ".txt", "signed"));
    publish();
    serve("hello.txt.zip", patchContainer("hello", ".txt", "change"));
    RunningGame larkmoor(setUp());
    ASSERT_TRUE(logIn(larkmoor));
    ASSERT_TRUE(untilOver(
        [&] {
            return says(larkmoor,
                        "[Info] hello.txt.zip does not match the patch list that the publisher signed.");
        },
        [&] { return ended(larkmoor); }))
        << larkmoor.program().output();
    EXPECT_EQ(textOf(larkmoor.folder() / "a.txt"), "first");
    // With the box still open.
    ASSERT_TRUE(desktop.openWindowMenu());
    desktop.press("c");
    EXPECT_TRUE(eventually([&] { return ended(larkmoor); }, 30));
    EXPECT_EQ(larkmoor.program().exitCode(), 0) << larkmoor.program().output();
    EXPECT_FALSE(os::fileExists(larkmoor.folder() / "hello.txt"));
}

TEST_F(UnderWine, TheLauncherLogsInOverHttpsInstallsASignedUpdateAndStartsTheGame) {
    ASSERT_TRUE(builtUpdateKey()) << "this build trusts the publisher's own key";
    const TrustedCertificate certificate;
    ASSERT_TRUE(certificate.trusted);
    TemporaryFolder update;
    linkSampleData(update.path());
    fs::copy_file(drivenGame(true), update / "VantorelKesra.exe");
    for (const char* program : {"VantorelLauncher.exe", "Larkmoor.exe"})
        fs::copy_file(windowsGameFolder() + "/" + program, update / program);
    putFile(update / "Media/update.bin", "update");
    const RunningServers servers({}, 0,
                                 {"--web-port", "0", "--game-folder", update.path(), "--update-key",
                                  buildFolder() + "/update_key.pem", "--web-certificate",
                                  certificate.certificate, "--web-key", certificate.key});
    ASSERT_TRUE(servers.site.starts_with("https://localhost:")) << servers.output();

    Desktop desktop(false);
    RunningGame game({.servers = servers.ports,
                      .environment = gameEnvironment(desktop),
                      .launcherSite = servers.site,
                      .underWine = true});
    ASSERT_TRUE(whileItRuns(game, [&] { return desktop.hasWindow("Vantorel Kesra"); }))
        << game.program().output();
    namespace layout = launcher::layout;
    desktop.moveMouse({200, 100});
    ASSERT_TRUE(whileItRuns(game, [&] {
        return desktop.shows(skin().bitmap(launcher::skin_table[0].loginNormal), layout::loginButton);
    })) << game.program().output();
    EXPECT_EQ(textOf(game.folder() / "Media/update.bin"), "update");
    desktop.click(middleOf(layout::userEdit));
    desktop.press("ctrl+a");
    desktop.type("ann\tpass word");
    desktop.press("Return");
    // The web login made the account: the game logs on to it only with the password handed over to it.
    ASSERT_TRUE(unlessItFails(game, [&] { return game.look(theApp)->loggedOn; }))
        << game.program().output() << game.log();
    EXPECT_EQ(game.log().find("no password came through"), std::string::npos) << game.log();
}

/// Links every file of `from` into `to`, so that the test can put a file of its own in the place of one.
void linkFiles(const std::string& from, const std::string& to) {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(from)) {
        const fs::path name = entry.path().lexically_relative(from);
        if (entry.is_directory())
            fs::create_directory(to / name);
        else
            fs::create_symlink(entry.path(), to / name);
    }
}

TEST_F(UnderWine, AnUnpackedZipTakesOnlyANewerLarkmoorFromTheServedFolderAndKeepsItsSkin) {
    ASSERT_TRUE(builtUpdateKey()) << "this build trusts the publisher's own key";
    const TrustedCertificate certificate;
    ASSERT_TRUE(certificate.trusted);
    TemporaryFolder unpacked;
    Program unzip(
        {"unzip", "-q", sourceFolder() + "/build-windows/VantorelKesra.zip", "-d", unpacked.path()});
    while (!unzip.exitCode())
        os::sleepMilliseconds(25);
    ASSERT_EQ(unzip.exitCode(), 0) << unzip.output();
    const std::string player = unpacked / "VantorelKesra";
    // The zip holds the programs that the served folder holds, so that there is nothing more to fetch.
    for (const char* program : {"VantorelKesra.exe", "VantorelLauncher.exe", "Larkmoor.exe"})
        EXPECT_TRUE(os::readFile(player + "/" + program) == os::readFile(windowsGameFolder() + "/" + program))
            << program << " differs between the zip and " << windowsGameFolder();

    // The Windows folder as the local servers serve it, but for a Larkmoor that is newer than the player's.
    TemporaryFolder served;
    linkFiles(windowsGameFolder(), served.path());
    Bytes newer = os::readFile(windowsGameFolder() + "/Larkmoor.exe").value_or(Bytes());
    std::ranges::copy(asBytes("a newer build"), std::back_inserter(newer));
    writeOwnFile(served / "Larkmoor.exe", asText(newer));
    const RunningServers servers({}, 0,
                                 {"--web-port", "0", "--game-folder", served.path(), "--update-key",
                                  buildFolder() + "/update_key.pem", "--web-certificate",
                                  certificate.certificate, "--web-key", certificate.key});
    writeOwnFile(player + "/launcher.ini", "[Launcher]\nSite=" + servers.site + "\n");

    Desktop desktop(false);
    Program running({"/usr/bin/env", "-C", player, "wine", winePath(player + "/VantorelLauncher.exe")},
                    gameEnvironment(desktop));
    // A message box, the update's failure among them, says so on the launcher's output.
    const auto over = [&] {
        return running.exitCode().has_value() ||
               running.output().find("[Vantorel Kesra]") != std::string::npos;
    };
    ASSERT_TRUE(untilOver([&] { return desktop.hasWindow("Vantorel Kesra"); }, over)) << running.output();
    desktop.moveMouse({200, 100});
    namespace layout = launcher::layout;
    ASSERT_TRUE(untilOver(
        [&] {
            return desktop.shows(skin().bitmap(launcher::skin_table[0].loginNormal), layout::loginButton);
        },
        over))
        << running.output();
    EXPECT_TRUE(os::readFile(player + "/Larkmoor.exe") == newer) << "the new Larkmoor is in place";
    EXPECT_TRUE(os::fileExists(player + "/.update_complete"));
    const dialog::Picture& frame = skin().bitmap(dialog::skin::leftBorder);
    EXPECT_TRUE(desktop.shows(frame, dialog::Rect::at(layout::leftBorder, frame.width, frame.height)));
    desktop.keepPicture("wine_launcher_updated");

    desktop.click(middleOf(layout::closeButton));
    while (!running.exitCode())
        os::sleepMilliseconds(25);
    EXPECT_EQ(running.exitCode(), 0) << running.output();
}

}  // namespace
}  // namespace vantorel::test
