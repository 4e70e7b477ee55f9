#pragma once

#include "client/platform/window/user32.h"

namespace vantorel {

/// Opens the game's window, shown as the show command says, and makes its edit boxes. False when there is no
/// display for it.
bool createMainWindow(int32_t showCommand = SW_SHOWDEFAULT);

LRESULT windowProc(HWND window, uint32_t message, WPARAM wParam, LPARAM lParam);

}  // namespace vantorel
