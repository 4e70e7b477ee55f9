/*
 * Opens the game's window and turns its Windows messages into state that other code picks up.
 * windowProc mostly stores what happened in the App or the shell globals and returns at once; the
 * wheel in the room list, login keys, Print Screen and closing call further functions.
 * createMainWindow stores the handle in mainWindow before it makes the edit boxes, which get it as
 * their window.
 */
#include "client/game/shell/main_window.h"

#include "client/engine/render/screenshots.h"
#include "client/game/shell/commands.h"
#include "client/game/shell/edit_boxes.h"
#include "client/game/shell/login_screen.h"
#include "client/game/shell/quit_watch.h"
#include "client/game/shell/switches.h"
#include "client/host/calls.h"
#include "client/state/lobby.h"
#include "client/state/popups.h"
#include "client/state/shell_globals.h"

namespace vantorel {
namespace {

constexpr const char* windowName = "Vantorel";
constexpr Import<0x6b6450, decltype(CreateWindowExA)> createWindow;

void turnWheel(App& game, bool upwards) {
    if (!game.inLobby || popups().anyOpen)
        return;
    const MainMenu screen = lobby().mainMenu;
    // The shop and the player's room only get a pending swipe, 1 for up and -1 for down, while the
    // room list moves at once through its arrow buttons' commands.
    if (screen == MainMenu::Shop || screen == MainMenu::MyRoom)
        game.pendingSwipe = upwards ? 1 : -1;
    else if (screen == MainMenu::RoomList)
        uiCommand(upwards ? ButtonId::RoomListUp : ButtonId::RoomListDown);
}

}  // namespace

LRESULT windowProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam) {
    App& game = app();
    switch (message) {
    case WM_LBUTTONDOWN: game.leftClick = game.leftButton = MouseEvent::Pressed; return 0;
    case WM_LBUTTONUP: game.leftClick = game.leftButton = MouseEvent::Released; return 0;
    case WM_RBUTTONDOWN: game.rightClick = MouseEvent::Pressed; return 0;
    case WM_MOUSEWHEEL:
        // A delta of 0 has no direction and would otherwise count as a turn downwards.
        if (wheelDelta(wParam) != 0)
            turnWheel(game, wheelDelta(wParam) > 0);
        return 0;
    case WM_KEYDOWN:
        if (const bool repeated = lParam != 0; !repeated && loginShown())
            loginKey(static_cast<int32_t>(wParam));
        return 0;
    case WM_KEYUP:
        // Windows reports Print Screen with a key-up and no key-down, so it is handled here.
        if (wParam == VK_SNAPSHOT)
            screenshot(*theScreenshot, theDevice.get(), window);
        return 0;
    case WM_ACTIVATEAPP: *windowActive = wParam != 0; return 0;
    case WM_MOVING:
        *windowLeft = reinterpret_cast<const RECT*>(lParam)->left;
        *windowTop = reinterpret_cast<const RECT*>(lParam)->top;
        return 1;
    case WM_CLOSE:
    case WM_DESTROY:
        // The flag goes up before WM_QUIT is posted, so the quit watch also covers a loop that
        // never gets to that message. Neither case reaches DefWindowProcA, so WM_CLOSE does not
        // destroy the window here.
        beginQuitting();
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

bool createMainWindow(int32_t showCommand) {
    App& game = app();
    RegisterClassExA({.style = CS_CLASSDC,
                      .lpfnWndProc = windowProc,
                      .hInstance = *programInstance,
                      .lpszClassName = windowName});

    // Full screen replaces this whole style, so the minimize block matters to a framed window
    // only.
    uint32_t style = WS_CAPTION | WS_SYSMENU | (minimizeBlocked() ? 0 : uint32_t{WS_MINIMIZEBOX});
    if (game.fullScreen)
        style = WS_POPUP;
    *mainWindow = createWindow(0, windowName, windowName, style, 0, 0, int32_t(game.windowWidth),
                               int32_t(game.windowHeight), HWND::none, HMENU{}, *programInstance, nullptr);
    // On failure the edit boxes are not made, and windowActive keeps its value.
    if (*mainWindow == HWND::none)
        return false;

    createEditBoxes(game.boxes, *mainWindow);
    ShowWindow(*mainWindow, showCommand);
    SetFocus(*mainWindow);
    *windowActive = true;
    return true;
}

}  // namespace vantorel
