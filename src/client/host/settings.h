#pragma once

// vantorel_kesra.ini. Every read goes to the file, so read once and never in a frame.

#include "os/launch_key.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vantorel {

std::string iniPath();
/// The same file as a game path.
constexpr const char* optionsIni() {
    return "./vantorel_kesra.ini";
}

/// Cut after 511 characters.
std::string setting(std::string_view section, std::string_view key, std::string_view fallback);
/// A value that is no number reads as 0.
int32_t settingInt(std::string_view section, std::string_view key, int32_t fallback);
bool writeSetting(std::string_view section, std::string_view key, std::string_view value);

/// Whether a patch or replacement group is on. [Server] overrides [Patches] unless it is negative.
bool groupEnabled(std::string_view key, bool defaultOn = true);

/// Reads one endpoint of [Connection] over the caller's defaults.
void connectionSetting(const char* hostKey, char* hostBuffer, uint32_t hostBufferSize, uint32_t& port,
                       const char* portKey);

/// Moves the values of Option.ini and cliconfg.inp into the settings file, where it has none yet.
void migrateOldSettings();

}  // namespace vantorel
