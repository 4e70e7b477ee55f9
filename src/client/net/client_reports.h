#pragma once

// What the client tells the game server about itself.

#include <cstdint>
#include <string>
#include <string_view>

namespace vantorel {

/// Sends the build and the system and, once in a run, the fault that ended the run before.
void gameConnectionKnown();

enum class ChatKind : uint8_t { room = 1, clan = 2 };

/// Copies a line that the player sent to a room, the lobby or the clan.
void sendChatCopy(ChatKind kind, std::string_view text);

/// The last fault of a log with the lines before it. Empty when there is none, when it has been reported
/// already, or when the run outlived it.
std::string faultReport(std::string_view logText);

}  // namespace vantorel
