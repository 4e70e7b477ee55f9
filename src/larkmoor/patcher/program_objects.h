// The patcher's process-wide objects, made while the program starts in the order of their definitions.
#pragma once

#include "larkmoor/netlib/base/locks.h"
#include "larkmoor/patcher/application.h"

namespace vantorel::larkmoor {

/// The program's one application object.
CTidewickApp& TheApp();
/// The record through which the program's start and the dialog's input thread reach the long-lived
/// objects.
PatcherWindows& ThePatcherWindows();
/// Taken by the first build of the game settings.
Tolva::CriticalSection& GameSettingsGuard();

}  // namespace vantorel::larkmoor
