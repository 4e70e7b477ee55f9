/*
 * Reads text files and resolves paths, leaving the length of a root and the spelling of names to
 * the system layer.
 */
#include "os/files.h"

#include "os/back_end.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel::os {

std::optional<std::string> readTextFile(const std::string& path) {
    const auto bytes = readFile(path);
    return bytes ? std::optional(std::string(asText(*bytes))) : std::nullopt;
}

std::string folderOf(std::string_view path) {
    // Without a separator `npos + 1` wraps to 0, which gives an empty folder; `a/b.txt` gives
    // `a/`.
    return std::string(path.substr(0, path.find_last_of("/\\") + 1));
}

std::string resolvePath(std::string_view base, std::string_view path) {
    std::string names(path);
    std::ranges::replace(names, '\\', '/');
    const size_t root = system::rootLength(names);
    std::string resolved = root ? names.substr(0, root) : std::string(base);
    for (const std::string_view name : split(std::string_view(names).substr(root), '/')) {
        if (name == ".")
            continue;
        if (!resolved.empty() && !resolved.ends_with('/') && !resolved.ends_with('\\'))
            resolved += '/';
        // Each name is looked up under the path resolved so far, so the names must be taken from
        // left to right.
        resolved += system::spellingOnDisk(resolved, name);
    }
    return resolved;
}

}  // namespace vantorel::os
