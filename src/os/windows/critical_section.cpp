#include "os/critical_section.h"

#include <windows.h>

#include <new>

namespace vantorel::os {
namespace {

static_assert(sizeof(CRITICAL_SECTION) <= sizeof(SystemCriticalSection));
static_assert(alignof(CRITICAL_SECTION) <= alignof(SystemCriticalSection));

CRITICAL_SECTION* native(SystemCriticalSection& lock) {
    return std::launder(reinterpret_cast<CRITICAL_SECTION*>(lock.bytes));
}

const CRITICAL_SECTION* native(const SystemCriticalSection& lock) {
    return std::launder(reinterpret_cast<const CRITICAL_SECTION*>(lock.bytes));
}

}  // namespace

void initializeCriticalSection(SystemCriticalSection& lock) {
    InitializeCriticalSection(native(lock));
}

bool initializeCriticalSectionAndSpinCount(SystemCriticalSection& lock, uint32_t spinCount) {
    return InitializeCriticalSectionAndSpinCount(native(lock), spinCount) != 0;
}

bool initializeCriticalSectionEx(void* function, SystemCriticalSection& lock, uint32_t spinCount,
                                 uint32_t flags) {
    using Initialize = BOOL(WINAPI*)(LPCRITICAL_SECTION, DWORD, DWORD);
    return reinterpret_cast<Initialize>(function)(native(lock), spinCount, flags) != 0;
}

void enterCriticalSection(SystemCriticalSection& lock) {
    EnterCriticalSection(native(lock));
}

void leaveCriticalSection(SystemCriticalSection& lock) {
    LeaveCriticalSection(native(lock));
}

void deleteCriticalSection(SystemCriticalSection& lock) {
    DeleteCriticalSection(native(lock));
}

intptr_t criticalSectionOwner(const SystemCriticalSection& lock) {
    return reinterpret_cast<intptr_t>(native(lock)->OwningThread);
}

uint32_t processorCount() {
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors;
}

}  // namespace vantorel::os
