#pragma once

// The system's window interface as the launcher's window uses it: window classes and their procedures, the
// message queue, the edit and combo box controls, device contexts, bitmaps, brushes, fonts and text. The
// names, types, values and signatures are the system's own, for the calls that the programs make; on Windows
// each function is the system's, and on Linux a layer over SDL serves it. Text is UTF-16.
//
// On Windows this header must come before the system's headers, whose macros share these names.

#include <cstdint>

#if defined(_WIN32) && !defined(_WIN64)
#define VANTOREL_CALLBACK __stdcall
#else
#define VANTOREL_CALLBACK
#endif

namespace vantorel::os {

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using ATOM = uint16_t;
using COLORREF = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using LONG_PTR = intptr_t;
using HANDLE = void*;
using HGDIOBJ = void*;

struct HWND__;
struct HINSTANCE__;
struct HDC__;
struct HBRUSH__;
struct HFONT__;
struct HBITMAP__;
struct HICON__;
struct HCURSOR__;
struct HMENU__;
using HWND = HWND__*;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using HDC = HDC__*;
using HBRUSH = HBRUSH__*;
using HFONT = HFONT__*;
using HBITMAP = HBITMAP__*;
using HICON = HICON__*;
using HCURSOR = HCURSOR__*;
using HMENU = HMENU__*;

using WNDPROC = LRESULT(VANTOREL_CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

struct POINT {
    LONG x, y;
};
struct SIZE {
    LONG cx, cy;
};
struct RECT {
    LONG left, top, right, bottom;
};

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};

struct WNDCLASSEXW {
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int32_t cbClsExtra;
    int32_t cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char16_t* lpszMenuName;
    const char16_t* lpszClassName;
    HICON hIconSm;
};

/// What WM_CREATE's lParam points to: the arguments of `CreateWindowExW`.
struct CREATESTRUCTW {
    void* lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int32_t cy, cx, y, x;
    LONG style;
    const char16_t* lpszName;
    const char16_t* lpszClass;
    DWORD dwExStyle;
};

struct TRACKMOUSEEVENT {
    DWORD cbSize;
    DWORD dwFlags;
    HWND hwndTrack;
    DWORD dwHoverTime;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;  ///< Negative for rows from the top down.
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
struct RGBQUAD {
    BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    void* bmBits;
};

// Messages.
inline constexpr UINT WM_CREATE = 0x0001, WM_DESTROY = 0x0002, WM_SETFOCUS = 0x0007, WM_KILLFOCUS = 0x0008,
                      WM_SETTEXT = 0x000C, WM_GETTEXT = 0x000D, WM_GETTEXTLENGTH = 0x000E, WM_PAINT = 0x000F,
                      WM_CLOSE = 0x0010, WM_QUIT = 0x0012, WM_ERASEBKGND = 0x0014, WM_SETFONT = 0x0030,
                      WM_GETFONT = 0x0031, WM_SETICON = 0x0080, WM_NCHITTEST = 0x0084, WM_KEYDOWN = 0x0100,
                      WM_KEYUP = 0x0101, WM_CHAR = 0x0102, WM_COMMAND = 0x0111, WM_SYSCOMMAND = 0x0112,
                      WM_CTLCOLOREDIT = 0x0133, WM_CTLCOLORLISTBOX = 0x0134, WM_MOUSEMOVE = 0x0200,
                      WM_LBUTTONDOWN = 0x0201, WM_LBUTTONUP = 0x0202, WM_MOUSEWHEEL = 0x020A,
                      WM_MOUSELEAVE = 0x02A3, WM_USER = 0x0400, WM_APP = 0x8000;
inline constexpr WPARAM SC_CLOSE = 0xF060;
/// One notch of the wheel in the delta of WM_MOUSEWHEEL.
inline constexpr int32_t WHEEL_DELTA = 120;

// Window styles.
inline constexpr DWORD WS_POPUP = 0x80000000, WS_CHILD = 0x40000000, WS_VISIBLE = 0x10000000,
                       WS_BORDER = 0x00800000, WS_VSCROLL = 0x00200000, WS_SYSMENU = 0x00080000,
                       WS_MINIMIZEBOX = 0x00020000, WS_TABSTOP = 0x00010000;
inline constexpr DWORD ES_PASSWORD = 0x0020, ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr int32_t CW_USEDEFAULT = int32_t(0x80000000);

// Control messages and notifications.
inline constexpr UINT EM_GETSEL = 0x00B0, EM_SETSEL = 0x00B1, EM_LIMITTEXT = 0x00C5, EM_SETLIMITTEXT = 0x00C5,
                      EM_GETLIMITTEXT = 0x00D5;
inline constexpr UINT CB_ADDSTRING = 0x0143, CB_GETCOUNT = 0x0146, CB_GETCURSEL = 0x0147,
                      CB_RESETCONTENT = 0x014B, CB_SETCURSEL = 0x014E, CB_GETDROPPEDCONTROLRECT = 0x0152,
                      CB_GETITEMHEIGHT = 0x0154, CB_GETDROPPEDSTATE = 0x0157;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr WORD CBN_SELCHANGE = 1;

inline constexpr int32_t GWLP_WNDPROC = -4, GWLP_USERDATA = -21;
inline constexpr LRESULT HTCLIENT = 1, HTCAPTION = 2;

// Keys.
inline constexpr WPARAM VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_SHIFT = 0x10, VK_CONTROL = 0x11,
                        VK_ESCAPE = 0x1B, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26,
                        VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_DELETE = 0x2E;

// Showing.
inline constexpr int32_t SW_HIDE = 0, SW_SHOWNORMAL = 1, SW_SHOWMINIMIZED = 2, SW_SHOW = 5, SW_MINIMIZE = 6,
                         SW_SHOWMINNOACTIVE = 7, SW_SHOWDEFAULT = 10, SW_FORCEMINIMIZE = 11;
inline constexpr WPARAM ICON_SMALL = 0, ICON_BIG = 1;

// Resources and images.
inline constexpr UINT IMAGE_BITMAP = 0, IMAGE_ICON = 1;
inline constexpr UINT LR_DEFAULTCOLOR = 0x0000, LR_CREATEDIBSECTION = 0x2000;
inline constexpr DWORD LOAD_LIBRARY_AS_DATAFILE = 0x00000002, LOAD_LIBRARY_AS_IMAGE_RESOURCE = 0x00000020;
inline constexpr uint16_t idcArrow = 32512, idcHand = 32649;

inline constexpr DWORD TME_LEAVE = 0x00000002;

// Painting.
inline constexpr int32_t TRANSPARENT = 1, OPAQUE = 2;
inline constexpr UINT DT_LEFT = 0x0000, DT_CENTER = 0x0001, DT_RIGHT = 0x0002, DT_VCENTER = 0x0004,
                      DT_SINGLELINE = 0x0020, DT_NOCLIP = 0x0100, DT_CALCRECT = 0x0400, DT_NOPREFIX = 0x0800,
                      DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000;
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr UINT BI_RGB = 0, DIB_RGB_COLORS = 0;
inline constexpr int32_t FW_NORMAL = 400, FW_BOLD = 700;
inline constexpr DWORD DEFAULT_CHARSET = 1, OUT_DEFAULT_PRECIS = 0, CLIP_DEFAULT_PRECIS = 0,
                       CLEARTYPE_QUALITY = 5, DEFAULT_PITCH = 0, FF_DONTCARE = 0;

// Message boxes.
inline constexpr UINT MB_OK = 0x00000000, MB_ICONERROR = 0x00000010, MB_ICONWARNING = 0x00000030,
                      MB_ICONINFORMATION = 0x00000040;
inline constexpr int32_t IDOK = 1;

constexpr COLORREF RGB(uint8_t red, uint8_t green, uint8_t blue) {
    return COLORREF(red) | COLORREF(green) << 8 | COLORREF(blue) << 16;
}
constexpr WORD LOWORD(uintptr_t value) {
    return WORD(value & 0xFFFF);
}
constexpr WORD HIWORD(uintptr_t value) {
    return WORD(value >> 16 & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return WPARAM(low) | WPARAM(high) << 16;
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return LPARAM(DWORD(low) | DWORD(high) << 16);
}
/// The signed coordinates of a mouse message's point.
constexpr int32_t GET_X_LPARAM(LPARAM value) {
    return int16_t(LOWORD(uintptr_t(value)));
}
constexpr int32_t GET_Y_LPARAM(LPARAM value) {
    return int16_t(HIWORD(uintptr_t(value)));
}
constexpr int32_t GET_WHEEL_DELTA_WPARAM(WPARAM value) {
    return int16_t(HIWORD(value));
}
/// A resource's number where a call takes its name.
inline const char16_t* MAKEINTRESOURCEW(uint16_t id) {
    return reinterpret_cast<const char16_t*>(uintptr_t(id));
}

// Classes, windows and their procedures.
ATOM RegisterClassExW(const WNDCLASSEXW* windowClass);
HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style,
                     int32_t x, int32_t y, int32_t width, int32_t height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* parameter);
BOOL DestroyWindow(HWND window);
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LONG_PTR SetWindowLongPtrW(HWND window, int32_t index, LONG_PTR value);
LONG_PTR GetWindowLongPtrW(HWND window, int32_t index);
BOOL ShowWindow(HWND window, int32_t command);
BOOL IsWindowVisible(HWND window);
HWND GetParent(HWND window);
HWND SetFocus(HWND window);
HWND GetFocus();
int32_t GetWindowTextW(HWND window, char16_t* text, int32_t room);
int32_t GetWindowTextLengthW(HWND window);
BOOL SetWindowTextW(HWND window, const char16_t* text);
BOOL GetClientRect(HWND window, RECT* rect);
BOOL ScreenToClient(HWND window, POINT* point);

// The message queue.
BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last);
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
/// From any thread.
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int32_t exitCode);
BOOL TrackMouseEvent(TRACKMOUSEEVENT* track);

// Painting.
BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase);
BOOL UpdateWindow(HWND window);
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);
HDC GetDC(HWND window);
int32_t ReleaseDC(HWND window, HDC context);
HDC CreateCompatibleDC(HDC context);
BOOL DeleteDC(HDC context);
HBITMAP CreateCompatibleBitmap(HDC context, int32_t width, int32_t height);
HBITMAP CreateDIBSection(HDC context, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
HGDIOBJ SelectObject(HDC context, HGDIOBJ object);
BOOL DeleteObject(HGDIOBJ object);
int32_t GetObjectW(HGDIOBJ object, int32_t room, void* description);
HBRUSH CreateSolidBrush(COLORREF colour);
HFONT CreateFontW(int32_t height, int32_t width, int32_t escapement, int32_t orientation, int32_t weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outputPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char16_t* face);
int32_t FillRect(HDC context, const RECT* rect, HBRUSH brush);
BOOL BitBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t sourceX,
            int32_t sourceY, DWORD operation);
COLORREF SetTextColor(HDC context, COLORREF colour);
COLORREF SetBkColor(HDC context, COLORREF colour);
int32_t SetBkMode(HDC context, int32_t mode);
/// A length of -1 is a terminated text.
int32_t DrawTextW(HDC context, const char16_t* text, int32_t length, RECT* rect, UINT format);
BOOL GetTextExtentPoint32W(HDC context, const char16_t* text, int32_t length, SIZE* size);

// Resources, cursors and boxes.
HMODULE LoadLibraryExW(const char16_t* path, HANDLE file, DWORD flags);
/// IMAGE_BITMAP or IMAGE_ICON of a module's resources, by `MAKEINTRESOURCEW`; null when it has none.
HANDLE LoadImageW(HINSTANCE instance, const char16_t* name, UINT type, int32_t width, int32_t height,
                  UINT flags);
/// Of the system's cursors, by `MAKEINTRESOURCEW(idcArrow)` or `MAKEINTRESOURCEW(idcHand)`.
HCURSOR LoadCursorW(HINSTANCE instance, const char16_t* name);
HCURSOR SetCursor(HCURSOR cursor);
/// Modal: messages of the owner's thread go on being served while the box is open. Prints "[caption] text" to
/// standard error first; without a screen (tests) no box is shown and the answer is IDOK.
int32_t MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT type);

}  // namespace vantorel::os
