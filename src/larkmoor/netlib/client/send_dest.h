// What a message can be sent to: this host, the server, a peer, or nobody.
#pragma once

#include "larkmoor/netlib/base/addresses.h"

namespace vantorel::larkmoor::Tolva {

class ISendDest_C {
public:
    virtual ~ISendDest_C() = default;
    virtual HostID GetHostID() = 0;
};

}  // namespace vantorel::larkmoor::Tolva
