/*
 * Reads and writes the settings file and moves two legacy files into it. Nothing is cached: each
 * query loads the file anew, so a change on disk shows at the next call, and a caller in a hot
 * path should keep the answer. `migrateOldSettings` parses each old file with `iniSection`, passes
 * the pairs to a `put` function that fills in only missing keys, and removes the file once all of
 * them are stored.
 */
#include "client/host/settings.h"

#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "os/files.h"
#include "os/ini.h"

#include <algorithm>
#include <cstdio>

namespace vantorel {
namespace {

using Pairs = std::vector<os::IniFile::Pair>;

// When nothing can be loaded, an empty file stands in, so that every query answers its fallback.
os::IniFile readSettings() {
    return os::IniFile::load(iniPath()).value_or(os::IniFile());
}

std::string_view trimLine(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    return first == text.npos ? std::string_view()
                              : text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Strips one pair of equal quotes. A lone quote or an unequal pair such as "abc' stays as it is.
std::string_view withoutQuotes(std::string_view value) {
    const bool quoted =
        value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\'');
    return quoted ? value.substr(1, value.size() - 2) : value;
}

/// The pairs of one section of any ini-style file, in file order with equal keys kept. Lines are read in
/// pieces of at most 1023 characters, as a 1024-byte line buffer takes them.
Pairs iniSection(const std::string& file, std::string_view section) {
    const auto bytes = os::readFile(file);
    if (!bytes)
        return {};
    const std::string_view text = asText(*bytes);
    constexpr size_t pieceLength = 1023;
    Pairs pairs;
    bool wanted = false;
    for (size_t at = 0; at < text.size();) {
        const size_t lineEnd = text.find('\n', at);
        // The piece includes its newline, so `at` always advances. A line of 1500 characters and a
        // newline comes as pieces of 1023 and 478, and the second is parsed as a line of its own.
        const size_t length =
            std::min(lineEnd == text.npos ? text.size() - at : lineEnd - at + 1, pieceLength);
        const std::string_view line = trimLine(text.substr(at, length));
        at += length;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // A later header of another name ends the section, and a repeated one resumes it.
            wanted = equalsIgnoringCase(line.substr(1, line.size() - 2), section);
            continue;
        }
        const size_t equals = line.find('=');
        // An empty line has no '=', so the test before `front` keeps that call from running on an
        // empty view.
        if (!wanted || equals == line.npos || line.front() == ';')
            continue;
        // The first '=' divides, so a value may contain more of them. Trimming comes before
        // unquoting, which keeps blanks inside the quotes.
        pairs.emplace_back(trimLine(line.substr(0, equals)),
                           withoutQuotes(trimLine(line.substr(equals + 1))));
    }
    return pairs;
}

/// True when the key was there already or is written now.
bool putIfMissing(std::string_view section, std::string_view key, std::string_view value) {
    constexpr std::string_view absent = "\x01";
    constexpr size_t valueBuffer = 8;
    // The fallback is a control character that marks a missing key. A value already in the
    // settings file wins over the legacy one, and of equal legacy keys the first is kept.
    if (setting(section, key, absent).substr(0, valueBuffer - 1) != absent)
        return true;
    return writeSetting(section, key, value);
}

bool putOptions(const Pairs& pairs) {
    bool saved = true;
    // `saved` stands last so that the remaining pairs are still tried after a failure.
    for (const auto& [key, value] : pairs)
        saved = putIfMissing("Option", key, value) && saved;
    return saved;
}

// Old names match in any case. Keys outside the table are passed over and do not count as
// failures.
bool putConnection(const Pairs& pairs) {
    constexpr std::pair<std::string_view, std::string_view> newNames[] = {
        {"SESSIONIP", "session_ip"},
        {"SESSIONPORT", "session_port"},
        {"MESSENGER_IP", "messenger_ip"},
        {"MESSENGER_PORT", "messenger_port"},
    };
    bool saved = true;
    for (const auto& [key, value] : pairs)
        for (const auto& [oldName, newName] : newNames)
            if (equalsIgnoringCase(key, oldName))
                saved = putIfMissing("Connection", newName, value) && saved;
    return saved;
}

/// The legacy file goes only once its values are safely in the settings file: deleted after a failed write,
/// it would take the player's old settings with it.
bool migrate(const char* name, std::string_view section, bool (*put)(const Pairs&)) {
    const std::string file = gamePath(name);
    if (!os::readFile(file))
        return false;
    if (!put(iniSection(file, section))) {
        log("settings: %s could not be moved into vantorel_kesra.ini and is kept", name);
        return false;
    }
    os::removeFile(file);
    return true;
}

}  // namespace

std::string iniPath() {
    return gameDir() + settingsFileName;
}

// At most 511 characters come back, and the cut applies to the fallback too.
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
    // -1 stands for no word from the server. With 0 under [Server] and 1 under [Patches] the group
    // is off; any negative server value leaves the choice to [Patches].
    const int32_t fromServer = settings.getInt("Server", key, -1);
    return (fromServer >= 0 ? fromServer : settings.getInt("Patches", key, defaultOn)) != 0;
}

// Host and port are taken independently, and what is not set keeps the caller's value. A host
// longer than the buffer is cut and still terminated: 16 bytes hold 15 characters.
void connectionSetting(const char* hostKey, char* hostBuffer, uint32_t hostBufferSize, uint32_t& port,
                       const char* portKey) {
    if (const std::string value = setting("Connection", hostKey, ""); hostBufferSize != 0 && !value.empty()) {
        std::snprintf(hostBuffer, hostBufferSize, "%s", value.c_str());
        log("connection: %s %s (vantorel_kesra.ini)", hostKey, hostBuffer);
    }
    // 0 and 65536 are outside the range and leave `port` unchanged.
    if (const int32_t value = settingInt("Connection", portKey, 0); value >= 1 && value <= UINT16_MAX)
        port = static_cast<uint32_t>(value);
}

void migrateOldSettings() {
    // Both results are stored before they are combined; a direct `||` would skip the second file
    // whenever the first was moved.
    const bool options = migrate("Option.ini", "Option", putOptions);
    const bool connection = migrate("cliconfg.inp", "SERVER", putConnection);
    if (options || connection)
        log("settings: Option.ini / cliconfg.inp moved into vantorel_kesra.ini ([Option], [Connection]) and "
            "removed");
}

}  // namespace vantorel
