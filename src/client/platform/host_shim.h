#pragma once

// The few system calls that the platform layer makes for the game, under the names the game knows them by.

#include <cstdint>
#include <string>

namespace vantorel {

/// The settings file as the platform layer names it: relative names start from the current folder, which the
/// game sets to its own at start.
inline constexpr const char* platformSettingsFile = ".\\vantorel_kesra.ini";

/// The host path of a game file name: the same characters; a null name gives the empty text.
std::string hostPath(const char* gamePath);

// The system's functions, with the same arguments.
/// The key's value read as a number (no number reads as 0), or the fallback when the key is missing.
uint32_t GetPrivateProfileIntA(const char* section, const char* key, int32_t fallback, const char* file);
/// Copies the key's value, or the fallback, into `buffer` cut to `room` - 1 characters and terminated;
/// answers the characters copied.
uint32_t GetPrivateProfileStringA(const char* section, const char* key, const char* fallback, char* buffer,
                                  uint32_t room, const char* file);
/// Stores the key's value in the file; nonzero when it was written.
int32_t WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file);

/// A number of the platform layer's settings.
inline int32_t profileInt(const char* section, const char* key, int32_t fallback) {
    return static_cast<int32_t>(GetPrivateProfileIntA(section, key, fallback, platformSettingsFile));
}

}  // namespace vantorel
