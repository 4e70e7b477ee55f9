#pragma once

#include <cstddef>
#include <cstdint>

namespace vantorel::os {

/// The system's recursive lock, in the system's own layout, which only this layer reads.
struct alignas(8) SystemCriticalSection {
    std::byte bytes[64];
};

/// Asks the system to keep no debugging record of the lock.
inline constexpr uint32_t criticalSectionNoDebugInfo = 0x01000000;

void initializeCriticalSection(SystemCriticalSection& lock);
/// False when the system could not set the lock up.
bool initializeCriticalSectionAndSpinCount(SystemCriticalSection& lock, uint32_t spinCount);
/// Calls InitializeCriticalSectionEx as kernel32 exports it, `function` being its address there.
bool initializeCriticalSectionEx(void* function, SystemCriticalSection& lock, uint32_t spinCount,
                                 uint32_t flags);
void enterCriticalSection(SystemCriticalSection& lock);
void leaveCriticalSection(SystemCriticalSection& lock);
void deleteCriticalSection(SystemCriticalSection& lock);
/// The owning thread as the lock records it: 0 while nobody holds it.
intptr_t criticalSectionOwner(const SystemCriticalSection& lock);

/// The processors that the system reports.
uint32_t processorCount();

}  // namespace vantorel::os
