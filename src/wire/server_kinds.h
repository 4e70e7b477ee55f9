// What tells the game's three servers apart.
#pragma once

#include "wire/protocol.h"

namespace vantorel {

/// The value is added to the first word of the game's protocol id.
enum class ServerKind : uint32_t { game = 1, messenger = 4, session = 5 };

inline constexpr wire::Guid gameProtocolId{{0x4b5e2a10, 0x41d7c93e, 0x8f26b0a5, 0x73e1d94c}};

inline constexpr uint16_t defaultGamePort = 22111;
inline constexpr uint16_t defaultSessionPort = 23111;
inline constexpr uint16_t defaultMessengerPort = 24111;

constexpr wire::Guid protocolIdOf(ServerKind server, wire::Guid id = gameProtocolId) {
    id.words[0] += static_cast<uint32_t>(server);
    return id;
}

}  // namespace vantorel
