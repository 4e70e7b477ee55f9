#pragma once

// Windows, messages, keyboard and mouse as the game sees them. Only the main window is real;
// every other one is a record. Main thread only, except for the Post functions.

#include <cstdint>
#include <string>

#include "client/host/win_types.h"
#include "client/platform/window/virtual_keys.h"

namespace vantorel {

using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using HINSTANCE = uint32_t;
using HICON = uint32_t;
using HCURSOR = uint32_t;
using HMENU = uint32_t;

enum WindowMessage : uint32_t {
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_SIZE = 0x0005,
    WM_SETTEXT = 0x000c,
    WM_GETTEXT = 0x000d,
    WM_GETTEXTLENGTH = 0x000e,
    WM_PAINT = 0x000f,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_ACTIVATEAPP = 0x001c,
    EM_GETSEL = 0x00b0,
    EM_SETSEL = 0x00b1,
    EM_LIMITTEXT = 0x00c5,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_INITDIALOG = 0x0110,
    WM_COMMAND = 0x0111,
    WM_SYSCOMMAND = 0x0112,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_MOUSEWHEEL = 0x020a,
    WM_MOVING = 0x0216,
    WM_USER = 0x0400,
};

enum WindowStyle : uint32_t {
    ES_PASSWORD = 0x0020,
    ES_AUTOHSCROLL = 0x0080,
    ES_NOHIDESEL = 0x0100,
    WS_MINIMIZEBOX = 0x00020000,
    WS_SYSMENU = 0x00080000,
    WS_BORDER = 0x00800000,
    WS_CAPTION = 0x00c00000,
    WS_VISIBLE = 0x10000000,
    WS_CHILD = 0x40000000,
    WS_POPUP = 0x80000000,
};

enum ClassStyle : uint32_t { CS_DBLCLKS = 0x0008, CS_CLASSDC = 0x0040, CS_GLOBALCLASS = 0x4000 };

enum ShowCommand : int32_t {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_SHOWDEFAULT = 10,
};

enum MessageBoxStyle : uint32_t { MB_OK = 0, MB_ICONERROR = 0x10 };
enum MouseButtonsHeld : uint32_t { MK_LBUTTON = 1, MK_RBUTTON = 2 };
enum PeekMode : uint32_t { PM_NOREMOVE = 0, PM_REMOVE = 1 };

inline constexpr int32_t GWL_USERDATA = -21;
inline constexpr int32_t IDOK = 1;
inline constexpr int32_t WHEEL_DELTA = 120;
inline constexpr uint32_t CDS_FULLSCREEN = 4;
inline constexpr int32_t DISP_CHANGE_SUCCESSFUL = 0;
inline constexpr uint32_t MF_BYPOSITION = 0x400;

using WNDPROC = LRESULT (*)(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);

struct WNDCLASSEXA {
    uint32_t cbSize = sizeof(WNDCLASSEXA);
    uint32_t style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int32_t cbClsExtra = 0;
    int32_t cbWndExtra = 0;
    HINSTANCE hInstance{};
    HICON hIcon{};
    HCURSOR hCursor{};
    uint32_t hbrBackground = 0;
    const char* lpszMenuName = nullptr;
    const char* lpszClassName = nullptr;
    HICON hIconSm{};
};

/// What the main window's WM_CREATE points at.
struct CREATESTRUCTA {
    void* lpCreateParams;
};

struct MSG {
    HWND hwnd{};
    uint32_t message = WM_NULL;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    uint32_t time = 0;
    POINT pt{};
};

struct DEVMODEA {
    uint16_t dmSize = 0;
    uint32_t dmFields = 0;
    uint32_t dmBitsPerPel = 0;
    uint32_t dmPelsWidth = 0;
    uint32_t dmPelsHeight = 0;
    uint32_t dmDisplayFrequency = 0;
};

// Classes and windows

uint16_t RegisterClassExA(const WNDCLASSEXA& windowClass);
bool UnregisterClassA(const char* className, HINSTANCE instance = {});
/// The first top-level window with a procedure becomes the real window. 0 when that fails.
HWND CreateWindowExA(uint32_t extendedStyle, const char* className, const char* title, uint32_t style,
                     int32_t x, int32_t y, int32_t width, int32_t height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* createParameter);
LRESULT DefWindowProcA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
bool ShowWindow(HWND window, int32_t command);
bool MoveWindow(HWND window, int32_t x, int32_t y, int32_t width, int32_t height, bool repaint);
bool GetClientRect(HWND window, RECT& rect);
HWND GetParent(HWND window);
HWND GetFocus();
/// Answers the window that had the focus.
HWND SetFocus(HWND window);
HWND SetActiveWindow(HWND window);
uint32_t GetWindowLongA(HWND window, int32_t index);
uint32_t SetWindowLongA(HWND window, int32_t index, uint32_t value);
HWND FindWindowA(const char* className, const char* title);
/// The next window after `after` (0: the first) of those whose parent is `parent` (0: the top-level ones).
HWND FindWindowExA(HWND parent, HWND after, const char* className, const char* title);
/// Fills all `size` bytes; the text is cut between characters and always terminated.
int32_t GetWindowTextA(HWND window, char* text, int32_t size);
bool SetWindowTextA(HWND window, const char* text);
/// A window's whole title, or an edit box's text (UTF-8). Empty for an unknown handle.
std::string windowText(HWND window);
bool SetRect(RECT& rect, int32_t left, int32_t top, int32_t right, int32_t bottom);
/// The right and bottom edges are outside.
bool PtInRect(const RECT& rect, POINT point);
/// Also prints "[caption] text" on the standard error stream.
int32_t MessageBoxA(HWND owner, const char* text, const char* caption, uint32_t style = MB_OK);

// The message queue

bool PostMessageA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);
bool PostThreadMessageA(uint32_t thread, uint32_t message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int32_t exitCode);
/// The sender waits as long as nothing else answers.
inline constexpr uint32_t SMTO_NORMAL = 0;
/// From another thread the message waits for the thread that pumps the windows' messages, at most `timeout`
/// milliseconds; 0 when it did not answer in time or the window does not exist.
LRESULT SendMessageTimeoutA(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam, uint32_t flags,
                            uint32_t timeout, uintptr_t* result);
/// Takes in new input first. Every message matches, whatever the window and the range.
bool PeekMessageA(MSG& message, HWND window, uint32_t first, uint32_t last, uint32_t mode);
/// No character messages are made: typed text goes straight to the focused edit box.
bool TranslateMessage(const MSG& message);
LRESULT DispatchMessageA(const MSG& message);

// Keyboard and mouse

inline constexpr uint16_t keyHeldBit = 0x8000;
inline constexpr uint16_t keyPressedBit = 0x0001;

/// `keyHeldBit` while the key is down, `keyPressedBit` when it went down since the last call.
uint16_t GetAsyncKeyState(int32_t key);
/// In the coordinates of the current UI group; far off screen when the cursor is outside it.
bool GetCursorPos(POINT& point);
int32_t ShowCursor(bool show);

inline bool keyHeld(int32_t key) {
    return (GetAsyncKeyState(key) & keyHeldBit) != 0;
}

inline POINT cursorPosition() {
    POINT point{};
    GetCursorPos(point);
    return point;
}

/// Mouse messages carry the game position as two signed 16-bit halves.
constexpr LPARAM packPoint(POINT point) {
    return uint32_t{static_cast<uint16_t>(point.x)} | uint32_t{static_cast<uint16_t>(point.y)} << 16;
}

constexpr int16_t wheelDelta(WPARAM wParam) {
    return static_cast<int16_t>(wParam >> 16);
}

// There are no menus, dialogs, frames or display modes, and window coordinates are screen
// coordinates, so these have fixed answers and leave their arguments alone.

inline bool UpdateWindow(HWND) {
    return true;
}
inline bool InvalidateRect(HWND, const RECT*, bool) {
    return true;
}
inline bool AdjustWindowRect(RECT&, uint32_t, bool) {
    return true;
}
inline bool ScreenToClient(HWND, POINT&) {
    return true;
}
inline bool SetForegroundWindow(HWND) {
    return true;
}
inline bool BringWindowToTop(HWND) {
    return true;
}
inline bool SystemParametersInfoA(uint32_t, uint32_t, void*, uint32_t) {
    return true;
}
inline HICON LoadIconA(HINSTANCE, const char*) {
    return HICON{1};
}
inline HCURSOR LoadCursorFromFileA(const char*) {
    return HCURSOR{1};
}
inline HCURSOR SetCursor(HCURSOR) {
    return {};
}
inline bool DestroyMenu(HMENU) {
    return true;
}
inline bool DrawMenuBar(HWND) {
    return true;
}
inline bool RemoveMenu(HMENU, uint32_t, uint32_t) {
    return true;
}
inline int32_t GetMenuItemCount(HMENU) {
    return 0;
}
inline HMENU GetSubMenu(HMENU, int32_t) {
    return {};
}
inline HWND CreateDialogParamA(HINSTANCE, uint32_t /*resource*/, HWND, WNDPROC, LPARAM) {
    return {};
}
inline int32_t ChangeDisplaySettingsA(const DEVMODEA&, uint32_t) {
    return DISP_CHANGE_SUCCESSFUL;
}
inline void keybd_event(uint8_t, uint8_t, uint32_t, uintptr_t) {}

}  // namespace vantorel
