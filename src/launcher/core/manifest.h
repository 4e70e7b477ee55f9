// The list of files that a game folder must hold. See docs/formats/launcher.md.
#pragma once

#include "os/crypto.h"

#include <string>
#include <string_view>

namespace vantorel::launcher::core {

inline constexpr std::string_view manifest_header = "vantorel-manifest 1";
inline constexpr size_t digest_digits = 64;

struct manifest_entry {
    std::string sha256;
    uint64_t size = 0;
    std::string path;   ///< Below the game folder, with '/' between its names.
    bool once = false;  ///< install_result when it is missing, and never replaced.
};
using manifest_list = std::vector<manifest_entry>;

/// Empty for a wrong header. Bad lines are skipped, and only the last entry of a path is kept.
std::optional<manifest_list> parse_manifest(std::string_view text);
/// Whether the path names something inside the game folder.
bool valid_manifest_path(std::string_view path);
/// Puts the files that lie directly in the game folder first.
void sort_manifest_entries(manifest_list& entries);

/// No digest gives no text, which no listed digest equals.
std::string digest_to_hex(const std::optional<os::Sha256Digest>& digest);
/// The pieces of a line between its white space.
std::vector<std::string_view> words_of(std::string_view line);

}  // namespace vantorel::launcher::core
