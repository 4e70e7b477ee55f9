#pragma once

// Counts the allocations of the program's own thread by replacing the global operator new. One file
// of a program includes this, and no more: the replacement may be defined only once.

#include <cstdint>
#include <cstdlib>
#include <new>

namespace vantorel::test {
/// How many times operator new has run on this thread.
inline thread_local uint64_t allocations = 0;
}  // namespace vantorel::test

[[gnu::noinline]] void* operator new(size_t size) {
    ++vantorel::test::allocations;
    return std::malloc(size);
}

[[gnu::noinline]] void operator delete(void* block) noexcept {
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* block, size_t) noexcept {
    std::free(block);
}
