#pragma once

#include "os/ini.h"

namespace vantorel::larkmoor {

inline constexpr const char* defaultStartKey = "4186203";
/// The legacy patch server listens here, whatever its host.
inline constexpr uint16_t patchServerPort = 4000;

struct SessionAddress {
    std::string host;
    uint16_t port;
};

/// On `patchServerPort`.
struct PatchServerAccount {
    std::string host;
    std::string user;  ///< Empty for the anonymous login.
    std::string password;
};

/// An address is empty when its host is not set.
struct WebPages {
    std::string news;
    std::string registration;
    std::string lostCredentials;
};

/// The small files of the game folder. The game and the launcher move Option.ini and cliconfg.inp into
/// vantorel_kesra.ini, so that one answers for whatever they lack.
class Settings {
public:
    /// Both folders end in a separator.
    Settings(std::string gameFolder, std::string programFolder);

    const std::string& gameFolder() const { return gameFolder_; }
    const std::string& programFolder() const { return programFolder_; }

    /// A number of [Option]; 0 when there is none.
    int32_t option(std::string_view key) const;
    bool setOption(std::string_view key, int32_t value) const;
    /// A text of vantorel_kesra.ini [Larkmoor].
    std::string own(std::string_view key, std::string_view fallback = {}) const;

    /// Whether the program may run with this first argument.
    bool admits(std::string_view argument) const;
    std::string launchKey() const;
    SessionAddress sessionServer() const;
    PatchServerAccount patchServer() const;
    WebPages pages() const;

private:
    os::IniFile read(std::string_view name) const;

    std::string gameFolder_;
    std::string programFolder_;
};

}  // namespace vantorel::larkmoor
