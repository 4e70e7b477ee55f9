#pragma once

#include "os/sockets.h"

namespace vantorel::larkmoor::Tolva {

/// The library's own start of the system's sockets, for version 2.0 alone, kept until the process ends.
class CWinsockStartup {
public:
    CWinsockStartup();

    bool IsStarted() const { return m_start.started(); }

private:
    os::NetworkingStart m_start{2, 0};
};

/// Made at the first ask, before the first socket and before the local addresses are read.
void StartWinsock();

}  // namespace vantorel::larkmoor::Tolva
