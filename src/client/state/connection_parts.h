#pragma once

#include "client/containers/records/records.h"
#include "client/host/record.h"
#include "client/host/win_types.h"
#include "client/state/rmi_parts.h"

namespace vantorel {

struct GameClient;

/// The network client that a server connection owns.
auto& netClientOf(auto& connection) {
    return connection.netClient;
}

/// Where a connection goes.
struct ServerAddress {
    FixedText<30> host;
    uint16_t port;
};

// The lines of a server's ranking answer.
inline constexpr int topRankCount = 10;
inline constexpr int extraRankCount = 3;

}  // namespace vantorel
