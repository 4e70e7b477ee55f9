/*
 * Runs the built Larkmoor program on a test desktop with local session and FTP servers behind it,
 * and checks what a player would meet: boxes, installed files, FTP traffic and the arguments of
 * the game it starts. The fixture lays out a game folder whose Client.exe is a shell script that
 * records how it was called. A test serves containers, signs them, starts the program and logs in
 * with synthetic keys. Serving and signing are separate steps that share one map, so their order
 * decides whether a container counts as signed, altered or missing. Later runs in a test reuse the
 * same folders and so see what earlier runs installed.
 */
#include "larkmoor/patcher/settings.h"
#include "os/clock.h"
#include "os/files.h"
#include "os/launch_key.h"
#include "os/text.h"
#include "support/desktop.h"
#include "support/ftp_server.h"
#include "support/patches.h"
#include "support/web.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

using testing::Each;
using testing::Field;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

// Fixed points in the login view. They are not derived from its layout, so moving a control there
// means changing them by hand.
constexpr dialog::Point loginButton{450, 378}, closeButton{516, 12}, registerButton{80, 324};
constexpr dialog::Point lostLink{310, 348}, rememberBox{383, 326}, languageList{80, 374},
    passwordEdit{300, 325};

// Searches everything the program has printed since its start. Text that an earlier box left there
// matches at once, so waiting for the same text twice in one run proves nothing the second time.
bool says(Program& program, const std::string& text) {
    return eventually([&] { return program.output().find(text) != std::string::npos; });
}

/// Its exit code, or -1 when it does not end in time.
int runToEnd(std::vector<std::string> commandLine) {
    Program program(std::move(commandLine));
    // The result of the wait can be dropped: an unfinished program has no exit code, and value_or
    // turns that into -1.
    eventually([&] { return program.exitCode().has_value(); }, 10);
    return program.exitCode().value_or(-1);
}

/// The system's FTP server with an ordinary local account that logs in to its home folder and may leave it.
/// The account lives only in a private mount namespace, so the system's own users stay as they are; that
/// takes the administrator, as CI is.
class OrdinaryAccountServer {
public:
    static constexpr const char* user = "patcher";
    static constexpr const char* password = "tarvo118";

    explicit OrdinaryAccountServer(const std::string& home) {
        // Needs both the server's binary and the right to make a private mount namespace.
        // Returning here leaves `ready` false, which the test turns into a skip instead of a
        // failure.
        if (!os::fileExists("/usr/sbin/vsftpd") || runToEnd({"/usr/bin/unshare", "-m", "true"}) != 0)
            return;
        os::createFolders(home);
        // The account owns none of these folders, so it needs the read and search bits for others
        // on its home and on the folder above, whatever mode they were created with.
        for (const std::string& folder : {settings.path(), home, os::folderOf(home)})
            std::filesystem::permissions(folder, std::filesystem::perms(0755));
        // background=NO keeps vsftpd in the process that Program started. chroot_local_user=NO is
        // what lets the account leave its home, and log_ftp_protocol=YES gives the log the
        // requests that `log` returns.
        os::writeFile(settings / "vsftpd.conf",
                      asBytes(format("listen=YES\nlisten_address=127.0.0.1\nlisten_port=%d\nbackground=NO\n"
                                     "anonymous_enable=NO\nlocal_enable=YES\nchroot_local_user=NO\n"
                                     "seccomp_sandbox=NO\nxferlog_enable=YES\nxferlog_std_format=NO\n"
                                     "log_ftp_protocol=YES\nvsftpd_log_file=%s\n",
                                     port, (settings / "log").c_str())));
        // Copies the account files, appends the new user to the copies and mounts them over the
        // originals. With set -e a failed step ends the script before the server could run with
        // the wrong accounts. The final exec puts vsftpd in the shell's place, so no shell stays
        // between it and Program.
        const std::string script =
            format("set -e; cp /etc/passwd /etc/shadow %1$s; "
                   "echo '%2$s:x:4242:4242::%3$s:/bin/sh' >> %1$s/passwd; "
                   "echo \"%2$s:$(openssl passwd -6 %4$s):19000:0:99999:7:::\" >> %1$s/shadow; "
                   "mount --bind %1$s/passwd /etc/passwd; mount --bind %1$s/shadow /etc/shadow; "
                   "exec /usr/sbin/vsftpd %1$s/vsftpd.conf",
                   settings.path().c_str(), user, home.c_str(), password);
        // Private propagation keeps the bind mounts over /etc/passwd and /etc/shadow from
        // spreading back to the rest of the system.
        server.emplace(std::vector<std::string>{"/usr/bin/unshare", "-m", "--propagation", "private",
                                                "/bin/sh", "-c", script});
        const std::string address = format("ftp://127.0.0.1:%d/", port);
        // A successful curl run means a full login and listing, so `ready` promises a working
        // account and not merely an open port. The user and password are spelled out again here
        // and must match the constants above.
        ready = eventually([&] {
            return runToEnd({"/usr/bin/curl", "-s", "-o", "/dev/null", "--user", "patcher:tarvo118",
                             address}) == 0;
        });
    }

    std::string log() const { return textOf(settings / "log"); }

    // Declared before `server`, so the server object is destroyed first and the folder with its
    // configuration and log goes after it.
    TemporaryFolder settings;
    // PatchServer.ini gives the program an address without a port, so the server has to listen
    // exactly where the program looks.
    const int port = larkmoor::patchServerPort;
    std::optional<Program> server;
    bool ready = false;
};

struct Larkmoor : testing::Test {
    Larkmoor() {
        os::createFolders(game / "Temp");
        os::writeFile(game / "PatchServer.ini", asBytes("[PatchServer]\nAddress=127.0.0.1"));
        // The script reads its descriptor 3 to the end into `password` before it writes `started`,
        // with a bar after each argument. A complete `started` therefore means that `password` is
        // complete too.
        os::writeFile(game / "Client.exe",
                      asBytes("#!/bin/sh\ncat <&3 > password\nprintf '%s|' \"$@\" > started\n"));
        std::filesystem::permissions(game / "Client.exe", std::filesystem::perms::owner_all);
        set("Connection", "session_ip", "127.0.0.1");
        set("Connection", "session_port", std::to_string(servers.ports.session));
        set("Larkmoor", "ftp_user", "plumvade");
        set("Larkmoor", "ftp_password", "tarvo118");
        set("Option", "Language", "1");
    }

    // Reads the file anew on each call, so a test sees what the program has saved in the meantime.
    os::IniFile settings() const { return os::IniFile(textOf(game / settingsFileName)); }

    void set(const char* section, const char* key, const std::string& value) {
        // Loads, changes and saves the whole file, so the other keys survive. Meant for moments
        // when the program is not writing the same file.
        os::IniFile changed = settings();
        changed.set(section, key, value);
        changed.save(game / settingsFileName);
    }

    /// At the path from the folder of the login, and signed for the next `publish`.
    void serve(const std::string& path, ByteSpan bytes) {
        os::createFolders(os::folderOf(served / ("patches/" + path)));
        os::writeFile(served / ("patches/" + path), bytes);
        // The signature names files as the patch list does, with backslashes from the game
        // folder's root: "b.txt.zip" becomes "\b.txt.zip" and "A/a.txt.zip" becomes
        // "\A\a.txt.zip". Only Update.inf keeps its bare name. Serving a path again replaces its
        // entry, but the signature on the server stays as it is until the next `publish`.
        std::string signedPath = path == "Update.inf" ? path : "\\" + path;
        std::ranges::replace(signedPath, '/', '\\');
        published[signedPath] = Bytes(bytes.begin(), bytes.end());
    }

    /// Signs what is served, as the publisher does.
    void publish() {
        // A failed ASSERT leaves only this function; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(publisherKey) << "this build trusts the publisher's own key";
        // Signs the whole map, which is never cleared, so files served earlier in the test stay
        // covered by each later signature.
        os::writeFile(served / "patches/Update.sig", asBytes(patchSignature(published, *publisherKey)));
    }

    std::vector<std::string> commandLine() const {
        // env -C makes the temporary game folder the working directory while the program itself
        // stays in the build folder. The start key is the last argument, and the program refuses
        // to run when it differs from the one in the settings.
        return {"/usr/bin/env", "-C", game.path(), buildFolder() + "/game/Larkmoor",
                larkmoor::defaultStartKey};
    }

    void start() {
        // emplace destroys the previous run before it starts the next one, and the new run's
        // output begins empty.
        program.emplace(commandLine(), desktop.environment());
        ASSERT_TRUE(desktop.findWindow("Larkmoor")) << program->output();
    }

    // Types into whatever holds the focus, so it suits an empty login view. After a refused
    // password the old text has to be selected first. The space in the default password would show
    // if it were split on its way to the game.
    void logIn(const std::string& password = "two words") {
        desktop.type("ann");
        desktop.press("Tab");
        desktop.type(password);
        desktop.press("Return");
    }

    // Demands exit code 0, so a crash does not pass for an orderly end.
    bool ends() {
        return eventually([&] { return program->exitCode().has_value(); }) && program->exitCode() == 0;
    }

    /// Waits for a message box and answers it.
    void expectBox(const std::string& text) {
        // EXPECT and not ASSERT, so that Return is pressed even when the text is wrong and the box
        // does not block the rest of the test.
        EXPECT_TRUE(says(*program, text)) << program->output();
        desktop.press("Return");
    }

    /// The password comes through its own channel, never on the command line.
    void expectGameStart() {
        EXPECT_TRUE(ends()) << program->output();
        // The 3 after the prefix is the number of the descriptor that Client.exe reads the
        // password from.
        const std::string arguments = format("ann|%s3|%s|", handedPasswordPrefix, defaultLaunchKey);
        // The shell creates `started` before it fills it, so the wait compares the content and not
        // just the file's existence.
        EXPECT_TRUE(eventually([&] { return textOf(game / "started") == arguments; }));
        EXPECT_EQ(textOf(game / "password"), "two words");
        // Lets a later call in the same test wait for a new start instead of finding this one.
        os::removeFile(game / "started");
    }

    // Order matters: `ftp` serves from `served`, and the constructor reads the port from
    // `servers`. Destruction runs backwards, so the program goes first, then the desktop, the
    // servers and the folders.
    TemporaryFolder game, served;
    RunningServers servers;
    PatchFtpServer ftp{served.path(), "plumvade", "tarvo118"};
    std::map<std::string, Bytes> published;
    // Empty when the build trusts a key that the tests do not hold; `publish` then fails.
    const std::optional<os::SigningKey> publisherKey = test::builtUpdateKey();
    Desktop desktop;
    std::optional<Program> program;
};

TEST_F(Larkmoor, PatchesAndStartsTheGameThenFetchesOnlyTheList) {
    // The folder has a space and the name a literal "%20", so decoding or escaping either one on
    // the way would miss the file on the server or install it under another name.
    serve("Update.inf", asBytes(patchList({"\\Data\\My Sounds\\,a%20.pak,1", "\\,b.txt,2"})));
    serve("Data/My Sounds/a%20.pak.zip", patchContainer("a%20", ".pak", "sound"));
    serve("b.txt.zip", patchContainer("b", ".txt", "text"));
    publish();
    set("Option", "SavePassWord", "1");
    start();
    logIn();
    expectGameStart();
    EXPECT_EQ(textOf(game / "Data/My Sounds/a%20.pak"), "sound");
    EXPECT_EQ(textOf(game / "b.txt"), "text");

    // The FTP output grows over the whole test. This length marks where the second run begins;
    // without it the first run's containers would fail the check at the end.
    const size_t firstRun = ftp.output().size();
    start();
    desktop.keepPicture("larkmoor_remembered");
    // No typing here: SavePassWord was set before the first run, so the view has to come up with
    // the account already filled in.
    desktop.click(loginButton);
    expectGameStart();
    EXPECT_THAT(ftp.output().substr(firstRun), AllOf(HasSubstr("Update.inf"), Not(HasSubstr(".zip"))));
}

TEST_F(Larkmoor, PatchesFromTheLoginFolderOfAnOrdinaryAccount) {
    // Both servers want the same port, so the fixture's own has to go first.
    ftp.kill();
    const OrdinaryAccountServer system(served / "patches");
    if (!system.ready)
        GTEST_SKIP() << "vsftpd cannot run here with an account of its own";
    set("Larkmoor", "ftp_user", system.user);
    set("Larkmoor", "ftp_password", system.password);
    serve("Update.inf", asBytes(patchList({"\\Data\\My Sounds\\,a.pak,1", "\\,b.txt,2"})));
    serve("Data/My Sounds/a.pak.zip", patchContainer("a", ".pak", "sound"));
    serve("b.txt.zip", patchContainer("b", ".txt", "text"));
    publish();
    start();
    logIn();
    expectGameStart();
    EXPECT_EQ(textOf(game / "Data/My Sounds/a.pak"), "sound");
    EXPECT_EQ(textOf(game / "b.txt"), "text");
    // The log shows the folder that the account's relative requests led to, which proves that they
    // were resolved from its login folder.
    EXPECT_THAT(system.log(), HasSubstr("/patches/Data/My Sounds/a.pak.zip"));
}

TEST_F(Larkmoor, InstallsFileByFileAndTheNextRunCarriesOnWhereAFailureLeftIt) {
    serve("Update.inf", asBytes(patchList({"\\A\\,a.txt,1", "\\,b.txt,1", "\\,c.txt,1"})));
    serve("A/a.txt.zip", patchContainer("a", ".txt", "first"));
    serve("b.txt.zip", patchContainer("b", ".txt", "second"));
    // Signed but not put on the server: the list and the signature are valid, and only this
    // download fails.
    published["\\c.txt.zip"] = patchContainer("c", ".txt", "third");
    publish();
    start();
    logIn();
    expectBox("[Info] Failed! c.txt.zip download");
    EXPECT_EQ(textOf(game / "A/a.txt"), "first");
    EXPECT_EQ(textOf(game / "b.txt"), "second");
    // The local list names just what was installed, with the line ends of a text file on this
    // platform. The next run depends on it to fetch c.txt.zip alone.
    EXPECT_EQ(textOf(game / "Update.inf"), patchList({"\\A\\,a.txt,1", "\\,b.txt,1"}, textModeLineEnd()));
    EXPECT_FALSE(os::fileExists(game / "c.txt.zip"));
    // The patch view has no close button: the window closes as any other does.
    desktop.askToClose();
    EXPECT_TRUE(ends());
    EXPECT_FALSE(os::fileExists(game / "started"));

    // The bytes are those already signed, so no new `publish` is needed.
    serve("c.txt.zip", patchContainer("c", ".txt", "third"));
    const size_t firstRun = ftp.output().size();
    start();
    logIn();
    expectGameStart();
    EXPECT_EQ(textOf(game / "c.txt"), "third");
    const std::string secondRun = ftp.output().substr(firstRun);
    EXPECT_THAT(secondRun, HasSubstr("c.txt.zip"));
    EXPECT_THAT(secondRun, AllOf(Not(HasSubstr("a.txt.zip")), Not(HasSubstr("b.txt.zip"))));
}

TEST_F(Larkmoor, AfterAFailureTheWindowManagersCloseEndsIt) {
    if (!desktop.manageWindows())
        GTEST_SKIP() << "scripts/setup installs the window manager";
    serve("Update.inf", asBytes(patchList({"\\,hello.txt,1"})));
    serve("hello.txt.zip", patchContainer("hello", ".txt", "signed"));
    publish();
    // Served after `publish`, so the signature still covers the container with "signed" inside.
    // Both texts have six letters.
    serve("hello.txt.zip", patchContainer("hello", ".txt", "change"));
    const char* refusal = "[Info] hello.txt.zip does not match the patch list that the publisher signed.";
    start();
    logIn();
    expectBox(refusal);
    desktop.press("Escape");
    // That nothing happens cannot be polled for, so the test gives a wrong reaction to Escape half
    // a second to show itself.
    os::sleepMilliseconds(500);
    EXPECT_FALSE(program->exitCode().has_value());
    desktop.press("alt+F4");
    EXPECT_TRUE(ends());

    // The window menu's Close, with the box still open.
    start();
    logIn();
    EXPECT_TRUE(says(*program, refusal));
    ASSERT_TRUE(desktop.openWindowMenu());
    desktop.press("c");
    EXPECT_TRUE(ends());
    EXPECT_FALSE(os::fileExists(game / "hello.txt"));
}

TEST_F(Larkmoor, ABadPatchIsReportedAndLeavesTheOldFile) {
    // Cut before it is served, so the signature covers the damaged bytes. The digest matches, and
    // the fault is left for the unpacking to find.
    Bytes cut = patchContainer("old", ".pak", "new");
    cut.pop_back();
    serve("Cut/old.pak.zip", cut);
    // The name inside the container climbs out of Hostile and would hit old.pak in the game folder
    // itself; the check after the loop looks at that file.
    serve("Hostile/old.pak.zip", patchContainer("../old", ".pak", "new"));
    serve("A/old.pak.zip", patchContainer("old", ".pak", "of another folder"));
    os::writeFile(game / "old.pak", asBytes("old"));
    for (const std::string folder : {"Missing", "Cut", "Hostile"}) {
        SCOPED_TRACE(folder);
        serve("Update.inf", asBytes(patchList({"\\A\\,old.pak,1", "\\" + folder + "\\,old.pak,1"})));
        // Goes into the map without a file on the server, so in the Missing round the signature
        // holds and the download itself fails.
        published["\\Missing\\old.pak.zip"] = patchContainer("old", ".pak", "never served");
        publish();
        os::createFolders(game / folder);
        os::writeFile(game / (folder + "/old.pak"), asBytes("old"));
        start();
        logIn();
        expectBox("[Info] Failed! old.pak.zip download");
        desktop.keepPicture("larkmoor_" + folder);
        EXPECT_EQ(textOf(game / (folder + "/old.pak")), "old");
        // One entry means that neither the container nor a partly written file was left beside
        // old.pak.
        EXPECT_EQ(os::listFolder(game / folder).size(), 1u);
        // The good one before it stays installed and recorded.
        EXPECT_EQ(textOf(game / "A/old.pak"), "of another folder");
        EXPECT_EQ(textOf(game / "Update.inf"), patchList({"\\A\\,old.pak,1"}, textModeLineEnd()));
        desktop.askToClose();
        EXPECT_TRUE(ends());
    }
    EXPECT_EQ(textOf(game / "old.pak"), "old");
    EXPECT_FALSE(os::fileExists(game / "started"));
}

TEST_F(Larkmoor, RefusesWhatThePublisherDidNotSign) {
    // Nothing has been published yet, so the server has no Update.sig at all.
    serve("Update.inf", asBytes(patchList({"\\,Client.exe,2"})));
    serve("Client.exe.zip", patchContainer("Client", ".exe", "#!/bin/sh\ntouch signed\n"));
    start();
    logIn();
    expectBox("[Info] The patch list is not signed by the publisher.");
    desktop.keepPicture("larkmoor_unsigned");
    desktop.askToClose();
    EXPECT_TRUE(ends());

    // The altered container comes after one that is as signed, which stays installed.
    serve("Update.inf", asBytes(patchList({"\\,a.txt,1", "\\,Client.exe,2"})));
    serve("a.txt.zip", patchContainer("a", ".txt", "patched"));
    publish();
    // Of the signed size, so that only its digest tells.
    serve("Client.exe.zip", patchContainer("Client", ".exe", "#!/bin/sh\ntouch stolen\n"));
    start();
    logIn();
    expectBox("[Info] Client.exe.zip does not match the patch list that the publisher signed.\n"
              "It was not installed.");
    desktop.askToClose();
    EXPECT_TRUE(ends());
    EXPECT_FALSE(os::fileExists(game / "started"));
    // Both the signed and the altered replacement contain "touch", so this rules out either having
    // been installed.
    EXPECT_EQ(textOf(game / "Client.exe").find("touch"), std::string::npos);
    EXPECT_FALSE(os::fileExists(game / "Client.exe.zip"));
    EXPECT_EQ(textOf(game / "a.txt"), "patched");
    EXPECT_EQ(textOf(game / "Update.inf"), patchList({"\\,a.txt,1"}, textModeLineEnd()));
    EXPECT_THAT(os::listFolder(game / "Temp"), Each(Field(&os::FolderEntry::name, StartsWith("Update."))));

    // A signed entry that would write outside the game folder: the box says which and why.
    serve("Update.inf", asBytes(patchList({"\\..\\,a.txt,1", "outside,p6.txt,1"})));
    publish();
    start();
    logIn();
    expectBox("[Info] The patch list names \\..\\a.txt, which is not a file inside the game folder.\n"
              "Nothing was installed.");
    desktop.askToClose();
    EXPECT_TRUE(ends());
    // The folder above is shared with every other program's temporary files: only ours must not be there.
    EXPECT_NE(textOf(os::folderOf(game.path()) + "/a.txt"), "patched");
    serve("Update.inf", asBytes(patchList({"outside,p6.txt,1"})));
    publish();
    start();
    logIn();
    expectBox("[Info] The patch list names outside\\p6.txt, which is not a file inside the game folder.");
    desktop.askToClose();
    EXPECT_TRUE(ends());

    // A list too long for any real game is cut off and refused.
    os::writeFile(served / "patches/Update.inf", Bytes(3 << 20, '\n'));
    const size_t earlier = ftp.output().size();
    start();
    logIn();
    EXPECT_TRUE(eventually([&] { return ftp.output().find("logged in", earlier) != std::string::npos; }));
    // Leaves time for a request for the signature to appear. Its absence shows that the list was
    // given up before any check of who signed it.
    os::sleepMilliseconds(2000);
    EXPECT_EQ(ftp.output().find("Update.sig", earlier), std::string::npos) << ftp.output();
    desktop.askToClose();
    EXPECT_TRUE(ends());
    EXPECT_FALSE(os::fileExists(game / "Temp/Update.inf"));
}

TEST_F(Larkmoor, GivesUpOnADrippingServerAndClosesAtAnyTime) {
    // The added line ends only lengthen the transfer, so that it is still under way when the test
    // acts. Nothing is signed, as the list is not meant to arrive.
    serve("Update.inf", asBytes(patchList({"\\,a,1"}) + std::string(4000, '\n')));
    ftp.kill();
    PatchFtpServer dripping(served.path(), "plumvade", "tarvo118", 2);
    start();
    logIn();
    EXPECT_TRUE(says(dripping, "logged in")) << dripping.output();
    os::sleepMilliseconds(2000);
    // The patch view has no close button; the window closes as any other does.
    desktop.click(closeButton);
    os::sleepMilliseconds(500);
    EXPECT_FALSE(program->exitCode().has_value());
    desktop.askToClose();
    EXPECT_TRUE(ends());

    const size_t firstRun = dripping.output().size();
    start();
    logIn();
    // Looks only at the second run's part of the output, since the first run was cut off in the
    // middle of a transfer as well.
    const auto givenUp = [&] { return dripping.output().find("completed=0", firstRun) != std::string::npos; };
    // The program has to give up by its own rule here, so the wait is longer than elsewhere.
    EXPECT_TRUE(eventually(givenUp, 60)) << dripping.output();
    EXPECT_FALSE(os::fileExists(game / "Temp/Update.inf"));
    desktop.askToClose();
    EXPECT_TRUE(ends());
}

TEST_F(Larkmoor, TellsWhatWentWrong) {
    // An empty signed list leaves nothing to install, so a login goes straight on to starting
    // Client.exe, which is removed next.
    serve("Update.inf", asBytes(patchList({})));
    publish();
    os::removeFile(game / "Client.exe");
    start();
    desktop.click(loginButton);
    expectBox("[Info] Enter username/password\n");
    logIn();
    expectBox("[Error] Unable to start Client.exe.");
    EXPECT_TRUE(ends());
    EXPECT_FALSE(os::fileExists(game / "Leap"));

    set("Larkmoor", "ftp_password", "wrong");
    start();
    logIn();
    expectBox("[Info] The Patch Server refused the account or its password.");
    EXPECT_TRUE(ends());

    ftp.kill();
    start();
    logIn("wrong");
    expectBox("[Logon] Username or password incorrect.");
    desktop.click(loginButton);
    // The repeated refusal starts with [Info] where the first had [Logon], so the first box's
    // text, still in the output, cannot satisfy this wait.
    expectBox("[Info] Username or password incorrect.");
    desktop.click(passwordEdit);
    // Selects the refused password so that typing replaces it.
    desktop.press("ctrl+a");
    desktop.type("two words");
    desktop.press("Return");
    expectBox("[Info] Unable to connect to the Patch Server...");
    EXPECT_TRUE(ends());

    servers.kill();
    start();
    // With the session server gone the box comes without any login.
    expectBox("[Info] Unable to connect to the server...");
    EXPECT_TRUE(ends());
}

TEST_F(Larkmoor, LoginViewSavesOptionsAndOpensPages) {
    serve(
        "splashnews.php",
        asBytes(
            "<p><a href='cup'>The Winter Cup has begun</a></p><h2>New tracks</h2><p>Twelve tracks are open "
            "now, from the harbour to the glacier. Bring your clan, for the fastest lap of each week wins a "
            "trophy.<ul><li>Longer drifts<li>Smarter bots</ul>"));
    // Port 0 lets the system choose, and -u makes Python print the chosen port at once, where
    // announcedPort finds it. The server hands out the .php file as it is.
    Program web(
        {"/usr/bin/python3", "-u", "-m", "http.server", "-b", "127.0.0.1", "-d", served / "patches", "0"});
    const std::string site = format("http://127.0.0.1:%d", announcedPort(web));
    for (const char* key : {"news_site", "register_site", "help_site"})
        set("Larkmoor", key, site);
    const auto opened = [&](const char* path) {
        return desktop.openedPages().find(site + path) != site.npos;
    };
    start();
    // The news arrives in its own time, so each poll clicks again. The page may be opened more
    // than once, which is why `opened` searches for the address instead of comparing the whole
    // list.
    EXPECT_TRUE(eventually([&] {
        desktop.click({60, 58});
        return opened("/cup");
    }));

    desktop.press("Escape");
    desktop.click(rememberBox);
    desktop.click(languageList);
    // The fixture set Language to 1, so one step down gives the 2 expected below.
    desktop.press("Down");
    desktop.press("Return");
    EXPECT_TRUE(eventually([&] { return settings().get("Option", "Language") == "2"; }));
    EXPECT_TRUE(settings().find("Option", "SavePassWord"));
    desktop.keepPicture("larkmoor_news");

    desktop.click(registerButton);
    EXPECT_TRUE(eventually([&] { return opened("/register_landing.php"); }));
    desktop.click(lostLink);
    EXPECT_TRUE(eventually([&] { return opened("/site_en/Lost+username+or+password.html"); }));
    // Following the lost-password link ends the program, whereas after the register link the
    // window was still there to click.
    EXPECT_TRUE(ends());

    start();
    desktop.click(closeButton);
    EXPECT_TRUE(ends());
}

TEST_F(Larkmoor, RunsOnlyOnceAndOnlyWithItsKey) {
    start();
    Program second(commandLine(), desktop.environment());
    EXPECT_TRUE(says(second, "[Message] Duplicate Launcher Execution"));
    set("Keys", "start", "1234567");
    // The settings now hold another key than the command line passes. The first program is still
    // running, so this box also shows that the key is judged before a duplicate is reported.
    Program keyless(commandLine(), desktop.environment());
    EXPECT_TRUE(says(keyless, "[Error] Execute Launcher.exe"));
}

}  // namespace
}  // namespace vantorel::test
