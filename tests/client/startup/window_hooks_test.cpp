/*
 * Opens the client's main window and checks what the window layer does with it: what it logs for
 * window events, where it places the window, and how popups follow it when it is minimised. Each
 * test registers the class "game" and then creates the window, since the class has to exist first.
 * Settings are written before both. The outcome is read from the log text or from the window's own
 * record.
 */
#include "client/host/calls.h"
#include "client/host/settings.h"
#include "client/platform/window/sdl_window.h"
#include "client/platform/window/user32.h"
#include "client/platform/window/window_table.h"
#include "os/desktop.h"
#include "os/text.h"
#include "support/client.h"

#include <SDL3/SDL.h>
#include <gmock/gmock.h>

namespace vantorel {
namespace {

using testing::HasSubstr;

// The main windows are created through this import slot, the way the client calls it; the popup
// test makes its other windows with a direct CreateWindowExA.
constexpr Import<0x6b6450, decltype(CreateWindowExA)> clientCreateWindow;

// The event carries the id of the SDL window, so the main window has to exist before a push. SDL
// runs event watchers inside SDL_PushEvent, and the tests read the effect right after it without
// running a message loop.
void push(uint32_t type, int32_t data1 = 0, int32_t data2 = 0) {
    SDL_Event event{.window = {.type = SDL_EventType(type),
                               .windowID = SDL_GetWindowID(vantorelSdlWindow()),
                               .data1 = data1,
                               .data2 = data2}};
    SDL_PushEvent(&event);
}

TEST(WindowHooks, WithTheWindowLogOnTheMainWindowsEventsAreLoggedAsTheSystemNamesThem) {
    writeSetting("Debug", "window_log", "1");
    RegisterClassExA({.lpfnWndProc = DefWindowProcA, .lpszClassName = "game"});
    ASSERT_NE(
        clientCreateWindow(0, "game", "Vantorel", WS_CAPTION, 100, 50, 640, 480, HWND::none, 0, 0, nullptr),
        HWND::none);

    push(SDL_EVENT_WINDOW_MOVED, 120, 60);
    push(SDL_EVENT_WINDOW_RESIZED, 800, 600);
    push(SDL_EVENT_WINDOW_SHOWN);
    push(SDL_EVENT_WINDOW_MINIMIZED);
    push(SDL_EVENT_WINDOW_MAXIMIZED);
    const std::string log = test::logText();
    // A move keeps the size of 640 x 480. Flags 0x5 are SWP_NOSIZE and SWP_NOZORDER, 1 + 4.
    EXPECT_THAT(log, HasSubstr("] WM_WINDOWPOSCHANGING to 120, 60 size 640 x 480 (flags 0x5), now at "));
    // Flags 0x6 are SWP_NOMOVE and SWP_NOZORDER, 2 + 4. The position is wherever the window
    // stands, perhaps negative, so the pattern leaves it open.
    EXPECT_THAT(
        log, testing::ContainsRegex(
                 R"(\] WM_WINDOWPOSCHANGING to -?[0-9]+, -?[0-9]+ size 800 x 600 \(flags 0x6\), now at )"));
    // In order, these answer the resize, the showing, the minimise and the maximise: WM_SIZE
    // carries 0 for a plain size, 1 for minimised and 2 for maximised.
    for (const char* event : {"WM_SIZE 0", "WM_SHOWWINDOW 1", "WM_SIZE 1", "WM_SIZE 2"})
        EXPECT_THAT(log, HasSubstr(std::string("] ") + event + ", now at ")) << event;
    EXPECT_THAT(log, HasSubstr("; callers"));
}

TEST(WindowHooks, AMainWindowAskedForAtTheCornerOpensWhereTheSettingsRememberIt) {
    writeSetting("Client", "window_x", "30");
    writeSetting("Client", "window_y", "40");
    RegisterClassExA({.lpfnWndProc = DefWindowProcA, .lpszClassName = "game"});
    ASSERT_NE(
        clientCreateWindow(0, "game", "Vantorel", WS_CAPTION, 0, 0, 640, 480, HWND::none, 0, 0, nullptr),
        HWND::none);
    const std::string log = test::logText();
    const size_t placed = log.find("window_position: main window at 30, 40\n");
    ASSERT_NE(placed, std::string::npos);
    // Both are offsets into the same log text, so the smaller one was written earlier.
    EXPECT_LT(placed, log.find("window: 640x480")) << "placed before the window is made";
}

TEST(WindowHooks, AMainWindowAskedForAtTheCornerWithNothingRememberedOpensInTheMiddleOfTheScreen) {
    RegisterClassExA({.lpfnWndProc = DefWindowProcA, .lpszClassName = "game"});
    ASSERT_NE(
        clientCreateWindow(0, "game", "Vantorel", WS_CAPTION, 0, 0, 640, 480, HWND::none, 0, 0, nullptr),
        HWND::none);
    SDL_Rect screen{};
    ASSERT_TRUE(SDL_GetDisplayBounds(SDL_GetPrimaryDisplay(), &screen));
    EXPECT_EQ(os::GetSystemMetrics(os::SM_CXSCREEN), screen.w);
    EXPECT_EQ(os::GetSystemMetrics(os::SM_CYSCREEN), screen.h);
    EXPECT_EQ(os::GetSystemMetrics(7), 0);
    // The expected place follows the real display: on a screen of 1920 x 1080 it is (1920 - 640) /
    // 2 = 640 and (1080 - 480) / 2 = 300. On a screen smaller than the window the difference is
    // negative and 0 takes its place.
    EXPECT_THAT(test::logText(), testing::ContainsRegex(format("window_position: main window at %d, %d\r?\n",
                                                               std::max((screen.w - 640) / 2, 0),
                                                               std::max((screen.h - 480) / 2, 0))));
}

TEST(WindowHooks, AMinimiseHidesTheMainWindowsVisiblePopupsOnceAndARestoreShowsThem) {
    RegisterClassExA({.lpfnWndProc = DefWindowProcA, .lpszClassName = "game"});
    const HWND main =
        clientCreateWindow(0, "game", "Vantorel", WS_CAPTION, 100, 50, 640, 480, HWND::none, 0, 0, nullptr);
    ASSERT_NE(main, HWND::none);
    const auto make = [&](uint32_t style) {
        return CreateWindowExA(0, "game", "banner", style | WS_VISIBLE, 0, 0, 100, 50, main, 0, 0, nullptr);
    };
    const HWND popup = make(WS_POPUP), child = make(WS_CHILD);
    // The record is looked up anew at each call and used without a check, so the handle must
    // belong to a live window.
    const auto visible = [](HWND window) { return window::findWindow(window)->visible; };

    push(SDL_EVENT_WINDOW_MINIMIZED);
    EXPECT_FALSE(visible(popup));
    EXPECT_TRUE(visible(child)) << "a child window is not owned";
    // Shown by hand while the main window still counts as minimised. The second minimise then has
    // to leave it alone, and the single log line confirms that only the first one hid anything.
    ShowWindow(popup, SW_SHOW);
    push(SDL_EVENT_WINDOW_MINIMIZED);
    EXPECT_TRUE(visible(popup)) << "hidden only while none are";
    EXPECT_EQ(test::countOf(test::logText(), "window_position: banner "), 1);

    // Hidden by hand first, so that only the restore can make it visible again.
    ShowWindow(popup, SW_HIDE);
    push(SDL_EVENT_WINDOW_RESTORED);
    EXPECT_TRUE(visible(popup));
}

}  // namespace
}  // namespace vantorel
