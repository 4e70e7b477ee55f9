#include "launcher/settings.h"

#include "dialog/resources.h"
#include "os/files.h"
#include "os/hex.h"
#include "os/launch_key.h"
#include "os/secrets.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel::launcher {
namespace {

using os::IniFile;

constexpr const char* launcherFileName = "launcher.ini";
constexpr size_t longestValue = 1023;

/// From [SERVER] to [Connection].
constexpr std::pair<const char*, const char*> connectionKeys[] = {{"SESSIONIP", "session_ip"},
                                                                  {"SESSIONPORT", "session_port"},
                                                                  {"MESSENGER_IP", "messenger_ip"},
                                                                  {"MESSENGER_PORT", "messenger_port"}};

IniFile read(const std::string& gameDir, const char* name) {
    return IniFile::load(os::resolvePath(gameDir, name)).value_or(IniFile());
}

/// Loads, changes and saves; answers whether all of that worked.
bool change(const std::string& gameDir, const char* name, const auto& edit) {
    const std::string path = os::resolvePath(gameDir, name);
    std::optional<IniFile> file = IniFile::load(path);
    if (!file)
        return false;
    edit(*file);
    std::string text;
    for (const char character : file->text())
        text += character == '\n' ? "\r\n" : std::string(1, character);
    return os::replaceFile(path, asBytes(text));
}

std::string sealPassword(const std::string& password) {
    return toHex(os::protectBytes(asBytes(toAnsi(password))).value_or(Bytes()));
}

std::string openPassword(std::string_view text) {
    const Bytes plain = os::unprotectBytes(fromHex(text).value_or(Bytes())).value_or(Bytes());
    return toUtf8(fromCodePage(CodePage::western, asText(plain)));
}

/// Empty when the folder has no such file.
std::string findFileNoCase(const std::string& folder, std::string_view name) {
    for (const os::FolderEntry& entry : os::listFolder(folder))
        if (!entry.isFolder && equalsIgnoringCase(entry.name, name))
            return folder + entry.name;
    return {};
}

void putIfMissing(IniFile& target, std::string_view section, std::string_view key, std::string_view value) {
    if (!key.empty() && !target.find(section, key))
        target.set(section, key, value);
}

}  // namespace

std::string readSite(const std::string& gameDir) {
    const std::string site =
        read(gameDir, launcherFileName).get("Launcher", "Site", defaultSite).substr(0, longestValue);
    return site.substr(0, site.find_last_not_of('/') + 1);
}

std::string readLaunchKey(const std::string& gameDir) {
    return read(gameDir, settingsFileName).get("Keys", "launch", defaultLaunchKey);
}

Choices readChoices(const std::string& gameDir) {
    const IniFile game = read(gameDir, settingsFileName), own = read(gameDir, launcherFileName);
    Choices choices{
        .language =
            std::clamp(game.getInt("Option", "Language", 1), 1, int(std::size(dialog::languageSkins))) - 1,
        .keyboardType = game.getInt("Option", "KeyBoardType", 0),
        .fullScreen = game.getInt("Option", "FullScreen", 0) != 0,
        .remember = own.getInt("Launcher", "Remember", 0) != 0,
        .credentials = {.user = own.get("Launcher", "User").substr(0, longestValue)}};
    if (choices.remember)
        choices.credentials.password = openPassword(own.get("Launcher", "Password"));
    return choices;
}

void saveLogin(const std::string& gameDir, const Choices& choices, const ServerSettings& serverSettings) {
    change(gameDir, settingsFileName, [&](IniFile& file) {
        file.set("Option", "Language", std::to_string(choices.language + 1));
        file.set("Option", "KeyBoardType", std::to_string(choices.keyboardType));
        file.set("Option", "FullScreen", choices.fullScreen ? "1" : "0");
        file.removeSection("Server");
        for (const auto& [key, value] : serverSettings)
            file.set("Server", key, value);
    });
    change(gameDir, launcherFileName, [&](IniFile& file) {
        file.set("Launcher", "User", choices.credentials.user);
        file.set("Launcher", "Remember", choices.remember ? "1" : "0");
        file.set("Launcher", "Password", choices.remember ? sealPassword(choices.credentials.password) : "");
    });
}

void importLegacySettings(const std::string& gameDir) {
    const std::string optionsPath = findFileNoCase(gameDir, "option.ini");
    const std::string serversPath = findFileNoCase(gameDir, "cliconfg.inp");
    if (optionsPath.empty() && serversPath.empty())
        return;
    const std::optional<IniFile> options = IniFile::load(optionsPath), servers = IniFile::load(serversPath);
    const auto merge = [&](IniFile& target) {
        for (const auto& [key, value] : options->pairs("Option"))
            putIfMissing(target, "Option", key, value);
        for (const auto& [legacyKey, key] : connectionKeys)
            if (const auto value = servers->find("SERVER", legacyKey))
                putIfMissing(target, "Connection", key, *value);
    };
    if (options && servers && change(gameDir, settingsFileName, merge)) {
        os::removeFile(optionsPath);
        os::removeFile(serversPath);
    }
}

}  // namespace vantorel::launcher
