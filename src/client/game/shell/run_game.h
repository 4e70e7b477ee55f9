#pragma once

#include "client/platform/window/user32.h"

#include <cstdint>

namespace vantorel {

/// Runs the game until its window closes, and answers the exit code. The command line holds the account, the
/// password and the launch key; the show command is how the main window first shows.
int runGame(HINSTANCE instance, HINSTANCE previousInstance, const char* commandLine, int32_t showCommand);

}  // namespace vantorel
