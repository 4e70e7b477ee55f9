#pragma once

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

}  // namespace vantorel::os
