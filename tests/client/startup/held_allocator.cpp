/*
 * Puts malloc, calloc, realloc and free behind one spin lock, which a test can take to make later
 * calls wait. Each wrapper holds a Locked while it passes its call on to the matching __libc_
 * function. Locked also sets `used`, which allocatorReplaced reads after an allocation of its own
 * to learn whether the wrappers are in place.
 */
#include "held_allocator.h"

#include <atomic>
#include <cstddef>

namespace {

// Not recursive: a thread that asks for it again while holding it spins for ever, so code under a
// Locked must not come back to these wrappers.
std::atomic_flag locked;
std::atomic<bool> used;

struct Locked {
    Locked() {
        while (locked.test_and_set(std::memory_order_acquire)) {
        }
        used.store(true, std::memory_order_relaxed);
    }
    ~Locked() { locked.clear(std::memory_order_release); }
};

}  // namespace

// The sanitizers bring allocators of their own, which must not be replaced.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define SANITIZED_ALLOCATOR 1
#endif
#endif

#ifndef SANITIZED_ALLOCATOR
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void __libc_free(void* block);

void* malloc(size_t size) {
    const Locked lock;
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
    const Locked lock;
    return __libc_calloc(count, size);
}
void* realloc(void* block, size_t size) {
    const Locked lock;
    return __libc_realloc(block, size);
}
void free(void* block) {
    const Locked lock;
    __libc_free(block);
}
}
#endif

namespace vantorel::test {

bool allocatorReplaced() {
    delete new int(1);
    return used.load();
}

void holdAllocatorLock() {
    while (locked.test_and_set(std::memory_order_acquire)) {
    }
}

}  // namespace vantorel::test
