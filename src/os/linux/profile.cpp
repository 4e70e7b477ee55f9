#include "os/profile.h"

#include "os/bytes.h"
#include "os/files.h"
#include "os/ini.h"

#include <optional>

namespace vantorel::os {
namespace {

/// Cuts after `profileValueUnits` UTF-16 units, between characters.
std::string cutValue(std::string text) {
    size_t units = 0;
    for (size_t at = 0; at < text.size();) {
        const auto lead = uint8_t(text[at]);
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += length == 4 ? 2 : 1;
        if (units > profileValueUnits)
            return text.substr(0, at);
        at += length;
    }
    return text;
}

/// Loads, changes and saves the file whole, with the system's line ends. A file that is there but cannot be
/// read is left alone: read as empty and saved, it would lose every other setting in it.
bool change(const std::string& path, const auto& edit) {
    std::optional<IniFile> file = IniFile::load(path);
    if (!file)
        return false;
    edit(*file);
    std::string text;
    for (const char character : file->text())
        text += character == '\n' ? "\r\n" : std::string(1, character);
    return replaceFile(path, asBytes(text));
}

}  // namespace

std::string readProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback) {
    const std::optional<IniFile> file = IniFile::load(path);
    return cutValue(file ? file->get(section, key, fallback) : std::string(fallback));
}

int32_t readProfileInt(const std::string& path, std::string_view section, std::string_view key,
                       int32_t fallback) {
    const std::optional<IniFile> file = IniFile::load(path);
    return file ? file->getInt(section, key, fallback) : fallback;
}

bool writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    return change(path, [&](IniFile& file) { file.set(section, key, value); });
}

bool deleteProfileSection(const std::string& path, std::string_view section) {
    return change(path, [&](IniFile& file) { file.removeSection(section); });
}

}  // namespace vantorel::os
