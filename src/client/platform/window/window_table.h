#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "client/platform/window/user32.h"

namespace vantorel::window {

inline constexpr int32_t noTextLimit = std::numeric_limits<int32_t>::max();

struct Window {
    std::string className;
    WNDPROC procedure = nullptr;
    uint32_t style = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    HWND parent{};
    std::string title;  ///< Also the text of an edit box.
    uint32_t userData = 0;
    bool visible = false;
    bool isEditBox = false;
    int32_t selectionStart = 0;  ///< In bytes; either end may be the larger.
    int32_t selectionEnd = 0;
    int32_t textLimit = noTextLimit;
};

/// Null for a handle that names no window.
Window* findWindow(HWND handle);
/// The owner of the real window; 0 before it is made.
HWND mainWindowHandle();
bool mainWindowWantsDoubleClicks();

}  // namespace vantorel::window
