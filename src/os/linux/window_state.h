#pragma once

// The records behind the handles of the window interface, shared by the files that serve it on Linux. All of
// it belongs to the one thread that makes the windows; only the posted queue is reached from others.

#include "os/resource_module.h"
#include "os/user_interface.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace vantorel::os {

/// Rows from the top down, one 0x00RRGGBB pixel each: the layout of a 32-bit bitmap of the system.
struct Pixels {
    int32_t width = 0, height = 0;
    std::vector<uint32_t> rows;

    Pixels() = default;
    Pixels(int32_t w, int32_t h) : width(w), height(h), rows(size_t(w) * size_t(h)) {}
    uint32_t& at(int32_t x, int32_t y) { return rows[size_t(y) * size_t(width) + size_t(x)]; }
};

/// From a COLORREF (0x00BBGGRR) to a pixel (0x00RRGGBB) and back.
constexpr uint32_t pixelOf(COLORREF colour) {
    return (colour & 0xFF) << 16 | (colour & 0xFF00) | (colour >> 16 & 0xFF);
}

enum class GdiKind { brush, font, bitmap };

/// Every object that `SelectObject` and `DeleteObject` take; the handle types are this record by another
/// name.
struct GdiObject {
    GdiKind kind;
    COLORREF colour = 0;  ///< Of a brush.
    int32_t height = 0;   ///< Of a font's characters, in pixels.
    bool bold = false;
    std::string face;
    Pixels pixels;  ///< Of a bitmap.
    HDC selectedInto = nullptr;
};

struct Window;

}  // namespace vantorel::os

struct vantorel::os::HBRUSH__ : vantorel::os::GdiObject {};
struct vantorel::os::HFONT__ : vantorel::os::GdiObject {};
struct vantorel::os::HBITMAP__ : vantorel::os::GdiObject {};

/// A loaded icon: its picture with straight alpha, red first.
struct vantorel::os::HICON__ {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

struct vantorel::os::HCURSOR__ {
    int32_t systemCursor;
};

/// A program file opened for its resources, or the running program's own module.
struct vantorel::os::HINSTANCE__ {
    std::optional<ResourceModule> module;
};

/// Where a device context draws: the window's share of its top-level picture, or the selected bitmap.
struct vantorel::os::HDC__ {
    HWND window = nullptr;
    HBITMAP selected = nullptr;  ///< Of a memory context.
    std::unique_ptr<HBITMAP__> stock;
    HFONT font = nullptr;
    COLORREF text = 0, background = 0xFFFFFF;
    int32_t backgroundMode = OPAQUE;
    POINT origin{};  ///< Of the window's client area in the target.
    RECT clip{};     ///< In the target.
};

namespace vantorel::os {

/// What a control class keeps besides the window's own fields.
struct ControlState {
    virtual ~ControlState() = default;
};

struct WindowClass {
    std::u16string name;
    WNDPROC procedure;
    HCURSOR cursor;
    HBRUSH background;
};

}  // namespace vantorel::os

struct vantorel::os::HWND__ {
    WindowClass* windowClass = nullptr;
    WNDPROC procedure = nullptr;
    DWORD style = 0;
    std::u16string text;
    HWND parent = nullptr;
    std::vector<HWND> children;
    RECT rect{};  ///< In the parent's client area; for a top-level window, its size alone.
    bool visible = false;
    bool invalid = false, erase = false;
    RECT update{};  ///< Of an invalid window, in its client area.
    bool tracksLeave = false;
    HFONT font = nullptr;
    LONG_PTR userData = 0;
    std::unique_ptr<ControlState> control;
    // Of a top-level window.
    SDL_Window* sdl = nullptr;
    Pixels picture;
    bool stale = false;  ///< Painted since it was last shown.
    HICON icons[2] = {};
};

namespace vantorel::os {

bool isWindow(HWND window);
/// The queue's share of a window's life: where SDL's events find it, and what it drops when it goes.
void addTopLevel(HWND window);
void removeTopLevel(HWND window);
void forgetWindow(HWND window);
HWND topLevelOf(HWND window);
/// The window's client area in its top-level picture.
RECT rectInTopLevel(HWND window);
bool contains(const RECT& rect, int32_t x, int32_t y);
RECT intersection(const RECT& a, const RECT& b);

/// A context of the window that may draw outside its client area, within `clip` (in its client coordinates),
/// as a dropped list does. Freed with `ReleaseDC`.
HDC contextBeyondClient(HWND window, const RECT& clip);

/// The controls' classes, registered with the first window.
LRESULT VANTOREL_CALLBACK editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT VANTOREL_CALLBACK comboProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

/// The list of a combo box that is dropped down: it takes the mouse while it is open. Null when none is.
HWND droppedCombo();
/// In its top-level picture.
RECT droppedListRect(HWND combo);

/// The height of a font's lines (ascent and descent), in pixels.
int32_t lineHeight(HFONT font);
/// Where the text's characters start, in pixels from its left: one more than the characters.
std::vector<int32_t> characterEdges(HFONT font, std::u16string_view text);

/// Draws the box of `MessageBoxW` over the picture that its window presents.
struct OpenBox {
    HWND owner;
    std::u16string caption, text;
    bool answered = false;
    RECT button{};  ///< Its OK button in the picture, where `drawBox` put it.
};
void drawBox(Pixels& target, OpenBox& box);
OpenBox* openBox();

/// The font of a window that has none, as the system's.
HFONT defaultFont();

}  // namespace vantorel::os
