#pragma once

#include "client/host/record.h"
#include "client/host/win_types.h"

namespace vantorel {

/// Null until the window exists.
inline constexpr Global<HWND> mainWindow{0x9e8f40};
inline constexpr Global<uint32_t> programInstance{0x9e8fd0};

/// Written by the window procedure. Keys and clicks count only while it is set.
inline constexpr Global<bool> windowActive{0x9e95e0};

/// The window's corner on the screen, stored on WM_MOVING.
inline constexpr Global<int32_t> windowLeft{0x9e95e8};
inline constexpr Global<int32_t> windowTop{0x9e95f4};

/// timeGetTime of the last frame.
inline constexpr Global<uint32_t> lastFrameTime{0x9e91bc};

/// The player's place in the room, as the server gave it.
inline constexpr Global<int32_t> ownRoomSlot{0x9ea0c0};

/// The channel card that was last clicked.
inline constexpr Global<int32_t> chosenChannel{0x9e9728};

}  // namespace vantorel
