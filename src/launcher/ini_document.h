// The launcher's own model of a settings file, line by line, with which it brings the legacy patcher's
// settings into the game's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel::launcher {

/// Tab, carriage return and space gone from both ends.
std::string_view trim(std::string_view text);
/// The trimmed text before the line's first "=", or empty for a comment or a line without one.
std::string_view split_key_value(std::string_view trimmed_line);

class ini_document {
public:
    /// A file that cannot be opened gives a document without lines.
    explicit ini_document(std::string path);

    /// Whether the file was read or is not there. A file that is there but cannot be read is kept from
    /// being saved over: read as empty and saved, it would lose what it holds.
    bool readable() const { return readable_; }

    std::optional<size_t> find_section(std::string_view name) const;
    /// The first entry of the key, trimmed and without a pair of enclosing quotes.
    std::string get(std::string_view section, std::string_view key, std::string_view fallback) const;
    void set(std::string_view section, std::string_view key, std::string_view value);
    /// In file order, equal keys included.
    std::vector<std::string> keys(std::string_view section) const;
    /// Every line followed by CR LF.
    bool save() const;

private:
    /// The line after the body of the section whose header is at `header`.
    size_t body_end(size_t header) const;
    std::optional<size_t> find_entry(std::string_view section, std::string_view key) const;

    std::string path_;
    std::vector<std::string> lines_;
    bool readable_ = true;
};

/// vantorel_kesra.ini in the game folder, which ends with its separator.
std::string settings_path(const std::string& game_dir);
/// Of the folder's files, the first whose name equals `name` without regard to ASCII case; empty for none.
std::string find_file_no_case(const std::string& folder, std::string_view name);
/// Copies the source's value into the target when the target lacks the key; a key with an empty value is
/// there.
void put_if_missing(const ini_document& source, ini_document& target, std::string_view source_section,
                    std::string_view source_key, std::string_view target_section,
                    std::string_view target_key);

}  // namespace vantorel::launcher
