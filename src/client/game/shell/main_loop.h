#pragma once

namespace vantorel {

/// One turn of the game: the login screen, the lobby or the race, then chat and network.
void runFrame();

/// Serves messages and runs 60 frames a second until WM_QUIT, whose exit code it answers.
int runMainLoop();

}  // namespace vantorel
