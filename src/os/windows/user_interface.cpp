// Before the system's headers, whose macros share its names.
#include "os/user_interface.h"

#include "os/windows/system.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

namespace vantorel::os {
namespace {

/// The records have the system's layouts, so that the calls take them as they are.
template <class Ours, class Systems>
constexpr bool sameLayout = sizeof(Ours) == sizeof(Systems) && alignof(Ours) == alignof(Systems);
static_assert(sameLayout<POINT, ::POINT> && sameLayout<SIZE, ::SIZE> && sameLayout<RECT, ::RECT>);
static_assert(sameLayout<MSG, ::MSG> && offsetof(MSG, pt) == offsetof(::MSG, pt));
static_assert(sameLayout<PAINTSTRUCT, ::PAINTSTRUCT> &&
              offsetof(PAINTSTRUCT, rcPaint) == offsetof(::PAINTSTRUCT, rcPaint));
static_assert(sameLayout<WNDCLASSEXW, ::WNDCLASSEXW> &&
              offsetof(WNDCLASSEXW, hIconSm) == offsetof(::WNDCLASSEXW, hIconSm));
static_assert(sameLayout<CREATESTRUCTW, ::CREATESTRUCTW>);
static_assert(sameLayout<TRACKMOUSEEVENT, ::TRACKMOUSEEVENT>);
static_assert(sameLayout<BITMAPINFOHEADER, ::BITMAPINFOHEADER> && sameLayout<BITMAPINFO, ::BITMAPINFO>);
static_assert(sameLayout<BITMAP, ::BITMAP> && offsetof(BITMAP, bmBits) == offsetof(::BITMAP, bmBits));

template <class To, class From>
To as(From value) {
    return reinterpret_cast<To>(value);
}

::HWND sys(HWND window) {
    return as<::HWND>(window);
}
::HDC sys(HDC context) {
    return as<::HDC>(context);
}
const wchar_t* sys(const char16_t* text) {
    return as<const wchar_t*>(text);
}

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass) {
    return ::RegisterClassExW(as<const ::WNDCLASSEXW*>(windowClass));
}

HWND CreateWindowExW(DWORD exStyle, const char16_t* className, const char16_t* windowName, DWORD style,
                     int32_t x, int32_t y, int32_t width, int32_t height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* parameter) {
    return as<HWND>(::CreateWindowExW(exStyle, sys(className), sys(windowName), style, x, y, width, height,
                                      sys(parent), as<::HMENU>(menu), as<::HINSTANCE>(instance), parameter));
}

BOOL DestroyWindow(HWND window) {
    return ::DestroyWindow(sys(window));
}

LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefWindowProcW(sys(window), message, wParam, lParam);
}

LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::CallWindowProcW(as<::WNDPROC>(procedure), sys(window), message, wParam, lParam);
}

// On 32 bits the system's headers name the calls of 32-bit values in their place.
#ifndef _WIN64
#undef SetWindowLongPtrW
#undef GetWindowLongPtrW
#endif

LONG_PTR SetWindowLongPtrW(HWND window, int32_t index, LONG_PTR value) {
#ifdef _WIN64
    return ::SetWindowLongPtrW(sys(window), index, value);
#else
    return ::SetWindowLongW(sys(window), index, LONG(value));
#endif
}

LONG_PTR GetWindowLongPtrW(HWND window, int32_t index) {
#ifdef _WIN64
    return ::GetWindowLongPtrW(sys(window), index);
#else
    return ::GetWindowLongW(sys(window), index);
#endif
}

BOOL ShowWindow(HWND window, int32_t command) {
    return ::ShowWindow(sys(window), command);
}

BOOL IsWindowVisible(HWND window) {
    return ::IsWindowVisible(sys(window));
}

HWND GetParent(HWND window) {
    return as<HWND>(::GetParent(sys(window)));
}

HWND SetFocus(HWND window) {
    return as<HWND>(::SetFocus(sys(window)));
}

HWND GetFocus() {
    return as<HWND>(::GetFocus());
}

int32_t GetWindowTextW(HWND window, char16_t* text, int32_t room) {
    return ::GetWindowTextW(sys(window), as<wchar_t*>(text), room);
}

int32_t GetWindowTextLengthW(HWND window) {
    return ::GetWindowTextLengthW(sys(window));
}

BOOL SetWindowTextW(HWND window, const char16_t* text) {
    return ::SetWindowTextW(sys(window), sys(text));
}

BOOL GetClientRect(HWND window, RECT* rect) {
    return ::GetClientRect(sys(window), as<::RECT*>(rect));
}

BOOL ScreenToClient(HWND window, POINT* point) {
    return ::ScreenToClient(sys(window), as<::POINT*>(point));
}

BOOL GetMessageW(MSG* message, HWND window, UINT first, UINT last) {
    return ::GetMessageW(as<::MSG*>(message), sys(window), first, last);
}

BOOL TranslateMessage(const MSG* message) {
    return ::TranslateMessage(as<const ::MSG*>(message));
}

LRESULT DispatchMessageW(const MSG* message) {
    return ::DispatchMessageW(as<const ::MSG*>(message));
}

BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageW(sys(window), message, wParam, lParam);
}

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(sys(window), message, wParam, lParam);
}

void PostQuitMessage(int32_t exitCode) {
    ::PostQuitMessage(exitCode);
}

BOOL TrackMouseEvent(TRACKMOUSEEVENT* track) {
    return ::TrackMouseEvent(as<::TRACKMOUSEEVENT*>(track));
}

BOOL InvalidateRect(HWND window, const RECT* rect, BOOL erase) {
    return ::InvalidateRect(sys(window), as<const ::RECT*>(rect), erase);
}

BOOL UpdateWindow(HWND window) {
    return ::UpdateWindow(sys(window));
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    return as<HDC>(::BeginPaint(sys(window), as<::PAINTSTRUCT*>(paint)));
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    return ::EndPaint(sys(window), as<const ::PAINTSTRUCT*>(paint));
}

HDC GetDC(HWND window) {
    return as<HDC>(::GetDC(sys(window)));
}

int32_t ReleaseDC(HWND window, HDC context) {
    return ::ReleaseDC(sys(window), sys(context));
}

HDC CreateCompatibleDC(HDC context) {
    return as<HDC>(::CreateCompatibleDC(sys(context)));
}

BOOL DeleteDC(HDC context) {
    return ::DeleteDC(sys(context));
}

HBITMAP CreateCompatibleBitmap(HDC context, int32_t width, int32_t height) {
    return as<HBITMAP>(::CreateCompatibleBitmap(sys(context), width, height));
}

HBITMAP CreateDIBSection(HDC context, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset) {
    return as<HBITMAP>(
        ::CreateDIBSection(sys(context), as<const ::BITMAPINFO*>(info), usage, bits, section, offset));
}

HGDIOBJ SelectObject(HDC context, HGDIOBJ object) {
    return ::SelectObject(sys(context), object);
}

BOOL DeleteObject(HGDIOBJ object) {
    return ::DeleteObject(object);
}

int32_t GetObjectW(HGDIOBJ object, int32_t room, void* description) {
    return ::GetObjectW(object, room, description);
}

HBRUSH CreateSolidBrush(COLORREF colour) {
    return as<HBRUSH>(::CreateSolidBrush(colour));
}

HFONT CreateFontW(int32_t height, int32_t width, int32_t escapement, int32_t orientation, int32_t weight,
                  DWORD italic, DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outputPrecision,
                  DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, const char16_t* face) {
    return as<HFONT>(::CreateFontW(height, width, escapement, orientation, weight, italic, underline,
                                   strikeOut, charSet, outputPrecision, clipPrecision, quality,
                                   pitchAndFamily, sys(face)));
}

int32_t FillRect(HDC context, const RECT* rect, HBRUSH brush) {
    return ::FillRect(sys(context), as<const ::RECT*>(rect), as<::HBRUSH>(brush));
}

BOOL BitBlt(HDC target, int32_t x, int32_t y, int32_t width, int32_t height, HDC source, int32_t sourceX,
            int32_t sourceY, DWORD operation) {
    return ::BitBlt(sys(target), x, y, width, height, sys(source), sourceX, sourceY, operation);
}

COLORREF SetTextColor(HDC context, COLORREF colour) {
    return ::SetTextColor(sys(context), colour);
}

COLORREF SetBkColor(HDC context, COLORREF colour) {
    return ::SetBkColor(sys(context), colour);
}

int32_t SetBkMode(HDC context, int32_t mode) {
    return ::SetBkMode(sys(context), mode);
}

int32_t DrawTextW(HDC context, const char16_t* text, int32_t length, RECT* rect, UINT format) {
    return ::DrawTextW(sys(context), sys(text), length, as<::RECT*>(rect), format);
}

BOOL GetTextExtentPoint32W(HDC context, const char16_t* text, int32_t length, SIZE* size) {
    return ::GetTextExtentPoint32W(sys(context), sys(text), length, as<::SIZE*>(size));
}

HMODULE LoadLibraryExW(const char16_t* path, HANDLE file, DWORD flags) {
    return as<HMODULE>(::LoadLibraryExW(sys(path), file, flags));
}

HANDLE LoadImageW(HINSTANCE instance, const char16_t* name, UINT type, int32_t width, int32_t height,
                  UINT flags) {
    return ::LoadImageW(as<::HINSTANCE>(instance), sys(name), type, width, height, flags);
}

HCURSOR LoadCursorW(HINSTANCE instance, const char16_t* name) {
    return as<HCURSOR>(::LoadCursorW(as<::HINSTANCE>(instance), sys(name)));
}

HCURSOR SetCursor(HCURSOR cursor) {
    return as<HCURSOR>(::SetCursor(as<::HCURSOR>(cursor)));
}

int32_t MessageBoxW(HWND owner, const char16_t* text, const char16_t* caption, UINT type) {
    const std::string narrowCaption = narrow(caption ? sys(caption) : L""),
                      narrowText = narrow(text ? sys(text) : L"");
    std::fprintf(stderr, "[%s] %s\n", narrowCaption.c_str(), narrowText.c_str());
    std::fflush(stderr);
    if (!hasScreen())
        return IDOK;
    return ::MessageBoxW(sys(owner), sys(text), sys(caption), type);
}

}  // namespace vantorel::os
