#pragma once

#include "larkmoor/patcher/patcher_windows.h"
#include "larkmoor/patcher/settings.h"
#include "os/bytes.h"

namespace vantorel::larkmoor {

/// Makes the dialog and the logon object into the program's record; the dialog's start adds the web view.
PatcherWindows& CreatePatcherWindows(const Settings& settings, const Bytes& updateKey);

class CTidewickApp {
public:
    /// Checks the start key and runs the dialog to its end. The game folder is the current one; patches
    /// must be signed with the key.
    void InitInstance(std::string_view firstArgument, const Bytes& updateKey);
};

}  // namespace vantorel::larkmoor
