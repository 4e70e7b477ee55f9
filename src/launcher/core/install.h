#pragma once

#include "os/files.h"

#include <functional>

namespace vantorel::launcher::core {

enum class Installed { yes, cannotWrite, cannotReplace };

using Rename = std::function<bool(const std::string& from, const std::string& to)>;

/// Whenever the process ends, `target` is either the whole old file or the whole new one.
Installed installFile(const std::string& target, ByteSpan bytes);
/// The same for the running program, which stays behind under `previousLauncher`.
Installed installLauncher(const std::string& target, ByteSpan bytes, const Rename& rename = os::renameFile);

inline std::string previousLauncher(const std::string& path) {
    return path + ".old";
}

}  // namespace vantorel::launcher::core
