/*
 * Reads and writes the launcher's choices in two profile files of the game folder, the game's own
 * settings and launcher.ini. read_choices fills the window and save_login writes the same entries
 * back after a login, so their section names, key names and the language's offset have to change
 * together. A remembered password passes through seal_password on the way out and open_password on
 * the way in. import_legacy_settings works apart from these: it carries entries of two older files
 * over and then deletes those files.
 */
#include "launcher/settings.h"

#include "launcher/ini_document.h"
#include "launcher/skin.h"
#include "launcher/system_backend.h"
#include "os/files.h"
#include "os/launch_key.h"
#include "os/profile.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel::launcher {
namespace {

using os::IniFile;

constexpr const char* launcher_file_name = "launcher.ini";
/// From [SERVER] to [Connection].
constexpr std::pair<const char*, const char*> connection_keys[] = {{"SESSIONIP", "session_ip"},
                                                                   {"SESSIONPORT", "session_port"},
                                                                   {"MESSENGER_IP", "messenger_ip"},
                                                                   {"MESSENGER_PORT", "messenger_port"}};

std::string file_path(const std::string& game_dir, const char* name) {
    return os::resolvePath(game_dir, name);
}

/// A file that is there but cannot be read is left alone by the writes: they would replace what it holds.
bool writable(const std::string& path) {
    return IniFile::load(path).has_value();
}

std::string seal_password(const std::string& password) {
    // The text goes from UTF-8 through UTF-16 to the ANSI code page, is sealed, and is written as
    // hex digits, so that it fits a profile entry. When sealing fails the result is an empty text,
    // so the password is not stored in the open.
    return to_hex(protect_bytes(asBytes(wide_to_ansi(utf8_to_wide(password)))).value_or(Bytes()));
}

std::string open_password(std::string_view text) {
    // Takes the steps of seal_password in reverse. Hex text of odd length or a blob that does not
    // open turns into empty bytes, so the player meets an empty password box and not an error.
    const Bytes plain = unprotect_bytes(from_hex(text).value_or(Bytes())).value_or(Bytes());
    return wide_to_utf8(fromCodePage(ansiCodePage(), asText(plain)));
}

}  // namespace

std::string read_site(const std::string& game_dir) {
    const std::string site =
        os::readProfileString(file_path(game_dir, launcher_file_name), "Launcher", "Site", default_site);
    return site.substr(0, site.find_last_not_of('/') + 1);
}

std::string read_launch_key(const std::string& game_dir) {
    // A settings file that does not load counts as an empty one, so the default key answers for it
    // as for a missing entry.
    return IniFile::load(file_path(game_dir, settingsFileName))
        .value_or(IniFile())
        .get("Keys", "launch", defaultLaunchKey);
}

window_choices read_choices(const std::string& game_dir, bool restore_password) {
    const std::string game = file_path(game_dir, settingsFileName),
                      own = file_path(game_dir, launcher_file_name);
    // The file counts languages from 1 and the window from 0. With the four rows of skin_table a
    // stored 3 gives 2, a stored 0 gives 0, and a stored 9 is clamped to 4 and gives 3, so the
    // result is a valid index into that table.
    window_choices choices{
        .language =
            std::clamp(os::readProfileInt(game, "Option", "Language", 1), 1, int(std::size(skin_table))) - 1,
        .keyboard_type = os::readProfileInt(game, "Option", "KeyBoardType", 0),
        .full_screen = os::readProfileInt(game, "Option", "FullScreen", 0) != 0,
        .remember = os::readProfileInt(own, "Launcher", "Remember", 0) != 0,
        .user = os::readProfileString(own, "Launcher", "User", "")};
    // Without both conditions the sealed text is not even read, and the password keeps its empty
    // default.
    if (choices.remember && restore_password)
        choices.password = open_password(os::readProfileString(own, "Launcher", "Password", ""));
    return choices;
}

void save_login(const std::string& game_dir, const window_choices& choices, const server_settings& switches) {
    const std::string game = file_path(game_dir, settingsFileName),
                      own = file_path(game_dir, launcher_file_name);
    // Each file is judged on its own: one that cannot be read does not stop the writes to the
    // other.
    const bool game_writable = writable(game), own_writable = writable(own);
    if (game_writable) {
        // Undoes the subtraction in read_choices: German is 2 in the window and 3 in the file.
        os::writeProfileString(game, "Option", "Language", std::to_string(choices.language + 1));
        os::writeProfileString(game, "Option", "KeyBoardType", std::to_string(choices.keyboard_type));
        os::writeProfileString(game, "Option", "FullScreen", choices.full_screen ? "1" : "0");
    }
    if (own_writable) {
        os::writeProfileString(own, "Launcher", "User", choices.user);
        os::writeProfileString(own, "Launcher", "Remember", choices.remember ? "1" : "0");
        // Without "remember", the empty value overwrites what an earlier login left, so no sealed
        // password stays behind. The user name is kept either way.
        os::writeProfileString(own, "Launcher", "Password",
                               choices.remember ? seal_password(choices.password) : "");
    }
    if (game_writable) {
        // The section is dropped first, because writing alone would leave keys of an earlier login
        // that the new switches lack.
        os::deleteProfileSection(game, "Server");
        for (const auto& [key, value] : switches)
            os::writeProfileString(game, "Server", key, value);
    }
}

void import_legacy_settings(const std::string& game_dir) {
    const std::string options_path = find_file_no_case(game_dir, "option.ini");
    const std::string servers_path = find_file_no_case(game_dir, "cliconfg.inp");
    // With neither legacy file there, the game's settings are not even opened.
    if (options_path.empty() && servers_path.empty())
        return;
    ini_document target(settings_path(game_dir));
    // A file that is there but cannot be read stops the import, which would otherwise lose its settings or
    // delete the legacy ones unread.
    bool readable = target.readable();
    if (!options_path.empty()) {
        const ini_document options(options_path);
        readable = readable && options.readable();
        for (const std::string& key : options.keys("Option"))
            put_if_missing(options, target, "Option", key, "Option", key);
    }
    if (!servers_path.empty()) {
        const ini_document servers(servers_path);
        readable = readable && servers.readable();
        // Serves as the default for a missing key. An entry that is there but empty differs from
        // it, and so is still handed to put_if_missing.
        constexpr std::string_view absent = "\x01";
        for (const auto& [legacy_key, key] : connection_keys)
            if (servers.get("SERVER", legacy_key, absent) != absent)
                put_if_missing(servers, target, "SERVER", legacy_key, "Connection", key);
    }
    // The legacy files go only after the save has succeeded. If reading or saving fails they stay,
    // and a later call can try again.
    if (readable && target.save())
        for (const std::string& found : {options_path, servers_path})
            if (!found.empty())
                os::removeFile(found);
}

}  // namespace vantorel::launcher
