#pragma once

namespace vantorel {

/// Starts the diagnostics, enters the game folder and installs every group. Later calls do nothing.
extern "C" void vantorel_install();

/// Sets the standalone and client-text-blanked flags, which stay set for the whole run.
void setModeFlags();
/// Binds the client's imports and C runtime. The arena's set-up has put the client image in place.
void bindClient();
/// Writes the system version, migrates old settings, installs the groups, links the code pointers and runs
/// the client's static constructors: what comes before `runGame`. The program's export jumps, when it has
/// them, are pointed once the groups are installed, at what the registry then gives their addresses.
void installClient(void (*pointExports)() = nullptr);
/// The flags and both, for a program that does not start the game. Once per process.
void prepareClient();

}  // namespace vantorel
