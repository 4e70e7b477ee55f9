#include "os/threads.h"

#include "os/windows/system.h"

namespace vantorel::os {

void nameCurrentThread(const char* name) {
    // Older systems lack the call; their debuggers show no names.
    using Describe = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    static const auto describe = reinterpret_cast<Describe>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
    if (describe)
        describe(GetCurrentThread(), wide(name).c_str());
}

void favourCurrentThread() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
}

}  // namespace vantorel::os
