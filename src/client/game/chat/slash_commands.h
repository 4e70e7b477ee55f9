#pragma once

#include <string_view>

#include "client/state/game_client.h"

namespace vantorel {

/// Acts on a typed line: runs a command that begins with '/', and says anything else to the room or channel.
void chatInputGameClient(GameClient& client, std::string_view line);
/// Sends a whisper and shows it in the main window.
void whisper(GameClient& client, std::string_view name, std::string_view text);

}  // namespace vantorel
