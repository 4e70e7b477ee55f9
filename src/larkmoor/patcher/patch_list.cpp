/*
 * Converts the text of a patch list to a map of entries and back, and compares two such lists.
 * Parsing insists on a complete file section but tolerates an unreadable version of the list as a
 * whole. It does not judge the paths it reads: isSafe does that, and must be asked before an entry
 * is used to reach a file. Entries are matched by their lower-cased key throughout, while their
 * own spelling is kept for paths and for output.
 */
#include "larkmoor/patcher/patch_list.h"

#include "os/text.h"
#include "os/text_reader.h"

#include <algorithm>

namespace vantorel::larkmoor {
namespace {

constexpr size_t longestPath = 259;

/// Of a line such as "count= 5"; the blank is needed.
std::optional<int32_t> numberAfterWord(std::optional<std::string_view> line) {
    WordReader words(line.value_or(""));
    words.word();
    const int32_t number = words.integer();
    return words.ok() ? std::optional(number) : std::nullopt;
}

// Leaves the reader just behind the line that matched, so that the caller's next line is the one
// with the number of entries.
bool skipPast(LineReader& lines, std::string_view beginning) {
    while (const auto line = lines.next())
        if (line->starts_with(beginning))
            return true;
    return false;
}

}  // namespace

// A name of nothing but dots and blanks is refused, and so is an empty one, since the search then
// finds no other character. "a..b" passes.
bool isPlainName(std::string_view name) {
    const auto isForbidden = [](unsigned char code) {
        return code < ' ' || code == 0x7f || code == '/' || code == '\\' || code == ':';
    };
    // Windows drops closing dots and blanks, so ".. " is as bad as "..".
    return name.find_first_not_of(". ") != name.npos && std::ranges::none_of(name, isForbidden);
}

// Adds no separator: "Data\" becomes ".Data/", which isSafe refuses because it does not begin with
// "./".
std::string ToLocalPath(std::string_view path) {
    std::string local = "." + std::string(path);
    std::ranges::replace(local, '\\', '/');
    return local;
}

std::string PatchEntry::key() const {
    return lowerCase(directory + fileName);
}

bool PatchEntry::isSafe() const {
    const std::string folder = ToLocalPath(directory);
    if (!folder.starts_with("./") || !folder.ends_with('/') ||
        directory.size() + fileName.size() > longestPath)
        return false;
    // The leading dot and empty pieces between separators do not lead out of the folder. In
    // "\Data\..\" the piece ".." is neither, and fails isPlainName.
    const auto staysInside = [](std::string_view name) {
        return name.empty() || name == "." || isPlainName(name);
    };
    return isPlainName(fileName) && std::ranges::all_of(split(folder, '/'), staysInside);
}

std::string PatchEntry::shownPath() const {
    return directory + (directory.ends_with('\\') ? "" : "\\") + fileName;
}

std::optional<PatchList> PatchList::parse(std::string_view text) {
    LineReader lines(text);
    lines.next();
    PatchList list{.count = numberAfterWord(lines.next()).value_or(0)};
    // -1 stands for a missing section as well as for an unreadable number, so that a list of 0
    // entries remains valid.
    const int32_t entryCount = skipPast(lines, "[files]") ? numberAfterWord(lines.next()).value_or(-1) : -1;
    if (entryCount < 0)
        return std::nullopt;
    for (int32_t index = 0; index < entryCount; ++index) {
        // A line that is missing is split as an empty one and has too few fields, so a list that
        // ends early is refused as a whole.
        const std::vector<std::string_view> fields = split(lines.next().value_or(""), ',');
        if (fields.size() < 3)
            return std::nullopt;
        const PatchEntry entry{std::string(fields[0]), std::string(fields[1]), leadingInt(fields[2])};
        // Of two entries with the same key the first stays, so the map can be smaller than the
        // number read above.
        list.entries.emplace(entry.key(), entry);
    }
    return list;
}

std::string PatchList::text() const {
    std::string lines = format("[Version]\ncount= %d\n[files]\nFiles= %zu\n", count, entries.size());
    for (const auto& [key, entry] : entries)
        lines += entry.directory + ',' + entry.fileName + ',' + std::to_string(entry.version) + "\n";
    return lines;
}

void PatchList::record(const PatchEntry& entry) {
    entries.try_emplace(entry.key(), entry).first->second.version = entry.version;
}

std::vector<PatchEntry> FindMissingPatches(const PatchList& server, const PatchList& local) {
    std::vector<PatchEntry> missing;
    for (const auto& [key, entry] : server.entries) {
        const auto held = local.entries.find(key);
        // Any difference counts, not only a higher number: with 7 held and 5 on the server, the
        // file is fetched again.
        if (held == local.entries.end() || held->second.version != entry.version)
            missing.push_back(entry);
    }
    return missing;
}

}  // namespace vantorel::larkmoor
