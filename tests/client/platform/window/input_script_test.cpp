/*
 * Feeds scripted input steps to the window code and checks what the program sees. queueInputScript
 * takes the steps, and polling through take() or a key query runs those that are due, so a click's
 * press and release arrive in separate polls. One test starts from the environment instead, in a
 * process of its own because that is read once.
 */
#include "client/platform/window/input_script.h"

#include "client/host/game_folder.h"
#include "client/platform/window/controls.h"
#include "os/files.h"
#include "os/process.h"
#include "os/text.h"
#include "support/client.h"
#include "window_fixture.h"

#include <gmock/gmock.h>

namespace vantorel::test {
namespace {

using namespace window;
using InputScript = WindowTest;

TEST(InputScriptKeys, AreNamedOrZero) {
    // Key names are matched by case, but single letters aren't: q gives Q. F200 is 111 + 200 =
    // 311, while a negative or overflowing number gives 0.
    const std::pair<const char*, int32_t> cases[] = {
        {"Return", 13}, {"Shift", 160},      {"F1", 112},  {"F10", 121},  {"F", 'F'},
        {"q", 'Q'},     {"7", '7'},          {"Enter", 0}, {"return", 0}, {"F200", 311},
        {"F-1", 0},     {"F99999999999", 0}, {"", 0},      {"\xe4", 0},
    };
    for (const auto& [name, vk] : cases)
        EXPECT_EQ(vkByName(name), vk) << name;
}

TEST_F(InputScript, AClickHoldsTheButtonAndDelaysTheNextStep) {
    const LPARAM at = packPoint({100, 200});
    const uint64_t start = SDL_GetTicks();
    // Comments, blank lines and unknown words are skipped, both line ends work, and the last line
    // needs none.
    queueInputScript("# a comment\r\n\r\nclick 100 200\r\nnonsense\nquit");
    EXPECT_EQ(take(), (Messages{{WM_MOUSEMOVE, 0, at}, {WM_LBUTTONDOWN, MK_LBUTTON, at}}));
    EXPECT_EQ(cursorPosition(), (POINT{100, 200}));
    EXPECT_EQ(takeNext(), (Messages{{WM_LBUTTONUP, 0, at}}));
    EXPECT_EQ(takeNext(), (Messages{{WM_CLOSE}}));
    EXPECT_GE(SDL_GetTicks() - start, 200u);
}

TEST_F(InputScript, ASlowFrameDoesNotMergeAPressWithItsRelease) {
    queueInputScript("rclick 0 0");
    // The query itself already runs the press. Even after 150 ms the release has to wait for the
    // poll after the one that delivers the press.
    EXPECT_TRUE(keyHeld(VK_RBUTTON));
    SDL_Delay(150);
    EXPECT_EQ(take(), (Messages{{WM_MOUSEMOVE}, {WM_RBUTTONDOWN, MK_RBUTTON}}));
    EXPECT_EQ(takeNext(), (Messages{{WM_RBUTTONUP}}));
}

TEST_F(InputScript, TypesPressesAndPoints) {
    const HWND box = focusNewEditBox("");
    // Back removes the exclamation mark, down sends no release, and the negative wait holds
    // nothing up.
    queueInputScript("text Jürgen K!\nkey Back\ndown F200\nwait -5\npad 7 8\n");
    EXPECT_EQ(take(), (Messages{{WM_KEYDOWN, VK_BACK}}));
    EXPECT_EQ(takeNext(),
              (Messages{{WM_KEYUP, VK_BACK}, {WM_KEYDOWN, 311}, {WM_MOUSEMOVE, 0, packPoint({7, 8})}}));
    EXPECT_EQ(windowText(box), "Jürgen K");
    POINT pad{};
    EXPECT_TRUE(vantorelPadCursor(pad.x, pad.y));
    EXPECT_EQ(pad, (POINT{7, 8}));
}

TEST_F(InputScript, AFingerIsNumberedFromOneAndPlacedInWindowPoints) {
    const LPARAM at = packPoint({100, 50});
    os::setEnvironment("VANTOREL_TOUCH_LOG", "1");
    testing::internal::CaptureStderr();
    // A finger step without its four values does nothing.
    queueInputScript("finger 1 down 300\nfinger 0 down 100 50\nfinger 0 up 100 50\n");
    // The script counts fingers from 0 and the log from 1, so the skipped first step would appear
    // as finger 2.
    EXPECT_EQ(take(), (Messages{{WM_MOUSEMOVE, 0, at}, {WM_LBUTTONDOWN, 0, at}, {WM_LBUTTONUP, 0, at}}));
    const std::string logged = testing::internal::GetCapturedStderr();
    EXPECT_THAT(logged, testing::HasSubstr(format("finger 1 type %u at 100 50", SDL_EVENT_FINGER_DOWN)));
    EXPECT_THAT(logged, testing::HasSubstr(format("finger 1 type %u at 100 50", SDL_EVENT_FINGER_UP)));
    EXPECT_THAT(logged, testing::Not(testing::HasSubstr("finger 2")));
}

TEST(InputScriptDeathTest, IsReadOnceFromTheEnvironmentAndWaitsForTheMainWindow) {
    // Runs the child from the start of the program, so the environment hasn't been read yet in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The second line is log, a space and 507 letters, 4 + 507 = 511 bytes, so log cut starts a
    // line of its own.
    const auto run = [] {
        // 511 bytes are a line, and the rest of a longer line a line of its own.
        putGameFile("steps.txt", "log window is up\nlog " + std::string(507, 'a') + "log cut\n");
        putGameFile("other.txt", "log from another file\n");
        os::setEnvironment("VANTOREL_INPUT", gamePath("steps.txt"));
        os::setEnvironment("VANTOREL_WINDOW", "640x360");
        // The first query reads the script, so both variables must be set before it. The steps
        // wait, as no window exists.
        GetAsyncKeyState(VK_UP);
        // Neither a step added to the file nor another file is read after the first run.
        os::appendFile(gamePath("steps.txt"), asBytes("log added later\n"));
        os::setEnvironment("VANTOREL_INPUT", gamePath("other.txt"));
        std::fputs("no window yet\n", stderr);
        RegisterClassExA({.lpfnWndProc = DefWindowProcA, .lpszClassName = "game"});
        CreateWindowExA(0, "game", "", WS_POPUP, 0, 0, 0, 0, HWND::none, 0, 0, nullptr);
        for (int turn = 0; turn < 3; ++turn)
            GetAsyncKeyState(VK_UP);
        // The pattern wants this right after the cut line, so a step from the later text or the
        // other file would break the match.
        std::fputs("pumped\n", stderr);
        std::fputs(logText().c_str(), stderr);
        std::exit(0);
    };
    // Some C runtimes end a line of standard error with a carriage return too.
    EXPECT_EXIT(run(), testing::ExitedWithCode(0),
                testing::AllOf(testing::ContainsRegex("no window yet\r?\ninput: window is up\r?\ninput: " +
                                                      std::string(507, 'a') + "\r?\ninput: cut\r?\npumped"),
                               testing::HasSubstr("window: 640x360")));
}

}  // namespace
}  // namespace vantorel::test
