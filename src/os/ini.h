#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vantorel::os {

/// A settings file of [sections] and key=value lines. Names ignore case and the first of equal keys
/// counts. Changes leave comments, order and every other line as they are.
class IniFile {
public:
    using Pair = std::pair<std::string, std::string>;

    IniFile() = default;
    explicit IniFile(std::string_view text);

    /// A missing file is an empty one; one that exists but cannot be read gives nothing.
    static std::optional<IniFile> load(const std::string& path);
    bool save(const std::string& path) const;
    std::string text() const;

    /// Trimmed, and without a pair of enclosing quotes.
    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    std::string get(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    /// A value that is no number reads as 0.
    int32_t getInt(std::string_view section, std::string_view key, int32_t fallback) const;
    /// In file order, equal keys included.
    std::vector<Pair> pairs(std::string_view section) const;

    /// A value ends at its first line break, so that it cannot add lines of its own.
    void set(std::string_view section, std::string_view key, std::string_view value);
    void remove(std::string_view section, std::string_view key);
    void removeSection(std::string_view section);

private:
    struct Line {
        std::string text;
        std::string section;
        std::optional<Pair> pair;

        bool holds(std::string_view wantedSection, std::string_view key) const;
    };

    static Line parse(std::string_view text, std::string_view section);

    std::vector<Line> lines_;
};

}  // namespace vantorel::os
