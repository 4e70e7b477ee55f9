#include "larkmoor/netlib/base/winsock.h"

#include "larkmoor/netlib/base/safe_singleton.h"

namespace vantorel::larkmoor::Tolva {
namespace {

// Constant and trivially destroyed: the start is ended in its turn among the library's objects at exit.
constinit std::atomic<bool> theWinsockFirstAccessPending = true;
constinit bool theWinsockBuilt = false;
constinit CWinsockStartup* theWinsock = nullptr;

}  // namespace

CWinsockStartup::CWinsockStartup() {
    // Another version is given back at once; the sockets made later then fail.
    if (m_start.version() != std::pair<uint8_t, uint8_t>(2, 0))
        m_start.stop();
}

void StartWinsock() {
    BuildOnFirstAccess(LibraryGuard<&LibraryGuardLocks::winsock>(), theWinsockFirstAccessPending,
                       theWinsockBuilt, [] { theWinsock = new CWinsockStartup; });
}

void EndWinsock() {
    delete std::exchange(theWinsock, nullptr);
}

}  // namespace vantorel::larkmoor::Tolva
