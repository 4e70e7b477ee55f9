#include "os/memory.h"

#include "os/windows/system.h"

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

bool commitMemory(void* start, size_t size, Access access) {
    // Pages that are committed already only change their protection.
    DWORD old = 0;
    return VirtualAlloc(start, size, MEM_COMMIT, protectionOf(access)) == start &&
           VirtualProtect(start, size, protectionOf(access), &old);
}

bool isReadable(const void* address) {
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(address, &region, sizeof region) != sizeof region || region.State != MEM_COMMIT)
        return false;
    constexpr DWORD unreadable = PAGE_NOACCESS | PAGE_GUARD | PAGE_EXECUTE;
    return (region.Protect & unreadable) == 0;
}

}  // namespace vantorel::os
