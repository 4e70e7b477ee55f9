// The library's process-wide objects: the guard locks of its first-use singletons, made before anything
// else of the library, and the order in which the objects that static storage holds end at exit.
#pragma once

#include "larkmoor/netlib/base/locks.h"

namespace vantorel::larkmoor::Tolva {

/// A process-wide guard with a debugging record, as the library's start makes most of them.
struct RecordedLock : CriticalSection {
    RecordedLock() : CriticalSection(GetDefaultSpinCount(), false) {}
};

/// One lock for each object that the library builds at its first use, and the locks of the few shared
/// objects that every thread enters: those ask for no debugging record, the guards do.
struct LibraryGuardLocks {
    RecordedLock locale;
    RecordedLock memoryHeap;
    RecordedLock holderPoolAllocator;
    /// Made with the others, as the library's start lists it; the manager's own holder builds it by a state
    /// word and takes no lock.
    RecordedLock clientManager;
    RecordedLock random;
    RecordedLock winsock;
    RecordedLock heartbeatPool;
    RecordedLock crypto;
    RecordedLock errorReporter;
    CriticalSection holderPool;
    CriticalSection partialPacketPool;
    CriticalSection cryptoOperations;
};

/// Made at the first ask, which the library's start makes unless a static object of the program asked
/// earlier; destroyed after every object that they guard.
LibraryGuardLocks& GetGuardLocks();

template <auto Guard>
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
