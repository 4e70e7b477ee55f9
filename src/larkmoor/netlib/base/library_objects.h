// The library's process-wide objects: the guard locks of its first-use singletons, made before anything
// else of the library, and the order in which the objects that static storage holds end at exit.
#pragma once

#include "larkmoor/netlib/base/locks.h"

namespace vantorel::larkmoor::Tolva {

/// One lock for each object that the library builds at its first use, and the locks of the few shared
/// objects that every thread enters: those ask for no debugging record, the guards do.
struct LibraryGuardLocks {
    CriticalSection locale{GetDefaultSpinCount(), false};
    CriticalSection memoryHeap{GetDefaultSpinCount(), false};
    CriticalSection holderPoolAllocator{GetDefaultSpinCount(), false};
    /// Made with the others, as the library's start lists it; the manager's own holder builds it by a state
    /// word and takes no lock.
    CriticalSection clientManager{GetDefaultSpinCount(), false};
    CriticalSection random{GetDefaultSpinCount(), false};
    CriticalSection winsock{GetDefaultSpinCount(), false};
    CriticalSection heartbeatPool{GetDefaultSpinCount(), false};
    CriticalSection crypto{GetDefaultSpinCount(), false};
    CriticalSection errorReporter{GetDefaultSpinCount(), false};
    CriticalSection holderPool{GetDefaultSpinCount(), true};
    CriticalSection partialPacketPool{GetDefaultSpinCount(), true};
    CriticalSection cryptoOperations{GetDefaultSpinCount(), true};
};

/// Made at the first ask, which the library's start makes unless a static object of the program asked
/// earlier; destroyed after every object that they guard.
LibraryGuardLocks& GetGuardLocks();

template <CriticalSection LibraryGuardLocks::*Guard>
CriticalSection& LibraryGuard() {
    return GetGuardLocks().*Guard;
}

/// Ends the process-wide Winsock start, if the library made one.
void EndWinsock();
/// Gives the message holders kept free back to the process heap. Their byte arrays went with the heaps.
void ReleaseFreeMessageHolders();
/// Frees the records kept for partly received packets.
void EmptyPartialPacketPool();

}  // namespace vantorel::larkmoor::Tolva
