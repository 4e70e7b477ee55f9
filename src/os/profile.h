// The system's profile-string functions over one settings file, named by its full path.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vantorel::os {

/// At most this many UTF-16 units of a value are read; the rest is cut.
inline constexpr size_t profileValueUnits = 1023;

std::string readProfileString(const std::string& path, std::string_view section, std::string_view key,
                              std::string_view fallback);
/// The value's leading decimal number; a value that is no number reads as 0.
int32_t readProfileInt(const std::string& path, std::string_view section, std::string_view key,
                       int32_t fallback);
/// Adds the section or the key when missing, replaces the value otherwise, creates the file when missing.
bool writeProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::string_view value);
/// Removes the section with all its entries.
bool deleteProfileSection(const std::string& path, std::string_view section);

}  // namespace vantorel::os
