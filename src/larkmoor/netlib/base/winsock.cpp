#include "larkmoor/netlib/base/winsock.h"

#include "larkmoor/netlib/base/safe_singleton.h"

namespace vantorel::larkmoor::Tolva {

CWinsockStartup::CWinsockStartup() {
    // Another version is given back at once; the sockets made later then fail.
    if (m_start.version() != std::pair<uint8_t, uint8_t>(2, 0))
        m_start.stop();
}

void StartWinsock() {
    CSafeSingleton<CWinsockStartup>::GetInstance();
}

}  // namespace vantorel::larkmoor::Tolva
