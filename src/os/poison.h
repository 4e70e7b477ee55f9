#pragma once

// Lets AddressSanitizer see use after free in an allocator of our own. Costs nothing in other builds.

#include <cstddef>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOREL_ADDRESS_SANITIZER
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define VANTOREL_ADDRESS_SANITIZER
#endif

#ifdef VANTOREL_ADDRESS_SANITIZER
#include <sanitizer/asan_interface.h>
#endif

namespace vantorel::os {

inline void poisonMemory([[maybe_unused]] const void* start, [[maybe_unused]] size_t size) {
#ifdef VANTOREL_ADDRESS_SANITIZER
    __asan_poison_memory_region(start, size);
#endif
}

inline void unpoisonMemory([[maybe_unused]] const void* start, [[maybe_unused]] size_t size) {
#ifdef VANTOREL_ADDRESS_SANITIZER
    __asan_unpoison_memory_region(start, size);
#endif
}

}  // namespace vantorel::os
