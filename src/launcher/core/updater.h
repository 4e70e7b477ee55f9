#pragma once

#include "launcher/core/backend.h"

namespace vantorel::launcher::core {

enum class update_result {
    nothing_installed,
    files_installed,
    launcher_replaced,  ///< It must start anew; the other files follow then.
    no_usable_key,
    unavailable,
    bad_signature,
    failed,
};

struct update_progress {
    std::string current_file;
    uint32_t file_number = 0;
    uint32_t file_count = 0;  ///< Of the whole manifest.
    double fraction = 0;      ///< Of all its bytes, how many are there.
};

/// Brings a game folder in line with the service's signed manifest.
struct updater {
    std::string site;       ///< Without a closing '/'.
    std::string channel;    ///< A folder of the update area, or empty.
    std::string game_dir;   ///< With its closing separator.
    std::string self_name;  ///< The launcher's own file in it.
    Bytes public_key;
    /// Called on the thread of `run`, about ten times a second while files download.
    std::function<void(const update_progress&)> progress;
    /// Empty: the workers sleep.
    pause_function pause;
    std::string error;  ///< Why the last run `failed`.

    update_result run(backend& backend);
};

}  // namespace vantorel::launcher::core
