#pragma once

namespace vantorel {

/// Starts the diagnostics, enters the game folder and installs every group. Later calls do nothing.
extern "C" void vantorel_install();

/// Builds the client in the arena, up to where `runGame` can begin. Once per process.
void prepareClient();

}  // namespace vantorel
