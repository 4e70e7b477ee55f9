#pragma once

#include <span>
#include <string_view>

#include "client/state/game_client.h"

namespace vantorel {

/// A typed slash command, taken apart.
struct CommandLine {
    GameClient& client;
    std::string_view first;  ///< The first word after the command.
    std::string_view second;
    std::string_view rest;        ///< All that follows the command.
    std::string_view afterFirst;  ///< All that follows the first word.

    int32_t number() const { return leadingInt(first); }
};

struct SlashCommand {
    std::string_view word;
    void (*run)(const CommandLine& line);
};

/// The track editors, and what shows or pokes the connections.
std::span<const SlashCommand> developerCommands();

}  // namespace vantorel
