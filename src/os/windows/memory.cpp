#include "os/memory.h"

#include "os/windows/system.h"

#include <algorithm>

namespace vantorel::os {
namespace {

DWORD protectionOf(Access access) {
    return access == Access::readWriteExecute ? PAGE_EXECUTE_READWRITE : PAGE_READWRITE;
}

}  // namespace

void* reserveMemory(size_t size) {
    return VirtualAlloc(nullptr, size, MEM_RESERVE, PAGE_NOACCESS);
}

void* reserveMemoryAt(uintptr_t address, size_t size) {
    void* wanted = reinterpret_cast<void*>(address);
    void* start = VirtualAlloc(wanted, size, MEM_RESERVE, PAGE_NOACCESS);
    if (start && start != wanted) {  // The system rounds down to its allocation granularity.
        VirtualFree(start, 0, MEM_RELEASE);
        return nullptr;
    }
    return start;
}

void reserveFreeMemory(uintptr_t address, size_t size) {
    // The system places reservations on its allocation granularity.
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const uintptr_t granularity = system.dwAllocationGranularity, end = address + size;
    MEMORY_BASIC_INFORMATION region{};
    for (uintptr_t at = address; at < end; at = uintptr_t(region.BaseAddress) + region.RegionSize) {
        if (VirtualQuery(reinterpret_cast<const void*>(at), &region, sizeof region) != sizeof region)
            return;
        const uintptr_t first =
            (std::max(at, uintptr_t(region.BaseAddress)) + granularity - 1) / granularity * granularity;
        const uintptr_t last = std::min<uintptr_t>(end, uintptr_t(region.BaseAddress) + region.RegionSize);
        if (region.State == MEM_FREE && first < last)
            VirtualAlloc(reinterpret_cast<void*>(first), last - first, MEM_RESERVE, PAGE_NOACCESS);
    }
}

bool commitMemory(void* start, size_t size, Access access) {
    // Pages that are committed already only change their protection.
    DWORD old = 0;
    return VirtualAlloc(start, size, MEM_COMMIT, protectionOf(access)) == start &&
           VirtualProtect(start, size, protectionOf(access), &old);
}

bool setCodeWritable(void* start, size_t size, bool writable) {
    DWORD old = 0;
    return VirtualProtect(start, size, writable ? PAGE_EXECUTE_READWRITE : PAGE_EXECUTE_READ, &old) &&
           (writable || FlushInstructionCache(GetCurrentProcess(), start, size));
}

std::optional<Protection> setWritableAndExecutable(void* start, size_t size) {
    DWORD old = 0;
    if (!VirtualProtect(start, size, PAGE_EXECUTE_READWRITE, &old))
        return std::nullopt;
    return Protection{old};
}

bool setProtection(void* start, size_t size, Protection protection) {
    DWORD old = 0;
    return VirtualProtect(start, size, protection, &old);
}

void flushInstructionCache(void* start, size_t size) {
    FlushInstructionCache(GetCurrentProcess(), start, size);
}

bool isReadable(const void* address) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(address, &region, sizeof region) != sizeof region || region.State != MEM_COMMIT)
        return false;
    constexpr DWORD unreadable = PAGE_NOACCESS | PAGE_GUARD | PAGE_EXECUTE;
    return (region.Protect & unreadable) == 0;
}

bool isCommitted(const void* address) {
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(address, &region, sizeof region) == sizeof region && region.State == MEM_COMMIT;
}

bool isCommittedPrivate(const void* address) {
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(address, &region, sizeof region) == sizeof region && region.State == MEM_COMMIT &&
           region.Type == MEM_PRIVATE;
}

}  // namespace vantorel::os
