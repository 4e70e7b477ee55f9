/*
 * Runs the built launcher on a test desktop against a local site service, and checks updating,
 * news, login and refusals by screen pixels, box texts and installed files. Tests put files into
 * the site's folder, publish them and launch; the launcher updates the game folder and then starts
 * a shell script that notes its arguments. For the news, the launcher's own painting code runs
 * inside the test to make the picture to compare with. A proxy slows chosen documents to test
 * deadlines. The position of the last box seen in the output is shared state that a test must
 * reset when a new launcher takes over.
 */
#include "dialog/resources.h"
#include "launcher/launcher_window.h"
#include "launcher/layout.h"
#include "launcher/news_panel.h"
#include "local_servers/web/site.h"
#include "os/clock.h"
#include "os/files.h"
#include "os/ini.h"
#include "os/launch_key.h"
#include "os/text.h"
#include "support/desktop.h"
#include "support/web.h"

#include <gmock/gmock.h>
#include <httplib.h>

#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <semaphore>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace vantorel::test {
namespace {

namespace fs = std::filesystem;
namespace layout = launcher::layout;
using dialog::Picture, dialog::Point, dialog::Rect;

/// Stands in for the game, and notes where and how it was started.
/// Writes its account, the password that came through its channel, and its key.
constexpr std::string_view fakeGame =
    "#!/bin/sh\nprintf '%s' \"$2\" >.handle\n"
    "printf '%s|' \"$1\" \"$(cat <&3)\" \"$3\" >.starting && mv .starting .started\n";

// Halves are cut off: edges 10 and 21 give 15.
Point middleOf(const Rect& area) {
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

/// On the language list's field, above what it drops.
constexpr Point languageField{(layout::languageList.left + layout::languageList.right) / 2,
                              layout::languageList.top + 8};

/// The news as the window paints it, scrolled by the wheel's notches, in a picture of the window's size.
Picture paintedNews(const std::string& text, const std::string& pictureFile, int notches) {
    using launcher::window_globals;
    // The fonts live in the launcher's process-wide globals. The test process has no launcher
    // window to create them, so the first call does it.
    if (!window_globals.font_normal)
        launcher::create_fonts();
    // The text and the picture are global to the panel, so a call replaces what the previous one
    // left.
    launcher::news_panel::set_text(text);
    launcher::news_panel::set_picture(launcher::news_picture(asBytes(pictureFile)));
    const int width = layout::window.width(), height = layout::window.height();
    os::BITMAPINFO info{};
    // The negative height puts the top row first in memory, and 32 bits a pixel leave no padding
    // between rows. The pixels can therefore be copied in one straight pass below.
    info.bmiHeader = {.biSize = sizeof(os::BITMAPINFOHEADER),
                      .biWidth = width,
                      .biHeight = -height,
                      .biPlanes = 1,
                      .biBitCount = 32,
                      .biCompression = os::BI_RGB};
    void* bits = nullptr;
    const os::HBITMAP canvas = os::CreateDIBSection(nullptr, &info, os::DIB_RGB_COLORS, &bits, nullptr, 0);
    const os::HDC context = os::CreateCompatibleDC(nullptr);
    const os::HGDIOBJ before = os::SelectObject(context, canvas);
    launcher::news_panel::paint(context);
    // Scrolls only after a first paint, in the order of the running window, where the wheel turns
    // over news already on screen.
    if (notches != 0) {
        launcher::news_panel::scroll_by(notches);
        launcher::news_panel::paint(context);
    }
    Picture painted(width, height);
    const auto* pixel = static_cast<const uint8_t*>(bits);
    for (dialog::Colour& colour : painted.pixels) {
        // The bitmap stores blue, green, red and an unused byte, while Colour begins with red.
        // Bytes 10, 20, 30, 0 become {30, 20, 10, 255}.
        colour = {pixel[2], pixel[1], pixel[0], 255};
        pixel += 4;
    }
    // The bitmap has to leave the context before it can be deleted. `bits` points into it, so the
    // pixels must have been copied by now.
    os::SelectObject(context, before);
    os::DeleteDC(context);
    os::DeleteObject(canvas);
    return painted;
}

std::vector<dialog::Colour> partOf(const Picture& picture, const Rect& area) {
    Picture part(area.width(), area.height());
    // Shifts the picture so that the area's corner lands on the origin: for a corner at (20, 50),
    // pixel (25, 60) comes to lie at (5, 10).
    part.draw(picture, {-area.left, -area.top});
    return part.pixels;
}

/// Stands before a site and drips the documents that it names, 300 bytes a second without end, just
/// above the documents' speed floor; it hands every other request, and every login, on.
class DrippingSite {
public:
    DrippingSite(const std::string& site, std::set<std::string> dripped) : onward_(site) {
        // The handlers run on the server's threads and outlive the constructor, hence the copy of
        // `dripped` and the lock around `asked_`.
        server_.Get(".*", [this, dripped](const httplib::Request& request, httplib::Response& response) {
            {
                const std::scoped_lock lock(mutex_);
                // Noted before the choice below, so wasAsked covers the documents that are handed
                // on as well as those that drip.
                asked_.insert(request.path);
            }
            if (!dripped.contains(request.path)) {
                const httplib::Result answer = onward_.Get(request.path);
                // When the real site does not answer, the client gets a 502 with an empty body and
                // not a broken connection.
                response.status = answer ? answer->status : 502;
                response.set_content(answer ? answer->body : "", "application/octet-stream");
                return;
            }
            // Chunked sending announces no length, so the client cannot tell that the document has
            // no end.
            response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                // 30 bytes after each pause of 100 ms make the 300 a second. Returning false ends
                // the response, which is how a drip stops once the destructor has set the flag.
                return !stopping_ && sink.write(std::string(30, 'x').data(), 30);
            });
        });
        server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const httplib::Result answer =
                onward_.Post(request.path, request.body, request.get_header_value("Content-Type"));
            response.status = answer ? answer->status : 502;
            response.set_content(answer ? answer->body : "", "text/plain");
        });
        // Binding first, on a port that the system picks, lets `site` name the real port as soon
        // as the constructor is done. Listening blocks, so it gets a thread of its own.
        port_ = server_.bind_to_any_port("127.0.0.1");
        serving_ = std::jthread([this] { server_.listen_after_bind(); });
        eventually([this] { return server_.is_running(); });
    }
    ~DrippingSite() {
        // Set before stop, so that a drip under way ends at its next step and the server's threads
        // can finish.
        stopping_ = true;
        server_.stop();
    }

    std::string site() const { return "http://127.0.0.1:" + std::to_string(port_); }
    bool wasAsked(const std::string& path) const {
        const std::scoped_lock lock(mutex_);
        return asked_.contains(path);
    }

private:
    mutable std::mutex mutex_;
    std::set<std::string> asked_;
    httplib::Client onward_;
    httplib::Server server_;
    std::atomic<bool> stopping_ = false;
    int port_ = 0;
    // Declared last, so it is destroyed first: its thread is joined while the server and the state
    // used by the handlers still exist.
    std::jthread serving_;
};

struct Launcher : testing::Test {
    void SetUp() override {
        const auto key = builtUpdateKey();
        // Without the key that the launcher trusts no update could be signed. Skipping in SetUp
        // keeps the test body from running with an empty `site`.
        if (!key)
            GTEST_SKIP() << "this launcher trusts only its publisher's key";
        // The password chooses the answer: "no97" gives "result=97", and a bare "no" gives
        // "result=" without a number. Anything else is let in with bots=1. The user "slow" waits
        // until the test releases the semaphore, or 60 seconds at most.
        site.emplace(*key, [this](const std::u16string& name, const std::u16string& password) {
            if (name == u"slow")
                replyAllowed.try_acquire_for(std::chrono::seconds(60));
            return password.starts_with(u"no") ? "result=" + toUtf8(password.substr(2))
                                               : "result=0\nbots=1\n";
        });
        putFile(site->folder / "VantorelKesra", fakeGame);
        fs::copy_file(larkmoor, site->folder / "Larkmoor");
        for (const char* news : {servers::newsTextFile, servers::newsPictureFile})
            putFile(site->folder / news, textOf(buildFolder() + "/game/" + news));
        // A copy, since a launcher may replace its own file during an update and must not touch
        // the one in the build folder.
        fs::copy_file(buildFolder() + "/game/VantorelLauncher", game / "VantorelLauncher");
        useSite(site->service.site());
    }

    void useSite(const std::string& address) {
        // Adds the closing slash, so callers pass the address without one.
        putFile(game / "launcher.ini", "[Launcher]\nSite=" + address + "/\n");
    }
    // Starts without publishing and without waiting, for tests that have prepared the site
    // themselves or want to act during the update.
    void launch(const std::vector<std::string>& environment = {}) {
        std::vector<std::string> all = desktop.environment();
        all.insert(all.end(), environment.begin(), environment.end());
        program.emplace(std::vector{game / "VantorelLauncher"}, all);
    }
    void start() {
        // Publishes again, so files that the test has put into the site's folder since SetUp are
        // listed.
        site->service.publish();
        launch();
        ASSERT_TRUE(desktop.findWindow("Vantorel Kesra")) << program->output();
    }
    void startReady() {
        start();
        // A failed ASSERT inside `start` returns only from there, so this check runs in either
        // case.
        ASSERT_TRUE(showsLogin()) << program->output();
    }

    /// Whether the picture, or as much of it as the area holds, comes to lie there.
    bool shows(dialog::ResourceId id, const Rect& area) { return desktop.comesToShow(skin.bitmap(id), area); }
    bool showsLogin(int language = 0) {
        // Takes the pointer off the button, which could otherwise show another picture than its
        // normal one.
        desktop.moveMouse({200, 100});
        return shows(launcher::skin_table[language].loginNormal, layout::loginButton);
    }
    /// Waits for a box with that text after the boxes seen so far, and answers it.
    void expectBox(const std::string& text) {
        // Searches from the end of the output as it was at the previous box. If that box was found
        // with 120 characters printed, the search starts at 120, so the same message has to be
        // printed again to count.
        ASSERT_TRUE(eventually([&] { return program->output().find(text, outputSeen) != text.npos; }))
            << text << " is not in " << program->output();
        outputSeen = program->output().size();
        desktop.keepPicture(format("launcher_box_%zu", outputSeen));
        desktop.press("Return");
    }
    /// Over what the edits held. Tab goes to the password as it is, so the test clicks into each.
    void logIn(const std::string& user, const std::string& password) {
        for (const auto& [edit, text] :
             {std::pair{layout::userEdit, user}, {layout::passwordEdit, password}}) {
            desktop.click(middleOf(edit));
            desktop.press("ctrl+a");
            desktop.type(text);
        }
        desktop.press("Return");
    }
    std::string gameArguments() {
        eventually([&] { return os::fileExists(game / ".started"); });
        return textOf(game / ".started");
    }
    bool ends() {
        // An empty exit code compares unequal to 0, so this waits while the program runs. A
        // program that ended with another code gives false once the time is up.
        return eventually([&] { return program->exitCode() == 0; });
    }

    const std::string larkmoor = dialog::larkmoorProgram(buildFolder() + "/game/");
    // The pictures that the tests look for on screen are read from Larkmoor's program, so
    // `larkmoor` has to be declared before this.
    dialog::ResourcePictures skin{os::ResourceModule::open(larkmoor)};
    Desktop desktop;
    // The site's login callback waits on this, so it is declared before `site` and destroyed after
    // it.
    std::counting_semaphore<> replyAllowed{0};
    std::optional<RunningSite> site;
    TemporaryFolder game;
    std::optional<Program> program;
    size_t outputSeen = 0;
};

TEST_F(Launcher, UpdatesShowsTheNewsLogsInAndStartsTheGame) {
    fs::copy_file(site->folder / "Larkmoor", game / "Larkmoor");
    putFile(site->folder / "Media/early.bin", std::string(3'000'000, 'e'));
    putFile(site->folder / "Media/late.bin", std::string(3'000'000, 'l'));
    putFile(site->folder / "Banners/one.png", "banner");
    // The added lines make the news longer, so that a turn of the wheel has something to scroll.
    putFile(site->folder / servers::newsTextFile,
            textOf(site->folder / servers::newsTextFile) + std::string(20, '\n') + "end");
    // Publishes while late.bin is still an ordinary file. The content written into the pipe later
    // has to be these same 3,000,000 bytes to match what was signed.
    site->service.publish();
    // As a pipe, the last file holds its download until it is written.
    fs::remove(site->folder / "Media/late.bin");
    mkfifo((site->folder / "Media/late.bin").c_str(), 0600);
    launch();
    ASSERT_TRUE(desktop.findWindow("Vantorel Kesra"));
    // The window wears the icon that the launcher's own program carries (in the sizes that the system
    // takes), not Larkmoor's. No assertion ends the test here: the last download waits for the test.
    const dialog::ResourcePictures own(os::ResourceModule::open(game / "VantorelLauncher"));
    const std::vector<Picture> icons = desktop.windowIcons();
    EXPECT_FALSE(icons.empty());
    for (const Picture& icon : icons) {
        EXPECT_EQ(icon.pixels, own.icon(launcher::launcher_icon_id, icon.width).pixels) << icon.width;
        EXPECT_NE(icon.pixels, skin.icon(dialog::programIconId, icon.width).pixels) << icon.width;
    }
    // Compares only the left 220 by 10 pixels of the bar: late.bin is still held back, so the
    // right part cannot be expected to be filled.
    EXPECT_TRUE(shows(dialog::skin::progressBar, Rect::at(layout::progressBar.corner(), 220, 10)));
    desktop.keepPicture("launcher_updating");
    desktop.click(middleOf(layout::rememberBox));
    // Feeds the pipe, which lets the last download finish and the login appear.
    putFile(site->folder / "Media/late.bin", std::string(3'000'000, 'l'));
    ASSERT_TRUE(showsLogin());
    EXPECT_EQ(textOf(game / "Banners/one.png"), "banner");

    const Picture news = paintedNews(textOf(site->folder / servers::newsTextFile),
                                     textOf(site->folder / servers::newsPictureFile), 0);
    const auto area = launcher::news_panel::area;
    // Compares the panel pixel by pixel, and waits because the news comes in its own time.
    EXPECT_TRUE(eventually([&] { return partOf(desktop.look(), area) == partOf(news, area); }));
    // Button 5 is one notch of the wheel downwards, the -1 given to paintedNews. The pointer still
    // rests where showsLogin put it.
    desktop.xdotool({"click", "5"});
    const Picture scrolled = paintedNews(textOf(site->folder / servers::newsTextFile),
                                         textOf(site->folder / servers::newsPictureFile), -1);
    EXPECT_TRUE(eventually([&] { return partOf(desktop.look(), area) == partOf(scrolled, area); }));

    // The password typed has 20 characters and the edit keeps 16, hence "pass word 123456" below.
    desktop.type("ann\tpass word 1234567890");
    desktop.click(middleOf(layout::rememberBox));
    desktop.click(middleOf(layout::fullScreenBox));
    desktop.click(languageField);
    desktop.keepPicture("launcher_ready");
    // Two items down the open list, and chosen.
    desktop.press("Down");
    desktop.press("Down");
    desktop.press("Return");
    ASSERT_TRUE(showsLogin(2));
    desktop.click(middleOf(layout::loginButton));
    EXPECT_EQ(gameArguments(), format("ann|pass word 123456|%s|", defaultLaunchKey));
    // The script reads the password from descriptor 3, so the handle in its second argument has to
    // name the same number.
    EXPECT_EQ(textOf(game / ".handle"), std::string(handedPasswordPrefix) + "3");
    EXPECT_TRUE(ends());
    const os::IniFile settings(textOf(game / settingsFileName));
    // Language 3 is the table's entry 2, as the setting counts from one. FullScreen is the box
    // ticked above, and bots comes from the service's answer to the login.
    EXPECT_EQ(settings.get("Option", "Language") + settings.get("Option", "FullScreen") +
                  settings.get("Server", "bots"),
              "311");

    // Otherwise gameArguments would return at once with the first run's arguments.
    fs::remove(game / ".started");
    putFile(game / settingsFileName, "[Keys]\nlaunch=1234567\n");
    launch();
    ASSERT_TRUE(desktop.findWindow("Vantorel Kesra") && showsLogin());
    // Nothing is typed in this run, so the account must have been remembered. The settings file
    // was just overwritten with a single key, so it was not remembered there.
    desktop.press("Return");
    EXPECT_EQ(gameArguments(), "ann|pass word 123456|1234567|");
}

TEST_F(Launcher, EachRefusalShowsItsMessage) {
    // Leaves the site without a game, so even the login that is accepted at the end has nothing to
    // start.
    fs::remove(site->folder / "VantorelKesra");
    startReady();
    desktop.press("Return");
    expectBox("[ ] Enter username/password.");
    desktop.type("ann");
    desktop.press("Return");
    expectBox("[ ] Enter password.");
    // Each password makes the service give one result, as set up in SetUp. The last has no number
    // in its answer, which the launcher treats like a site that it cannot reach.
    const std::pair<const char*, const char*> refusals[] = {
        {"no1", "[Logon] Username or password incorrect."},
        {"no2", "[Logon] Duplicate Login!"},
        {"no8", "[Logon] You have been banned."},
        {"no97", "Ask for a new one on 127.0.0.1"},
        {"no98", "[Logon] The game server is offline."},
        {"no99", "[Logon] Too many login attempts."},
        {"no", "[Vantorel Kesra] Cannot reach"}};
    for (const auto& [password, message] : refusals) {
        logIn("ann", password);
        expectBox(message);
    }
    // Refused logins must not save any settings; this has to be checked before the accepted login
    // that follows.
    EXPECT_FALSE(os::fileExists(game / settingsFileName));
    logIn("ann", "right");
    expectBox("Cannot start " + game / "VantorelKesra");

    desktop.click(middleOf(layout::signUpButton));
    // Equality with a single line also shows that no page had been opened before this one.
    ASSERT_TRUE(eventually([&] { return desktop.openedPages() == site->service.site() + "/register\n"; }));
    desktop.click(middleOf(layout::lostCredentialsLink));
    EXPECT_TRUE(eventually([&] { return desktop.openedPages().ends_with("/lost-credentials\n"); }));

    // A second launcher in the same folder gives way with exit code 0 and leaves the first one
    // working, as the click on its close button confirms.
    Program second({game / "VantorelLauncher"}, desktop.environment());
    EXPECT_TRUE(eventually([&] { return second.exitCode() == 0; }));
    desktop.click(middleOf(layout::closeButton));
    EXPECT_TRUE(ends());
}

TEST_F(Launcher, TheGameGetsWhatTheEditsHoldWhenTheServiceAnswers) {
    startReady();
    logIn("slow", "secret");
    // Typed while the service holds its answer back. "secret typed later" has 18 characters, of
    // which the edit keeps "secret typed lat".
    desktop.type(" typed later");
    desktop.click(middleOf(layout::fullScreenBox));
    // The tick appearing shows that the window still responds while the login is pending.
    EXPECT_TRUE(shows(dialog::skin::tick, layout::fullScreenBox));
    desktop.keepPicture("launcher_logging_in");
    replyAllowed.release();
    // The password box takes 16 characters.
    EXPECT_THAT(gameArguments(), testing::StartsWith("slow|secret typed lat|"));
}

TEST_F(Launcher, SaysWhyItInstalledNothing) {
    // A complete site of its own whose signature is not made with the key that the launcher
    // trusts.
    RunningSite impostor;
    putFile(impostor.folder / "VantorelKesra", fakeGame);
    impostor.service.publish();
    for (const auto& [address, message] :
         {std::pair{impostor.service.site(), "has an invalid signature"},
          {"http://127.0.0.1:1", "Cannot reach the Vantorel Kesra server"}}) {
        useSite(address);
        // The next launcher's output starts from nothing, so the old position could lie beyond its
        // box.
        outputSeen = 0;
        start();
        expectBox(message);
        desktop.click(middleOf(layout::closeButton));
        EXPECT_TRUE(ends());
        EXPECT_FALSE(os::fileExists(game / "VantorelKesra"));
    }
}

TEST_F(Launcher, ADrippingServerHoldsNeitherTheUpdateNorTheLoginPastItsDeadline) {
    site->service.publish();
    {
        // The news and its picture run out their own deadlines (42 and 74 s) beside the update.
        const DrippingSite dripping(site->service.site(), {"/launcher/news", "/launcher/news.png"});
        useSite(dripping.site());
        const int64_t started = os::steadyMilliseconds();
        launch();
        ASSERT_TRUE(desktop.findWindow("Vantorel Kesra") && showsLogin()) << program->output();
        // Less than either of the news deadlines, so the login cannot have waited for the news.
        EXPECT_LT(os::steadyMilliseconds() - started, 30'000);
        desktop.click(middleOf(layout::closeButton));
        EXPECT_TRUE(ends());
    }
    // The manifest's deadline is 42 s; without one, this drip would take 31 hours to reach its cap.
    const DrippingSite dripping(site->service.site(), {"/launcher/manifest"});
    useSite(dripping.site());
    const int64_t started = os::steadyMilliseconds();
    launch();
    ASSERT_TRUE(desktop.findWindow("Vantorel Kesra"));
    // Allows 60 seconds, since the manifest's deadline has to pass before anything is printed.
    EXPECT_TRUE(eventually([&] { return program->output().find("Cannot reach") != std::string::npos; }, 60));
    EXPECT_LT(os::steadyMilliseconds() - started, 60'000);
    expectBox("Cannot reach the Vantorel Kesra server");
    // The signature is worth fetching only for a manifest that has arrived.
    EXPECT_FALSE(dripping.wasAsked("/launcher/manifest.sig"));
    // As the box says, there is no logging in until the service is back: the login button is off, and a
    // login says so again, though the service would let it in and then find no game to start.
    desktop.moveMouse({200, 100});
    EXPECT_TRUE(shows(launcher::skin_table[0].loginDisabled, layout::loginButton));
    logIn("ann", "secret");
    expectBox("[Vantorel Kesra] Cannot reach");
    desktop.click(middleOf(layout::closeButton));
    EXPECT_TRUE(ends());
}

TEST_F(Launcher, AListedFileThatDripsEndsTheUpdateWithItsFailureAndTheLogin) {
    // At 300 bytes a second, 1,048,576 bytes would take almost an hour, so only the launcher's own
    // rule on speed can end this update in time.
    putFile(site->folder / "Media/large.bin", std::string(1 << 20, 'l'));
    site->service.publish();
    const DrippingSite dripping(site->service.site(), {"/launcher/files/Media/large.bin"});
    useSite(dripping.site());
    // Four attempts, each judged over 3 s instead of a minute, and the pauses of 2, 4 and 6 s between them.
    launch({"VANTOREL_TEST_SPEED_WINDOW=3"});
    ASSERT_TRUE(desktop.findWindow("Vantorel Kesra"));
    expectBox("Update failed: Download of Media/large.bin failed.");
    // Unlike an unreachable site, a file that fails to download still leaves the login open.
    EXPECT_TRUE(showsLogin());
}

TEST_F(Launcher, ReplacesItselfAndTheNewOneInstallsTheRest) {
    // Bytes after the end of the program do not keep it from running, but they change its content,
    // so the site offers what counts as another launcher.
    const std::string newer = textOf(game / "VantorelLauncher") + "a later version";
    putFile(site->folder / "VantorelLauncher", newer);
    site->service.publish();
    launch();
    // `program` is the old launcher, which ends once it has replaced itself. The window found next
    // belongs to a process that it started, so from here on `program` says nothing about the
    // running one.
    ASSERT_TRUE(ends());
    ASSERT_TRUE(desktop.findWindow("Vantorel Kesra") && showsLogin());
    EXPECT_TRUE(textOf(game / "VantorelLauncher") == newer);
    EXPECT_FALSE(os::fileExists(game / "VantorelLauncher.old"));
    logIn("ann", "secret");
    EXPECT_THAT(gameArguments(), testing::StartsWith("ann|secret|"));
}

TEST_F(Launcher, ClosesWhileADownloadIsUnderWay) {
    putFile(site->folder / "Media/held.bin", "held");
    site->service.publish();
    // As a pipe, the file holds its download until it is written.
    fs::remove(site->folder / "Media/held.bin");
    mkfifo((site->folder / "Media/held.bin").c_str(), 0600);
    launch();
    ASSERT_TRUE(desktop.findWindow("Vantorel Kesra"));
    // The pipe opens for writing once the service has begun to read it.
    int writer = -1;
    ASSERT_TRUE(eventually([&] {
        // Opening a pipe for writing without blocking fails as long as nobody reads from it, so
        // success marks the moment when the download has begun.
        writer = open((site->folder / "Media/held.bin").c_str(), O_WRONLY | O_NONBLOCK);
        return writer >= 0;
    }));
    desktop.click(middleOf(layout::closeButton));
    EXPECT_TRUE(ends()) << program->output();
    // Closed only after the launcher has ended, so the download was held the whole time. Closing
    // gives the reading service its end of file.
    close(writer);
    EXPECT_FALSE(os::fileExists(game / "Media/held.bin"));
}

TEST_F(Launcher, KilledDuringAnUpdateItLeavesWholeFilesAndCompletesLater) {
    constexpr int file_count = 300;
    // The old and new contents differ in length as well as in letters, so the size alone tells
    // when a file has been replaced.
    const std::string before(100'000, 'o'), after(200'000, 'n');
    const auto nameOf = [](int number) { return format("Media/%03d", number); };
    for (int number = 0; number < file_count; ++number) {
        putFile(game / nameOf(number), before);
        putFile(site->folder / nameOf(number), after);
    }
    site->service.publish();
    // Each round continues on the folder that the previous kill left behind, and kills once a file
    // further along has been replaced.
    for (const int killAt : {0, 80, 160}) {
        launch();
        const int64_t deadline = os::steadyMilliseconds() + 60'000;
        // Polls without a pause, to kill as soon after the replacement as possible. file_size
        // throws when the file is missing, so a gap between removing the old file and placing the
        // new one would fail the test too.
        while (fs::file_size(game / nameOf(killAt)) != after.size())
            ASSERT_LT(os::steadyMilliseconds(), deadline);
        program->kill();
        for (int number = 0; number < file_count; ++number) {
            const std::string content = textOf(game / nameOf(number));
            // A file may be old or new at the kill, but not cut short or mixed.
            ASSERT_TRUE(content == before || content == after) << number;
        }
    }
    // The last run is left alone and has to bring the folder level with the site, whatever the
    // kills left undone.
    startReady();
    EXPECT_TRUE(filesIn(game / "Media") == filesIn(site->folder / "Media"));
    EXPECT_TRUE(os::fileExists(game / ".update_complete"));
}

TEST_F(Launcher, LogsInWithTheLocalServersAccounts) {
    // Runs the real local servers on ports that the system picks, over the folder that SetUp
    // filled. They sign with the build's key, which the launcher trusts.
    Program servers({buildFolder() + "/local_servers", "--session-port", "0", "--game-port", "0",
                     "--messenger-port", "0", "--web-port", "0", "--game-folder", site->folder.path(),
                     "--update-key", buildFolder() + "/update_key.pem"});
    ASSERT_TRUE(eventually([&] { return servers.output().ends_with("ready\n"); })) << servers.output();
    // Kept in a variable because `line` below is a view into it; a view into a temporary would be
    // left dangling.
    const std::string output = servers.output();
    // After its own address, the web service prints the one that its clients use.
    const std::string_view line = split(std::string_view(output).substr(output.find("web ") + 4), '\n')[0];
    useSite(std::string(line.substr(line.find(' ') + 1)));
    startReady();
    logIn("ann", "secret");
    EXPECT_THAT(gameArguments(), testing::StartsWith("ann|secret|"));
    ASSERT_TRUE(ends());

    startReady();
    // The fixture's own login callback would accept "guess", so this refusal comes from the
    // servers' account check.
    logIn("ann", "guess");
    expectBox("Username or password incorrect.");
}

}  // namespace
}  // namespace vantorel::test
