/*
 * Holds a settings file as lines without their ends, so that comments, blank lines and unknown
 * entries keep their place through a load and a save. Lookups go through `find_section` and
 * `find_entry`, which scan the lines anew on each call and ignore case, so there is no index to
 * keep in step when `set` changes the lines. Where a section or key occurs twice, the first one
 * counts. Changes stay in memory until `save` writes the whole file; `save` does not test
 * `readable`, which is left to the caller.
 */
#include "launcher/ini_document.h"

#include "os/files.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel::launcher {
namespace {

constexpr std::string_view byte_order_mark = "\xef\xbb\xbf";

/// The section that a header line names; none for any other line.
std::optional<std::string_view> header_name(std::string_view line) {
    const std::string_view trimmed = trim(line);
    // The size test also keeps `front` and `back` off an empty line. `[ Video ]` names `Video`,
    // while `[Video] ; note` does not end in a bracket and is no header.
    if (trimmed.size() < 2 || trimmed.front() != '[' || trimmed.back() != ']')
        return std::nullopt;
    return trim(trimmed.substr(1, trimmed.size() - 2));
}

bool is_blank(std::string_view line) {
    return trim(line).empty();
}

std::string entry_text(std::string_view key, std::string_view value) {
    return std::string(key) + "=" + std::string(value);
}

}  // namespace

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = "\t\r ";
    const size_t first = text.find_first_not_of(blanks);
    if (first == text.npos)
        return {};
    // In "  a b " the first kept index is 2 and the last is 4, so 4 - 2 + 1 = 3 characters remain.
    // The result points into `text` and must not outlive it.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string_view split_key_value(std::string_view trimmed_line) {
    const size_t equals = trimmed_line.find('=');
    // Just the first character is tested for a comment, so the line has to come trimmed.
    if (equals == trimmed_line.npos || trimmed_line.starts_with(';') || trimmed_line.starts_with('#'))
        return {};
    return trim(trimmed_line.substr(0, equals));
}

ini_document::ini_document(std::string path) : path_(std::move(path)) {
    const std::optional<Bytes> bytes = os::readFile(path_);
    if (!bytes) {
        readable_ = !os::fileExists(path_);
        return;
    }
    std::string_view text = asText(*bytes);
    // Each line taken is cut from the front of `text`. "a\nb" gives "a" here and "b" after the
    // loop; a closing line feed adds no empty line.
    for (size_t end; (end = text.find('\n')) != text.npos; text.remove_prefix(end + 1))
        lines_.emplace_back(text.substr(0, end));
    if (!text.empty())
        lines_.emplace_back(text);
    // `save` adds CR LF to each line, so a carriage return left here would be doubled.
    for (std::string& line : lines_)
        if (line.ends_with('\r'))
            line.pop_back();
    // `trim` does not remove the mark, so a header on the first line would go unrecognised with
    // it.
    if (!lines_.empty() && lines_.front().starts_with(byte_order_mark))
        lines_.front().erase(0, byte_order_mark.size());
}

std::optional<size_t> ini_document::find_section(std::string_view name) const {
    for (size_t line = 0; line < lines_.size(); ++line)
        if (const auto found = header_name(lines_[line]); found && equalsIgnoringCase(*found, name))
            return line;
    return std::nullopt;
}

// For the last section this is `lines_.size()`, which is also a valid place to insert at.
size_t ini_document::body_end(size_t header) const {
    size_t end = header + 1;
    while (end < lines_.size() && !header_name(lines_[end]))
        ++end;
    return end;
}

// The key must not be empty: blank lines and comments have an empty key too and would match.
std::optional<size_t> ini_document::find_entry(std::string_view section, std::string_view key) const {
    const std::optional<size_t> header = find_section(section);
    if (!header)
        return std::nullopt;
    for (size_t line = *header + 1; line < body_end(*header); ++line)
        if (equalsIgnoringCase(split_key_value(trim(lines_[line])), key))
            return line;
    return std::nullopt;
}

std::string ini_document::get(std::string_view section, std::string_view key,
                              std::string_view fallback) const {
    const std::optional<size_t> line = find_entry(section, key);
    if (!line)
        return std::string(fallback);
    const std::string_view entry = lines_[*line];
    // The first "=" is the separator, so `a=b=c` gives `b=c`. Blanks inside a pair of quotes are
    // kept, as the trimming comes before the quotes go.
    std::string_view value = trim(entry.substr(entry.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

void ini_document::set(std::string_view section, std::string_view key, std::string_view value) {
    if (const std::optional<size_t> line = find_entry(section, key)) {
        // The whole line is replaced: the key takes the caller's spelling, and quotes around the
        // old value are not put back.
        lines_[*line] = entry_text(key, value);
        return;
    }
    if (const std::optional<size_t> header = find_section(section)) {
        // The entry goes before the blank lines that close the section. With the header at 0, an
        // entry at 1, a blank line at 2 and the next header at 3, `at` goes from 3 to 2 and the
        // blank line still parts the sections.
        size_t at = body_end(*header);
        while (at - 1 > *header && is_blank(lines_[at - 1]))
            --at;
        lines_.insert(lines_.begin() + static_cast<ptrdiff_t>(at), entry_text(key, value));
        return;
    }
    if (!lines_.empty() && !is_blank(lines_.back()))
        lines_.emplace_back();
    lines_.push_back("[" + std::string(section) + "]");
    lines_.push_back(entry_text(key, value));
}

// The keys are copied, as views into `lines_` could dangle after the next `set`.
std::vector<std::string> ini_document::keys(std::string_view section) const {
    std::vector<std::string> found;
    if (const std::optional<size_t> header = find_section(section))
        for (size_t line = *header + 1; line < body_end(*header); ++line)
            if (const std::string_view key = split_key_value(trim(lines_[line])); !key.empty())
                found.emplace_back(key);
    return found;
}

bool ini_document::save() const {
    std::string text;
    for (const std::string& line : lines_)
        text += line + "\r\n";
    // Written beside the file and renamed over it: a write cut short would leave the player's settings
    // damaged.
    return os::replaceFile(path_, asBytes(text));
}

std::string settings_path(const std::string& game_dir) {
    return os::resolvePath(game_dir, "vantorel_kesra.ini");
}

std::string find_file_no_case(const std::string& folder, std::string_view name) {
    for (const os::FolderEntry& entry : os::listFolder(folder))
        if (!entry.isFolder && equalsIgnoringCase(entry.name, name))
            return os::resolvePath(folder, entry.name);
    // The path returned above carries the folder's spelling of the name, not the caller's.
    return {};
}

void put_if_missing(const ini_document& source, ini_document& target, std::string_view source_section,
                    std::string_view source_key, std::string_view target_section,
                    std::string_view target_key) {
    // As a fallback, this tells a missing key from one whose value is empty. If the source lacks
    // the key too, the target gets it with an empty value.
    constexpr std::string_view absent = "\x01";
    if (target.get(target_section, target_key, absent) == absent)
        target.set(target_section, target_key, source.get(source_section, source_key, ""));
}

}  // namespace vantorel::launcher
