// The list of files that a game folder must hold. See docs/formats/launcher.md.
#pragma once

#include "os/crypto.h"

#include <string>
#include <string_view>

namespace vantorel::launcher::core {

inline constexpr std::string_view manifestHeader = "vantorel-manifest 1";
inline constexpr size_t digestDigits = 64;

struct ManifestEntry {
    std::string sha256;
    uint64_t size = 0;
    std::string path;   ///< Below the game folder, with '/' between its names.
    bool once = false;  ///< Installed when it is missing, and never replaced.
};
using Manifest = std::vector<ManifestEntry>;

/// Empty for a wrong header. Bad lines are skipped, and only the last entry of a path is kept.
std::optional<Manifest> parseManifest(std::string_view text);
/// Whether the path names something inside the game folder.
bool validManifestPath(std::string_view path);
/// Puts the files that lie directly in the game folder first.
void sortManifestEntries(Manifest& entries);

/// No digest gives no text, which no listed digest equals.
std::string digestToHex(const std::optional<os::Sha256Digest>& digest);
/// The pieces of a line between its white space.
std::vector<std::string_view> wordsOf(std::string_view line);

}  // namespace vantorel::launcher::core
