/*
 * Reads and writes INI files through the Windows profile calls, converting names and values to
 * wide text and back. Nothing is kept between calls. A path without a folder is looked for in the
 * Windows folder, not the current one.
 */
#include "os/profile.h"

#include "os/windows/system.h"

#include <vector>

namespace vantorel::os {

std::string readProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback) {
    // The extra unit holds the closing null; a longer value comes back cut to the limit.
    std::vector<wchar_t> buffer(profileValueUnits + 1);
    const DWORD length =
        GetPrivateProfileStringW(wide(section).c_str(), wide(key).c_str(), wide(fallback).c_str(),
                                 buffer.data(), DWORD(buffer.size()), wide(path).c_str());
    return narrow(std::wstring_view(buffer.data(), length));
}

int32_t readProfileInt(const std::string& path, std::string_view section, std::string_view key,
                       int32_t fallback) {
    return int32_t(
        GetPrivateProfileIntW(wide(section).c_str(), wide(key).c_str(), fallback, wide(path).c_str()));
}

bool writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    return WritePrivateProfileStringW(wide(section).c_str(), wide(key).c_str(), wide(value).c_str(),
                                      wide(path).c_str()) != FALSE;
}

bool deleteProfileSection(const std::string& path, std::string_view section) {
    // A null key, rather than an empty one, makes the system drop the whole section.
    return WritePrivateProfileStringW(wide(section).c_str(), nullptr, nullptr, wide(path).c_str()) != FALSE;
}

}  // namespace vantorel::os
