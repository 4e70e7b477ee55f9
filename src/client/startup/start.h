#pragma once

namespace vantorel {

/// Starts the diagnostics, enters the game folder and installs every group. Later calls do nothing.
extern "C" void vantorel_install();

/// Sets the standalone and client-text-blanked flags, which stay set for the whole run.
void setModeFlags();
/// Copies the client image into the arena and binds its imports and C runtime.
void bindClient();
/// Writes the system version, migrates old settings, installs the groups, links the code pointers and runs
/// the client's static constructors: what comes before `runGame`.
void installClient();
/// The flags and both, for a program that does not start the game. Once per process.
void prepareClient();

}  // namespace vantorel
