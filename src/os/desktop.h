#pragma once

#include <cstdint>
#include <string>

namespace vantorel::os {

/// Asks every top-level window of the other programs on the desktop whose title is `title` to close, as
/// its close box would. A window that does not answer within a second is left alone. Answers how many
/// were asked.
int closeOtherProgramsWindows(const std::string& title);

/// Below a separator, adds an entry to the system menu of the window (its system handle) with the text that
/// the program's resources hold as `textId`, unless that is empty. Where the window manager keeps the
/// windows' menus, as it does on Linux, they stay as it makes them.
void addSystemMenuEntry(void* systemWindow, uint16_t textId, uint32_t command);

inline constexpr int32_t SM_CXSCREEN = 0, SM_CYSCREEN = 1;
/// The width (SM_CXSCREEN) or the height (SM_CYSCREEN) of the primary screen in pixels; 0 for another index,
/// or where no screen is open to the program.
int32_t GetSystemMetrics(int32_t index);

}  // namespace vantorel::os
