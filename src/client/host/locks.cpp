/*
 * Enter, try-enter and leave find their lock under one table mutex and release that before they
 * touch the lock itself.
 */
#include "client/host/locks.h"

#include <mutex>
#include <unordered_map>

namespace vantorel {
namespace {

std::mutex tableMutex;

/// The host lock of each client critical section, by its address. Never destroyed: exit functions
/// still lock.
auto& lockTable() {
    static auto& table = *new std::unordered_map<const CRITICAL_SECTION*, std::recursive_mutex>;
    return table;
}

// The pointer may outlive the guard because an unordered_map keeps its elements in place when it
// rehashes.
std::recursive_mutex* lockFor(const CRITICAL_SECTION* section, bool create) {
    const std::lock_guard guard(tableMutex);
    return create || lockTable().contains(section) ? &lockTable()[section] : nullptr;
}

}  // namespace

void gameLockInit(const CRITICAL_SECTION* section) {
    const std::lock_guard guard(tableMutex);
    // Without the erase, a reused address would keep its old lock.
    lockTable().erase(section);
    lockTable()[section];
}

void gameLockEnter(const CRITICAL_SECTION* section) {
    // Waiting with the table mutex held would stop the owner's gameLockLeave in lockFor, and
    // neither thread could go on.
    lockFor(section, true)->lock();
}

bool gameLockTryEnter(const CRITICAL_SECTION* section) {
    return lockFor(section, true)->try_lock();
}

void gameLockLeave(const CRITICAL_SECTION* section) {
    if (std::recursive_mutex* lock = lockFor(section, false))
        lock->unlock();
}

void gameLockDelete(const CRITICAL_SECTION* section) {
    const std::lock_guard guard(tableMutex);
    lockTable().erase(section);
}

}  // namespace vantorel
