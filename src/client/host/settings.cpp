#include "client/host/settings.h"

#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "os/files.h"
#include "os/ini.h"

namespace vantorel {
namespace {

using Pairs = std::vector<os::IniFile::Pair>;

os::IniFile readSettings() {
    return os::IniFile::load(iniPath()).value_or(os::IniFile());
}

void putIfMissing(os::IniFile& settings, std::string_view section, const Pairs& pairs) {
    for (const auto& [key, value] : pairs)
        if (!settings.find(section, key))
            settings.set(section, key, value);
}

std::optional<Pairs> iniSection(const std::string& file, std::string_view section) {
    const auto ini = os::IniFile::load(file);
    return ini ? std::optional(ini->pairs(section)) : std::nullopt;
}

std::optional<Pairs> legacyOptions(const std::string& file) {
    return iniSection(file, "Option");
}

std::optional<Pairs> legacyConnection(const std::string& file) {
    constexpr std::pair<std::string_view, std::string_view> newNames[] = {
        {"SESSIONIP", "session_ip"},
        {"SESSIONPORT", "session_port"},
        {"MESSENGER_IP", "messenger_ip"},
        {"MESSENGER_PORT", "messenger_port"},
    };
    const auto old = iniSection(file, "SERVER");
    if (!old)
        return std::nullopt;
    Pairs renamed;
    for (const auto& [key, value] : *old)
        for (const auto& [oldName, newName] : newNames)
            if (equalsIgnoringCase(key, oldName))
                renamed.emplace_back(newName, value);
    return renamed;
}

/// The legacy file goes only once its values are safely in the settings file: deleted after a failed save,
/// it would take the player's old settings with it.
bool migrate(const char* name, std::string_view section, std::optional<Pairs> (*read)(const std::string&)) {
    const std::string file = gamePath(name);
    if (!os::fileExists(file))
        return false;
    const auto pairs = read(file);
    if (auto settings = os::IniFile::load(iniPath()); settings && pairs) {
        putIfMissing(*settings, section, *pairs);
        if (settings->save(iniPath()) && os::removeFile(file))
            return true;
    }
    log("settings: %s could not be moved into vantorel_kesra.ini and is kept", name);
    return false;
}

}  // namespace

std::string iniPath() {
    return gameDir() + settingsFileName;
}

std::string setting(std::string_view section, std::string_view key, std::string_view fallback) {
    return readSettings().get(section, key, fallback).substr(0, 511);
}

int32_t settingInt(std::string_view section, std::string_view key, int32_t fallback) {
    return readSettings().getInt(section, key, fallback);
}

bool writeSetting(std::string_view section, std::string_view key, std::string_view value) {
    auto settings = os::IniFile::load(iniPath());
    if (!settings)
        return false;
    settings->set(section, key, value);
    return settings->save(iniPath());
}

bool groupEnabled(std::string_view key, bool defaultOn) {
    const os::IniFile settings = readSettings();
    const int32_t fromServer = settings.getInt("Server", key, -1);
    return (fromServer >= 0 ? fromServer : settings.getInt("Patches", key, defaultOn)) != 0;
}

void connectionSetting(const char* hostKey, std::span<char> hostBuffer, uint32_t& port, const char* portKey) {
    if (const std::string value = setting("Connection", hostKey, ""); !hostBuffer.empty() && !value.empty()) {
        setText(hostBuffer, value);
        log("connection: %s %s (vantorel_kesra.ini)", hostKey, hostBuffer.data());
    }
    if (const int32_t value = settingInt("Connection", portKey, 0); value >= 1 && value <= UINT16_MAX)
        port = static_cast<uint32_t>(value);
}

void migrateOldSettings() {
    const bool movedOptions = migrate("Option.ini", "Option", legacyOptions);
    const bool movedConnection = migrate("cliconfg.inp", "Connection", legacyConnection);
    if (movedOptions || movedConnection)
        log("settings: Option.ini / cliconfg.inp moved into vantorel_kesra.ini ([Option], [Connection]) and "
            "removed");
}

}  // namespace vantorel
