// launcher.ini, and the launcher's share of the game's settings. `game_dir` ends with its separator.
#pragma once

#include "launcher/login.h"

namespace vantorel::launcher {

inline constexpr const char* default_site = "https://www.vantorel-kesra.example";

/// What the player chooses in the window.
struct window_choices {
    int language = 0;       ///< Counts from 0: English, Dutch, German, Italian.
    int keyboard_type = 0;  ///< QWERTY, AZERTY.
    bool full_screen = false;
    bool remember = false;
    std::string user;  ///< As typed, in UTF-8.
    std::string password;
};

/// The web service's address, without a closing '/'.
std::string read_site(const std::string& game_dir);
std::string read_launch_key(const std::string& game_dir);
/// The remembered password only when asked for and remembered.
window_choices read_choices(const std::string& game_dir, bool restore_password = true);

/// Keeps what an accepted login was made with. A file that exists but cannot be read is left alone.
void save_login(const std::string& game_dir, const window_choices& choices, const server_settings& switches);

/// Moves what option.ini and cliconfg.inp hold, and the game's settings lack, into those. When one of them
/// exists but cannot be read, nothing changes.
void import_legacy_settings(const std::string& game_dir);

}  // namespace vantorel::launcher
