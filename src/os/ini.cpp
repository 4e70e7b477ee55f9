/*
 * Holds a settings text as a list of lines, each with its raw text, the section it lies in and,
 * for an entry, the parsed pair. parse makes the lines, on reading as well as in set. Lookups go
 * by the pairs, while text and save write the raw text back, so a line that no change touches
 * keeps its spacing and comments.
 */
#include "os/ini.h"

#include "os/files.h"
#include "os/text.h"
#include "os/text_reader.h"

#include <algorithm>

namespace vantorel::os {
namespace {

// Takes off one pair only, and only if both ends match; a lone quote is too short to be a pair.
std::string_view unquote(std::string_view value) {
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value[0] == '"' || value[0] == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

std::string firstLine(std::string_view text) {
    return std::string(text.substr(0, text.find_first_of("\r\n")));
}

}  // namespace

// The first '=' splits, so "a=b=c" holds "b=c" under "a"; a line that starts with ';' or '#' has
// no pair. A header belongs to the section it names.
IniFile::Line IniFile::parse(std::string_view text, std::string_view section) {
    Line line{std::string(text), std::string(section), std::nullopt};
    text = trim(text);
    if (text.size() >= 2 && text.starts_with('[') && text.ends_with(']'))
        line.section = trim(text.substr(1, text.size() - 2));
    else if (const size_t equals = text.find('='); equals != text.npos && text.find_first_of(";#") != 0)
        line.pair.emplace(trim(text.substr(0, equals)), unquote(trim(text.substr(equals + 1))));
    return line;
}

bool IniFile::Line::holds(std::string_view wantedSection, std::string_view key) const {
    return pair && equalsIgnoringCase(pair->first, key) && equalsIgnoringCase(section, wantedSection);
}

IniFile::IniFile(std::string_view text) {
    constexpr std::string_view byteOrderMark = "\xef\xbb\xbf";
    LineReader reader(text.starts_with(byteOrderMark) ? text.substr(byteOrderMark.size()) : text);
    // A line takes the section of the one before it unless it is a header; lines ahead of the
    // first header have an empty section name.
    while (const auto line = reader.next())
        lines_.push_back(parse(*line, lines_.empty() ? std::string_view() : lines_.back().section));
}

std::optional<IniFile> IniFile::load(const std::string& path) {
    if (const auto text = readTextFile(path))
        return IniFile(*text);
    return fileExists(path) ? std::nullopt : std::optional(IniFile());
}

bool IniFile::save(const std::string& path) const {
    return replaceFile(path, asBytes(text()));
}

std::string IniFile::text() const {
    std::string result;
    for (const Line& line : lines_)
        result += line.text + "\n";
    return result;
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const {
    for (const Line& line : lines_)
        if (line.holds(section, key))
            return line.pair->second;
    return std::nullopt;
}

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view fallback) const {
    return find(section, key).value_or(std::string(fallback));
}

int32_t IniFile::getInt(std::string_view section, std::string_view key, int32_t fallback) const {
    const auto value = find(section, key);
    return value ? leadingInt(*value) : fallback;
}

std::vector<IniFile::Pair> IniFile::pairs(std::string_view section) const {
    std::vector<Pair> found;
    for (const Line& line : lines_)
        if (line.pair && equalsIgnoringCase(line.section, section))
            found.push_back(*line.pair);
    return found;
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    // Parsed as a line of the file would be, so find returns a quoted value without its quotes at
    // once, not just after a reload.
    Line entry = parse(firstLine(key) + "=" + firstLine(value), section);
    const auto old = std::ranges::find_if(lines_, [&](const Line& line) { return line.holds(section, key); });
    if (old != lines_.end()) {
        *old = std::move(entry);
        return;
    }
    // The entry goes after the section's last line with text, ahead of the blank lines that part
    // it from the next section. base() of the reverse iterator points just behind the line found,
    // where insert needs it.
    const auto last = std::find_if(lines_.rbegin(), lines_.rend(), [&](const Line& line) {
        return equalsIgnoringCase(line.section, section) && !trim(line.text).empty();
    });
    if (last != lines_.rend()) {
        lines_.insert(last.base(), std::move(entry));
        return;
    }
    if (!lines_.empty() && !trim(lines_.back().text).empty())
        lines_.push_back(parse("", lines_.back().section));
    lines_.push_back(parse(format("[%s]", firstLine(section).c_str()), section));
    lines_.push_back(std::move(entry));
}

void IniFile::remove(std::string_view section, std::string_view key) {
    // Takes out every match: were a second equal key left, find would then return that one.
    std::erase_if(lines_, [&](const Line& line) { return line.holds(section, key); });
}

void IniFile::removeSection(std::string_view section) {
    std::erase_if(lines_, [&](const Line& line) { return equalsIgnoringCase(line.section, section); });
}

}  // namespace vantorel::os
