/*
 * Defines the process-wide objects and hands out references to them, so that other code shares the
 * same instances.
 */
#include "larkmoor/patcher/program_objects.h"

namespace vantorel::larkmoor {
namespace {

CTidewickApp theApp;
// Initialized at compile time, so it is ready even while theApp, defined before it, is
// constructed.
constinit PatcherWindows thePatcherWindows;
/// Nothing takes it.
[[maybe_unused]] Tolva::CriticalSection theIdleLock{Tolva::GetDefaultSpinCount(), false};
Tolva::CriticalSection theGameSettingsGuard{Tolva::GetDefaultSpinCount(), false};

}  // namespace

CTidewickApp& TheApp() {
    return theApp;
}

PatcherWindows& ThePatcherWindows() {
    return thePatcherWindows;
}

Tolva::CriticalSection& GameSettingsGuard() {
    return theGameSettingsGuard;
}

}  // namespace vantorel::larkmoor
