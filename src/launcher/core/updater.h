#pragma once

#include "launcher/core/backend.h"

namespace vantorel::launcher::core {

enum class UpdateResult {
    nothingInstalled,
    filesInstalled,
    launcherReplaced,  ///< It must start anew; the other files follow then.
    noUsableKey,
    unavailable,
    badSignature,
    failed,
};

struct UpdateProgress {
    std::string currentFile;
    uint32_t fileNumber = 0;
    uint32_t fileCount = 0;  ///< Of the whole manifest.
    double fraction = 0;     ///< Of all its bytes, how many are there.
};

/// Brings a game folder in line with the service's signed manifest.
struct Updater {
    std::string site;      ///< Without a closing '/'.
    std::string channel;   ///< A folder of the update area, or empty.
    std::string gameDir;   ///< With its closing separator.
    std::string selfName;  ///< The launcher's own file in it.
    Bytes publicKey;
    /// Called on the thread of `run`, about ten times a second while files download.
    std::function<void(const UpdateProgress&)> progress;
    std::string error;  ///< Why the last run `failed`.

    UpdateResult run(Backend& backend);
};

}  // namespace vantorel::launcher::core
