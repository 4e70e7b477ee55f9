#pragma once

#include <string>

namespace vantorel::os {

enum class BoxIcon { none, information, warning, error };

/// Prints "[caption] text" to standard error and, when there is a screen, waits for the player's OK. An empty
/// caption leaves the title to the system.
void showMessageBox(const std::string& caption, const std::string& text, BoxIcon icon = BoxIcon::error);

/// The same with Yes and No. Without a screen the answer is No.
bool askYesNo(const std::string& caption, const std::string& text, BoxIcon icon = BoxIcon::warning);

}  // namespace vantorel::os
