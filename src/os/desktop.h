#pragma once

#include <string>

namespace vantorel::os {

/// Asks every top-level window of the other programs on the desktop whose title is `title` to close, as
/// its close box would. A window that does not answer within a second is left alone. Answers how many
/// were asked.
int closeOtherProgramsWindows(const std::string& title);

}  // namespace vantorel::os
