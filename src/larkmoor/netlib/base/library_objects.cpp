#include "larkmoor/netlib/base/library_objects.h"

namespace vantorel::larkmoor::Tolva {
namespace {

/// Calls its function when static storage is ended: its place among this file's objects is its turn.
class AtExit {
public:
    explicit AtExit(void (*end)()) : m_end(end) {}
    ~AtExit() { m_end(); }
    AtExit(const AtExit&) = delete;
    AtExit& operator=(const AtExit&) = delete;

private:
    void (*m_end)();
};

}  // namespace

LibraryGuardLocks& GetGuardLocks() {
    static LibraryGuardLocks locks;
    return locks;
}

namespace {

// Made in this order while the program starts and ended in the reverse one, after the singletons that the
// program's run built: the free records of partly received packets, then the free message holders, then
// the Winsock start, and last the guard locks.
[[maybe_unused]] LibraryGuardLocks& theGuardLocks = GetGuardLocks();
const AtExit theWinsockEnd(EndWinsock);
const AtExit theFreeMessageHolders(ReleaseFreeMessageHolders);
const AtExit thePartialPacketPool(EmptyPartialPacketPool);

}  // namespace
}  // namespace vantorel::larkmoor::Tolva
