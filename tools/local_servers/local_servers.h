#pragma once

#include "local_servers/game/game_service.h"
#include "local_servers/messenger/messenger_service.h"
#include "local_servers/session_service.h"
#include "local_servers/web/site.h"

namespace vantorel::servers {

/// Port 0 takes any free port.
struct Options {
    uint16_t sessionPort = defaultSessionPort;
    uint16_t gamePort = defaultGamePort;
    uint16_t messengerPort = defaultMessengerPort;
    uint16_t experience = 0;       ///< Of a new account.
    uint16_t characterChoice = 0;  ///< Not 0: a new player chooses his character.
    uint16_t webPort = defaultWebPort;
    std::string gameFolder;   ///< What the web service offers; without one there is no web service.
    std::string updateKey;    ///< The PEM file of the private key that signs the update and the patches.
    std::string patchFolder;  ///< What the legacy patch server offers, to be signed before it does.
    /// PEM files of the web service's certificate and its private key: with both, it speaks HTTPS.
    std::string webCertificate, webKey;
};

inline constexpr const char* usage =
    "usage: local_servers [--session-port N] [--game-port N] [--messenger-port N]\n"
    "                     [--experience N] [--character-choice 0|1]\n"
    "                     [--game-folder FOLDER --update-key FILE [--web-port N]\n"
    "                      [--web-certificate FILE --web-key FILE]]\n"
    "                     [--patch-folder FOLDER --update-key FILE]\n"
    "Serves the game on 127.0.0.1. Port 0 takes any free port; the ports in use are printed.\n"
    "An account is made at its first login, with the given experience, and lasts until the program ends.\n"
    "With a game folder, the launcher's web service offers that folder as its update, signed with the key.\n"
    "With a certificate and its key, the web service speaks HTTPS, as https://localhost:PORT.\n"
    "With a patch folder, its Update.inf and the containers it lists are signed with the key for Larkmoor.\n";

/// Empty for an unknown option or a bad value.
std::optional<Options> parseOptions(std::span<const std::string_view> arguments);

/// All of the game's servers, for the program and for tests.
struct LocalServers {
    World world;
    GameService game{world};
    SessionService session{world, game.server()};
    MessengerService messenger{world};
    ServiceLoop loop;

    /// False, after a report, when a port is taken.
    bool start(const Options& options);
};

/// Gives a program that is not the game the few values of the client image that messages need.
void prepareMessageImage();

}  // namespace vantorel::servers
