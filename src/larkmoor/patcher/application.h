#pragma once

#include "larkmoor/patcher/patcher_windows.h"
#include "larkmoor/patcher/settings.h"
#include "os/bytes.h"

namespace vantorel::larkmoor {

/// Makes the dialog and the logon object; the dialog's start adds the web view.
PatcherWindows& CreatePatcherWindows(const Settings& settings, const Bytes& updateKey);

class CTidewickApp {
public:
    /// The game folder is the current one. Patches must be signed with the key.
    explicit CTidewickApp(Bytes updateKey);

    /// Checks the start key and runs the dialog to its end.
    void InitInstance(std::string_view firstArgument);

private:
    Settings settings_;
    Bytes updateKey_;
};

}  // namespace vantorel::larkmoor
