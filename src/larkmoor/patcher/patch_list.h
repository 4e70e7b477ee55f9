// Update.inf: which version of each file the server offers, or the game folder has.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vantorel::larkmoor {

struct PatchEntry {
    std::string directory;  ///< Begins and ends with a backslash.
    std::string fileName;
    int32_t version = 0;

    std::string key() const;
    /// Whether it names a file inside the game folder, in words that are harmless in an FTP command.
    bool isSafe() const;
    /// Directory and name as one path for the player, with a separator between them even where the
    /// directory lacks its closing one.
    std::string shownPath() const;
    bool operator==(const PatchEntry&) const = default;
};

struct PatchList {
    /// Nothing for a damaged list.
    static std::optional<PatchList> parse(std::string_view text);
    std::string text() const;

    /// An entry that is there already keeps its spelling and takes the version.
    void record(const PatchEntry& entry);

    int32_t count = 0;  ///< The version of the list as a whole.
    std::map<std::string, PatchEntry> entries;
};

/// The server's entries that the game folder lacks or has in any other version, in key order.
std::vector<PatchEntry> FindMissingPatches(const PatchList& server, const PatchList& local);

/// Whether the text can only mean one entry of a folder.
bool isPlainName(std::string_view name);
/// "\Data\a.pak" becomes "./Data/a.pak".
std::string ToLocalPath(std::string_view path);

}  // namespace vantorel::larkmoor
