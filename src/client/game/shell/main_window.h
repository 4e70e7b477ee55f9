#pragma once

#include "client/platform/window/user32.h"

namespace vantorel {

/// Opens the game's window and makes its edit boxes. False when there is no display for it.
bool createMainWindow();

LRESULT windowProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);

}  // namespace vantorel
