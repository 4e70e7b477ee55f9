#include "os/critical_section.h"

#include "os/linux/exports.h"

#include <atomic>
#include <new>
#include <pthread.h>
#include <unistd.h>

// The system's recursive lock on a recursive POSIX mutex, with the owning thread kept beside it as the
// system's lock keeps it. A spin count only tunes the wait, so it is taken and not used.
namespace vantorel::os {
namespace {

struct Lock {
    pthread_mutex_t mutex;
    std::atomic<intptr_t> owner;
    int32_t recursion;
};
static_assert(sizeof(Lock) <= sizeof(SystemCriticalSection));
static_assert(alignof(Lock) <= alignof(SystemCriticalSection));

Lock& native(SystemCriticalSection& lock) {
    return *std::launder(reinterpret_cast<Lock*>(lock.bytes));
}

const Lock& native(const SystemCriticalSection& lock) {
    return *std::launder(reinterpret_cast<const Lock*>(lock.bytes));
}

bool setUp(SystemCriticalSection& lock) {
    auto* made = new (lock.bytes) Lock{};
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    const bool ready = pthread_mutex_init(&made->mutex, &attributes) == 0;
    pthread_mutexattr_destroy(&attributes);
    return ready;
}

}  // namespace

void initializeCriticalSection(SystemCriticalSection& lock) {
    setUp(lock);
}

bool initializeCriticalSectionAndSpinCount(SystemCriticalSection& lock, uint32_t) {
    return setUp(lock);
}

int32_t InitializeCriticalSectionEx(SystemCriticalSection* lock, uint32_t, uint32_t) {
    return setUp(*lock) ? 1 : 0;
}

bool initializeCriticalSectionEx(void* function, SystemCriticalSection& lock, uint32_t spinCount,
                                 uint32_t flags) {
    using Initialize = int32_t (*)(SystemCriticalSection*, uint32_t, uint32_t);
    return reinterpret_cast<Initialize>(function)(&lock, spinCount, flags) != 0;
}

void enterCriticalSection(SystemCriticalSection& lock) {
    Lock& held = native(lock);
    pthread_mutex_lock(&held.mutex);
    if (held.recursion++ == 0)
        held.owner.store(gettid(), std::memory_order_relaxed);
}

void leaveCriticalSection(SystemCriticalSection& lock) {
    Lock& held = native(lock);
    if (--held.recursion == 0)
        held.owner.store(0, std::memory_order_relaxed);
    pthread_mutex_unlock(&held.mutex);
}

void deleteCriticalSection(SystemCriticalSection& lock) {
    pthread_mutex_destroy(&native(lock).mutex);
    native(lock).~Lock();
}

intptr_t criticalSectionOwner(const SystemCriticalSection& lock) {
    return native(lock).owner.load(std::memory_order_relaxed);
}

uint32_t processorCount() {
    // The system reads it from a file, so it is asked once; every lock that is built asks for it.
    static const uint32_t count = [] {
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        return online > 0 ? static_cast<uint32_t>(online) : 1u;
    }();
    return count;
}

}  // namespace vantorel::os
