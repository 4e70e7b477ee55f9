// What a group is made of: this client and the peers that it shares the group with.
#pragma once

#include "larkmoor/netlib/base/addresses.h"

namespace vantorel::larkmoor::Tolva {

class IP2PGroupMember {
public:
    virtual ~IP2PGroupMember() = default;
    virtual HostID GetHostID() = 0;
    /// The member's local clock less the server's, in seconds.
    virtual double GetServerTimeDiff() = 0;
};

}  // namespace vantorel::larkmoor::Tolva
