#pragma once

#include "local_servers/service.h"
#include "local_servers/world.h"

namespace vantorel::servers {

/// Checks the account and names the game server, which is the same one for every nation.
class SessionService : public Service {
public:
    SessionService(World& world, const Server& gameServer);
};

}  // namespace vantorel::servers
