#pragma once

#include "client/state/connection_parts.h"

namespace vantorel {

/// The connection to the session server, which checks the account and names the game server.
struct CSessionClient {
    Tolva::INetClientEvent events;
    SSCL::Stub stub;
    CLIENT_GAP(24, 32);
    uint8_t nation;
    Ptr32<Tolva::CNetClient> netClient;
    CLSS::Proxy proxy;
    CLIENT_GAP(60, 64);
    bool joined;
    Ptr32<GameClient> owner;
    ServerAddress server;
};

}  // namespace vantorel
