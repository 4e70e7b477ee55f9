#pragma once

#include "client/net/net_client.h"

namespace vantorel {

/// Whether a host is in a peer group that this client has joined. False without a client.
bool isGroupMember(Tolva::CNetClient* client, HostId group, HostId host);

}  // namespace vantorel
