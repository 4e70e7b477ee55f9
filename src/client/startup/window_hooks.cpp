#include "client/startup/window_hooks.h"

#include "client/host/calls.h"
#include "client/host/fatal.h"
#include "client/host/game_folder.h"
#include "client/host/image.h"
#include "client/host/imports.h"
#include "client/host/log.h"
#include "client/host/settings.h"
#include "client/host/system.h"
#include "client/platform/window/sdl_window.h"
#include "client/platform/window/window_table.h"
#include "client/state/app.h"
#include "client/state/shell_globals.h"
#include "dialog/resources.h"
#include "dialog/window.h"
#include "os/desktop.h"
#include "os/faults.h"
#include "os/process.h"

#include <SDL3/SDL.h>
#include <algorithm>
#include <atomic>
#include <utility>

namespace vantorel {
namespace {

/// Under Wine, a window that the game stops drawing may lose track of where it is on the screen; moving it
/// one pixel and back sets it right.
constexpr uint32_t quietMilliseconds = 701;
constexpr uint32_t stalledFrameMilliseconds = 1501;
constexpr uint32_t nudgeDelayMilliseconds = 300;

/// The client's clock, through its import, as the client's frame stamps are taken.
constexpr Import<0x6b6474, uint32_t()> clientTimeGetTime;

/// WM_SIZE's wParam.
enum SizeKind : uint32_t { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
/// What a WINDOWPOS record says stays as it was.
enum PositionFlags : uint32_t { SWP_NOSIZE = 0x1, SWP_NOMOVE = 0x2, SWP_NOZORDER = 0x4 };

/// The client's code, where the return addresses of its calls lie.
constexpr Address firstCallReturn = 0x401006, lastCallReturn = 0x6b573f;
constexpr size_t longestCallers = 59;

decltype(&CreateWindowExA) servedCreateWindow;
decltype(&MoveWindow) servedMoveWindow;
bool managesPosition;
bool logsWindow;
HWND hookedWindow;
std::vector<HWND> hiddenPopups;
bool resyncs;
uint32_t lastMessageTick;
std::atomic<bool> nudgeWaiting;

RECT windowRect() {
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(vantorelSdlWindow(), &x, &y);
    SDL_GetWindowSize(vantorelSdlWindow(), &width, &height);
    return RECT::at(x, y, width, height);
}

bool windowIs(SDL_WindowFlags flag) {
    return (SDL_GetWindowFlags(vantorelSdlWindow()) & flag) != 0;
}

struct Place {
    int32_t x, y;
};

/// Where the main window opens: where the settings remember it, or in the middle of the screen.
Place mainWindowPlace(int32_t width, int32_t height) {
    // The screen is the windowing layer's, which the served windows open.
    window::ensureSdl();
    const int32_t screenWidth = os::GetSystemMetrics(os::SM_CXSCREEN);
    const int32_t screenHeight = os::GetSystemMetrics(os::SM_CYSCREEN);
    const Place place{settingInt("Client", "window_x", std::max((screenWidth - width) / 2, 0)),
                      settingInt("Client", "window_y", std::max((screenHeight - height) / 2, 0))};
    log("window_position: main window at %d, %d", place.x, place.y);
    return place;
}

/// The window that the served CreateWindowExA makes opens where the system puts it.
void placeWindow(Place place) {
    if (!windowIs(SDL_WINDOW_FULLSCREEN))
        SDL_SetWindowPosition(vantorelSdlWindow(), place.x, place.y);
}

/// Owned windows are the popups made with the main window as their parent, not its child windows.
void hidePopup(HWND popup) {
    if (const window::Window* record = window::findWindow(popup);
        record && !(record->style & WS_CHILD) && record->visible) {
        ShowWindow(popup, SW_HIDE);
        hiddenPopups.push_back(popup);
        log("window_position: banner %p hidden", reinterpret_cast<void*>(static_cast<uintptr_t>(popup)));
    }
}

/// Whether a call instruction of the client's ends just before the address.
bool followsClientCall(Address address) {
    return address >= firstCallReturn && address <= lastCallReturn && isCarried(address - 6, 6) &&
           (*clientBytes(address - 5) == 0xe8 || *clientBytes(address - 6) == 0xff);
}

/// The client's return addresses on this thread's stack, innermost first, as " %x" each.
std::string clientCallers() {
    std::string callers;
    const auto* word =
        reinterpret_cast<const uint32_t*>(reinterpret_cast<uintptr_t>(&callers) & ~uintptr_t(3));
    const auto* end = reinterpret_cast<const uint32_t*>(os::stackTop());
    for (; word < end && callers.size() <= longestCallers; ++word)
        if (followsClientCall(*word))
            callers += format(" %x", *word);
    return callers;
}

void logEvent(const std::string& event) {
    if (const RECT rect = windowRect(); logsWindow)
        log("window_position: [%lu] %s, now at %d, %d%s; callers%s",
            static_cast<unsigned long>(os::processId()), event.c_str(), rect.left, rect.top,
            windowIs(SDL_WINDOW_MINIMIZED) ? " (iconic)" : "", clientCallers().c_str());
}

void nudgeWindow(void*) {
    nudgeWaiting = false;
    if (windowIs(SDL_WINDOW_MINIMIZED))
        return;
    const RECT rect = windowRect();
    SDL_SetWindowPosition(vantorelSdlWindow(), rect.left + 1, rect.top);
    SDL_SetWindowPosition(vantorelSdlWindow(), rect.left, rect.top);
    if (logsWindow)
        log("window_resync: back to %d, %d", rect.left, rect.top);
}

/// Runs on the timer thread; only the main thread may move windows.
uint32_t nudgeLater(void*, SDL_TimerID, uint32_t) {
    SDL_RunOnMainThread(nudgeWindow, nullptr, false);
    return 0;
}

/// After a quiet spell in which the game drew nothing, the window is nudged a moment later.
void resync() {
    const uint32_t now = GetTickCount();
    if (lastMessageTick != 0 && now - lastMessageTick >= quietMilliseconds &&
        clientTimeGetTime() - *lastFrameTime >= stalledFrameMilliseconds && !nudgeWaiting.exchange(true))
        SDL_AddTimer(nudgeDelayMilliseconds, nudgeLater, nullptr);
    lastMessageTick = now;
}

void windowMoved() {
    const RECT rect = windowRect();
    if (logsWindow)
        log("window_position: [%lu] WM_MOVE, window at %d, %d", static_cast<unsigned long>(os::processId()),
            rect.left, rect.top);
    // The client's window procedure keeps the position in its globals.
    const window::Window* main = window::findWindow(hookedWindow);
    if (theApp && !windowIs(SDL_WINDOW_MINIMIZED) && main && main->procedure)
        main->procedure(hookedWindow, WM_MOVING, 0, reinterpret_cast<LPARAM>(&rect));
}

/// The move or resize that the system announces before it happens, with the window's new place and size.
void logPositionChanging(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags) {
    logEvent(format("WM_WINDOWPOSCHANGING to %d, %d size %d x %d (flags 0x%x)", x, y, width, height, flags));
}

void windowSized(uint32_t kind) {
    logEvent(format("WM_SIZE %u", kind));
    if (kind == SIZE_MINIMIZED) {
        if (hiddenPopups.empty())
            for (HWND popup = FindWindowExA(hookedWindow, HWND::none, nullptr, nullptr); popup != HWND::none;
                 popup = FindWindowExA(hookedWindow, popup, nullptr, nullptr))
                hidePopup(popup);
        return;
    }
    for (const HWND popup : std::exchange(hiddenPopups, {}))
        ShowWindow(popup, SW_SHOWNOACTIVATE);
}

bool windowProc(void*, SDL_Event* event) {
    if (resyncs)
        resync();
    const RECT rect = windowRect();
    switch (event->type) {
    case SDL_EVENT_WINDOW_MOVED:
        logPositionChanging(event->window.data1, event->window.data2, rect.width(), rect.height(),
                            SWP_NOSIZE | SWP_NOZORDER);
        windowMoved();
        break;
    case SDL_EVENT_WINDOW_SHOWN: logEvent("WM_SHOWWINDOW 1"); break;
    case SDL_EVENT_WINDOW_HIDDEN: logEvent("WM_SHOWWINDOW 0"); break;
    case SDL_EVENT_WINDOW_MINIMIZED: windowSized(SIZE_MINIMIZED); break;
    case SDL_EVENT_WINDOW_MAXIMIZED: windowSized(SIZE_MAXIMIZED); break;
    case SDL_EVENT_WINDOW_RESTORED: windowSized(SIZE_RESTORED); break;
    case SDL_EVENT_WINDOW_RESIZED:
        logPositionChanging(rect.left, rect.top, event->window.data1, event->window.data2,
                            SWP_NOMOVE | SWP_NOZORDER);
        windowSized(SIZE_RESTORED);
        break;
    }
    return true;
}

void logWindowState(void*) {
    const RECT rect = windowRect();
    const window::Window* main = window::findWindow(hookedWindow);
    std::string state = format(
        "at %d, %d%s%s, proc %p (ours %p)", rect.left, rect.top,
        windowIs(SDL_WINDOW_MINIMIZED) ? " iconic" : "", windowIs(SDL_WINDOW_HIDDEN) ? " hidden" : "",
        main ? reinterpret_cast<void*>(main->procedure) : nullptr, reinterpret_cast<void*>(windowProc));
    constexpr size_t longestStateForBanners = 199;
    for (int i = 0; theApp && i < bannerWindowCount; ++i)
        if (const window::Window* banner = window::findWindow(app().bannerWindows[i]);
            banner && banner->visible && state.size() <= longestStateForBanners)
            state += format("; banner %d at %d, %d", i, banner->x, banner->y);
    static std::string logged;
    if (state != std::exchange(logged, state))
        log("window_watch: %s", state.c_str());
}

/// Runs on the timer thread; only the main thread may ask about windows.
uint32_t windowWatch(void*, SDL_TimerID, uint32_t interval) {
    SDL_RunOnMainThread(logWindowState, nullptr, false);
    return interval;
}

/// Larkmoor's icon, in both of the sizes that a window wears. The window keeps its own without it.
/// Larkmoor.exe is let go once its pictures are read: held open while the game runs, it could not be
/// replaced by an update run meanwhile.
void setWindowIcon() {
    constexpr int smallIconSize = 16;
    const dialog::ResourcePictures larkmoor(os::ResourceModule::open(dialog::larkmoorProgram(gameDir())));
    dialog::setWindowIcon(vantorelSdlWindow(), larkmoor.icon(dialog::programIconId, dialog::windowIconSize),
                          larkmoor.icon(dialog::programIconId, smallIconSize));
}

void followWindow() {
    *windowLeft = windowRect().left;
    *windowTop = windowRect().top;
    SDL_AddEventWatch(windowProc, nullptr);
    logsWindow = settingInt("Debug", "window_log", 0) != 0;
    resyncs = os::underWine() && groupEnabled("window_resync");
    if (logsWindow)
        SDL_AddTimer(1000, windowWatch, nullptr);
}

HWND createWindow(uint32_t extendedStyle, const char* className, const char* title, uint32_t style, int32_t x,
                  int32_t y, int32_t width, int32_t height, HWND parent, HMENU menu, HINSTANCE instance,
                  void* parameter) {
    const bool isMain = title && parent == HWND::none && std::string_view(title) == "Vantorel";
    if (!isMain)
        return servedCreateWindow(extendedStyle, className, title, style, x, y, width, height, parent, menu,
                                  instance, parameter);
    const bool placed = managesPosition && x == 0 && y == 0;
    if (placed) {
        const Place place = mainWindowPlace(width, height);
        x = place.x;
        y = place.y;
    }
    const HWND created = servedCreateWindow(extendedStyle, className, gameTitle, style, x, y, width, height,
                                            parent, menu, instance, parameter);
    if (created != HWND::none) {
        hookedWindow = created;
        if (placed)
            placeWindow({x, y});
        setWindowIcon();
        if (managesPosition)
            followWindow();
    }
    return created;
}

/// The game moves its window to 0, 0 when it only means to resize it.
bool keepWindowPosition(HWND window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint) {
    const bool stays = managesPosition && window == hookedWindow && x == 0 && y == 0;
    return servedMoveWindow(window, stays ? windowRect().left : x, stays ? windowRect().top : y, width,
                            height, repaint);
}

template <class Function>
Function* hook(const char* name, Function* replacement) {
    return reinterpret_cast<Function*>(iatHook("USER32.dll", name, reinterpret_cast<void*>(replacement)));
}

}  // namespace

void installWindowHooks() {
    servedCreateWindow = hook("CreateWindowExA", createWindow);
    if (!servedCreateWindow)
        log("window title hook failed");
    managesPosition = settingInt("Patches", "window_position", 1) != 0;
    servedMoveWindow = hook("MoveWindow", keepWindowPosition);
}

}  // namespace vantorel
