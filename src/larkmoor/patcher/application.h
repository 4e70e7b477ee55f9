#pragma once

#include "larkmoor/patcher/settings.h"

namespace vantorel::larkmoor {

class CTidewickApp {
public:
    /// The game folder is the current one.
    CTidewickApp();

    /// Checks the start key and runs the dialog to its end.
    void InitInstance(std::string_view firstArgument);

private:
    Settings settings_;
};

}  // namespace vantorel::larkmoor
