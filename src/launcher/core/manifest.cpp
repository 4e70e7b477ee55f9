#include "launcher/core/manifest.h"

#include "os/hex.h"
#include "os/text.h"

#include <algorithm>
#include <charconv>
#include <unordered_set>

namespace vantorel::launcher::core {
namespace {

std::optional<manifest_entry> parseEntry(std::string_view line) {
    const std::vector<std::string_view> words = words_of(line);
    if (words.size() < 3 || words[0].size() != digest_digits || !valid_manifest_path(words[2]))
        return std::nullopt;
    uint64_t size = 0;
    const char* const end = words[1].data() + words[1].size();
    if (const auto [stop, error] = std::from_chars(words[1].data(), end, size);
        error != std::errc() || stop != end)
        return std::nullopt;
    return manifest_entry{std::string(words[0]), size, std::string(words[2]),
                          words.size() > 3 && words[3] == "once"};
}

}  // namespace

std::optional<manifest_list> parse_manifest(std::string_view text) {
    // A list of another version is no list: read as empty, it would mark the folder complete.
    if (!text.starts_with(manifest_header))
        return std::nullopt;
    manifest_list entries;
    // The last line for a path counts, and game paths ignore case: two workers writing one file at once
    // could leave it whole by neither line.
    std::unordered_set<std::string> seen;
    const std::vector<std::string_view> lines = split(text, '\n');
    for (size_t line = lines.size() - 1; line > 0; --line)
        if (auto entry = parseEntry(lines[line]); entry && seen.insert(lowerCase(entry->path)).second)
            entries.push_back(std::move(*entry));
    std::ranges::reverse(entries);
    return entries;
}

bool valid_manifest_path(std::string_view path) {
    using namespace std::string_view_literals;
    if (path.find_first_of("\\:\0"sv) != path.npos)
        return false;
    if (path.ends_with('/'))
        path.remove_suffix(1);
    return std::ranges::none_of(
        split(path, '/'), [](std::string_view name) { return name.empty() || name == "." || name == ".."; });
}

void sort_manifest_entries(manifest_list& entries) {
    std::ranges::stable_partition(
        entries, [](const manifest_entry& entry) { return entry.path.find('/') == std::string::npos; });
}

std::string digest_to_hex(const std::optional<os::Sha256Digest>& digest) {
    return digest ? toHex(*digest) : std::string();
}

std::vector<std::string_view> words_of(std::string_view line) {
    constexpr std::string_view space = " \t\r\v\f";
    std::vector<std::string_view> words;
    for (size_t start = 0, end = 0; (start = line.find_first_not_of(space, end)) != line.npos;) {
        end = line.find_first_of(space, start);
        words.push_back(line.substr(start, end - start));
    }
    return words;
}

}  // namespace vantorel::launcher::core
