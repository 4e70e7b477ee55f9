#pragma once

#include "launcher/core/updater.h"

namespace vantorel::launcher {

/// The progress as the window shows it.
using update_progress = core::update_progress;

/// The update of the game folder, and then of its banners.
struct updater : core::updater {
    /// Over the real network. The banners wait for the next start when the launcher has replaced itself.
    core::update_result run();
};

}  // namespace vantorel::launcher
