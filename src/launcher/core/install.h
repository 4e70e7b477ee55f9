#pragma once

#include "os/files.h"

#include <functional>

namespace vantorel::launcher::core {

enum class install_result { yes, cannot_write, cannot_replace };

using rename_function = std::function<bool(const std::string& from, const std::string& to)>;

/// Whenever the process ends, `target` is either the whole old file or the whole new one.
install_result install_file(const std::string& target, ByteSpan bytes);
/// The same for the running program, which stays behind under `previous_launcher`.
install_result install_launcher(const std::string& target, ByteSpan bytes,
                                const rename_function& rename = os::renameFile);

inline std::string previous_launcher(const std::string& path) {
    return path + ".old";
}

}  // namespace vantorel::launcher::core
