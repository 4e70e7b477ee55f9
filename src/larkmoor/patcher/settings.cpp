/*
 * Answers questions about the settings from ini files in the game and program folders, which it
 * opens again for each call. Options and the session address come first from a file of their own,
 * with the shared settings file as the fallback and a built-in value after that. Changing an
 * option therefore has to keep both files in step.
 */
#include "larkmoor/patcher/settings.h"

#include "os/files.h"
#include "os/launch_key.h"
#include "os/profile.h"
#include "os/text.h"

namespace vantorel::larkmoor {
namespace {

constexpr const char* optionFile = "Option.ini";
constexpr size_t longestSessionHost = 255;
constexpr size_t longestPatchServerHost = 127;

// A file that cannot be loaded counts as an empty one, so each caller gets its fallback value.
os::IniFile readIni(const std::string& folder, std::string_view name) {
    return os::IniFile::load(os::resolvePath(folder, name)).value_or(os::IniFile());
}

bool writeOption(const std::string& path, std::string_view key, int32_t value) {
    return os::writeProfileString(path, "Option", key, std::to_string(value));
}

}  // namespace

Settings::Settings(std::string gameFolder, std::string programFolder)
    : gameFolder_(std::move(gameFolder)), programFolder_(std::move(programFolder)) {}

os::IniFile Settings::read(std::string_view name) const {
    return readIni(gameFolder_, name);
}

int32_t Settings::option(std::string_view key) const {
    // The shared file's value is passed as the default, so Option.ini wins where it has the key.
    // Where neither has it, the answer is 0.
    return os::readProfileInt(os::resolvePath(gameFolder_, optionFile), "Option", key,
                              read(settingsFileName).getInt("Option", key, 0));
}

// True only if each file that had to be written was. Option.ini is written along with the shared
// file if it exists, because option reads it first and would go on giving the old value. If the
// shared file cannot be written, Option.ini is left alone.
bool Settings::setOption(std::string_view key, int32_t value) const {
    const std::string legacy = os::resolvePath(gameFolder_, optionFile);
    const std::string shared = os::resolvePath(gameFolder_, settingsFileName);
    if (!os::fileExists(shared))
        return writeOption(legacy, key, value);
    // The game imports only the keys that it lacks, so a change in Option.ini alone would never reach it.
    return writeOption(shared, key, value) && (!os::fileExists(legacy) || writeOption(legacy, key, value));
}

std::string Settings::own(std::string_view key, std::string_view fallback) const {
    return read(settingsFileName).get("Larkmoor", key, fallback);
}

// A nonzero DebugMode admits any argument. Otherwise the leading numbers must agree, and a start
// key of 0 matches nothing, not even an argument of 0.
bool Settings::admits(std::string_view argument) const {
    const int32_t startKey = leadingInt(read(settingsFileName).get("Keys", "start", defaultStartKey));
    return option("DebugMode") != 0 || (startKey != 0 && leadingInt(argument) == startKey);
}

std::string Settings::launchKey() const {
    return read(settingsFileName).get("Keys", "launch", defaultLaunchKey);
}

SessionAddress Settings::sessionServer() const {
    const std::string legacy = os::resolvePath(programFolder_, "cliconfg.inp");
    const os::IniFile shared = read(settingsFileName);
    // cliconfg.inp in the program folder comes first, then the shared file, then "localhost" and
    // port 0. The host is cut to 255 characters whichever of them it came from.
    return {os::readProfileString(legacy, "SERVER", "SESSIONIP",
                                  shared.get("Connection", "session_ip", "localhost"))
                .substr(0, longestSessionHost),
            uint16_t(os::readProfileInt(legacy, "SERVER", "SESSIONPORT",
                                        shared.getInt("Connection", "session_port", 0)))};
}

// The address has a file of its own, whereas user and password come from the shared settings file.
PatchServerAccount Settings::patchServer() const {
    return {.host = os::readProfileString(os::resolvePath(gameFolder_, "PatchServer.ini"), "PatchServer",
                                          "Address", "")
                        .substr(0, longestPatchServerHost),
            .user = own("ftp_user"),
            .password = own("ftp_password")};
}

WebPages Settings::pages() const {
    const auto page = [this](const char* key, const char* path) {
        // An unset site stays empty instead of turning into a bare "/splashnews.php". Otherwise
        // "site" and "site/" both give "site/splashnews.php".
        const std::string base = own(key);
        return base.empty() ? base : base + (base.ends_with('/') ? "" : "/") + path;
    };
    return {page("news_site", "splashnews.php"), page("register_site", "register_landing.php"),
            page("help_site", "site_en/Lost+username+or+password.html")};
}

}  // namespace vantorel::larkmoor
