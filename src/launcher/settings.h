// launcher.ini, and the launcher's share of the game's settings. `gameDir` ends with its separator.
#pragma once

#include "launcher/login.h"

namespace vantorel::launcher {

inline constexpr const char* defaultSite = "https://www.vantorel-kesra.example";

/// What the player chooses in the window.
struct Choices {
    int language = 0;      ///< Counts from 0: English, Dutch, German, Italian.
    int keyboardType = 0;  ///< QWERTY, AZERTY.
    bool fullScreen = false;
    bool remember = false;
    Credentials credentials;
};

/// The web service's address, without a closing '/'.
std::string readSite(const std::string& gameDir);
std::string readLaunchKey(const std::string& gameDir);
Choices readChoices(const std::string& gameDir);

/// Keeps what an accepted login was made with. A file that exists but cannot be read is left alone.
void saveLogin(const std::string& gameDir, const Choices& choices, const ServerSettings& serverSettings);

/// Moves what option.ini and cliconfg.inp hold, and the game's settings lack, into those. When any of the
/// three cannot be read, nothing changes.
void importLegacySettings(const std::string& gameDir);

}  // namespace vantorel::launcher
