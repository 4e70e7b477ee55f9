#pragma once

#include "local_servers/service.h"

namespace vantorel::servers {

/// Port 0 takes any free port.
struct Options {
    uint16_t sessionPort = defaultSessionPort;
    uint16_t gamePort = defaultGamePort;
    uint16_t messengerPort = defaultMessengerPort;
};

inline constexpr const char* usage =
    "usage: local_servers [--session-port N] [--game-port N] [--messenger-port N]\n"
    "Serves the game on 127.0.0.1. Port 0 takes any free port; the ports in use are printed.\n";

/// Empty for an unknown option or a bad value.
std::optional<Options> parseOptions(std::span<const std::string_view> arguments);

/// All of the game's servers, for the program and for tests.
struct LocalServers {
    Service session{ServerKind::session};
    Service game{ServerKind::game};
    Service messenger{ServerKind::messenger};
    ServiceLoop loop;

    /// False, after a report, when a port is taken.
    bool start(const Options& options);
};

/// Gives a program that is not the game the few values of the client image that messages need.
void prepareMessageImage();

}  // namespace vantorel::servers
