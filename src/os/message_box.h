#pragma once

#include <cstdint>
#include <string_view>

namespace vantorel::os {

enum class BoxIcon { none, information, warning, error };

// Neither takes memory from the heap, so that a program whose heap has failed can still say why it ends.
// Texts longer than a few thousand characters are cut in the box, never on standard error.

/// Prints "[caption] text" to standard error and, when there is a screen, waits for the player's OK. An empty
/// caption leaves the title to the system.
void showMessageBox(std::string_view caption, std::string_view text, BoxIcon icon = BoxIcon::error);

/// The same with Yes and No. Without a screen the answer is No.
bool askYesNo(std::string_view caption, std::string_view text, BoxIcon icon = BoxIcon::warning);

/// The styles and the answer of `MessageBoxA` that the programs use, as the system numbers them.
inline constexpr uint32_t boxOkButton = 0x0, boxErrorIcon = 0x10;
inline constexpr int32_t boxOkAnswer = 1;

/// The system's message box, owned by the window (its system handle, or null), with the caption and the text
/// as the program's own bytes; answers the button that closed it. The text goes to standard error first, as
/// "[caption] text"; without a screen, the box is not shown and the answer is OK.
int32_t MessageBoxA(void* owner, const char* text, const char* caption, uint32_t style);

#ifndef _WIN32
/// Where the system has no boxes that belong to a window, as on Linux, the window kit draws those that its
/// windows own: `MessageBoxA` hands a box whose owner is not null to this.
using OwnedBoxDrawer = int32_t (*)(void* owner, const char* text, const char* caption, uint32_t style);
void drawOwnedBoxes(OwnedBoxDrawer drawer);
#endif

}  // namespace vantorel::os
