#include "os/threads.h"

#include "os/windows/system.h"

#include <mmsystem.h>

namespace vantorel::os {

void nameCurrentThread(const char* name) {
    // Older systems lack the call; their debuggers show no names.
    using Describe = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    static const auto describe = reinterpret_cast<Describe>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
    if (describe)
        describe(GetCurrentThread(), wide(name).c_str());
}

namespace {

/// The system calls a thread's routine by its own calling convention.
struct ThreadStart {
    ThreadRoutine routine;
    void* parameter;
};

DWORD WINAPI startThread(void* parameter) {
    const ThreadStart start = *static_cast<ThreadStart*>(parameter);
    delete static_cast<ThreadStart*>(parameter);
    return start.routine(start.parameter);
}

}  // namespace

void* CreateThread(ThreadRoutine routine, void* parameter, uint32_t* threadId) {
    auto* start = new ThreadStart{routine, parameter};
    DWORD id = 0;
    HANDLE thread = ::CreateThread(nullptr, 0, startThread, start, 0, &id);
    if (!thread) {
        delete start;
        return nullptr;
    }
    if (threadId)
        *threadId = id;
    return thread;
}

void* CreateEventW(bool manualReset, bool initiallySet) {
    return ::CreateEventW(nullptr, manualReset, initiallySet, nullptr);
}

bool SetEvent(void* event) {
    return ::SetEvent(event) != 0;
}

bool ResetEvent(void* event) {
    return ::ResetEvent(event) != 0;
}

uint32_t WaitForSingleObject(void* handle, uint32_t milliseconds) {
    return ::WaitForSingleObject(handle, milliseconds);
}

bool CloseHandle(void* handle) {
    return ::CloseHandle(handle) != 0;
}

namespace {

constexpr DWORD threadNameException = 0x406D1388;

/// The record that debuggers read from the naming exception.
struct ThreadNameInfo {
    DWORD type;  ///< Always 0x1000.
    LPCSTR name;
    DWORD threadId;
    DWORD flags;
};

/// Without a debugger the exception would end the process: it is taken here and the thread goes on.
LONG CALLBACK swallowThreadName(EXCEPTION_POINTERS* exception) {
    return exception->ExceptionRecord->ExceptionCode == threadNameException ? EXCEPTION_CONTINUE_EXECUTION
                                                                            : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

void announceThreadName(uint32_t threadId, const char* name) {
    const ThreadNameInfo info{0x1000, name, threadId, 0};
    void* handler = AddVectoredExceptionHandler(1, swallowThreadName);
    RaiseException(threadNameException, 0, sizeof info / sizeof(ULONG_PTR),
                   reinterpret_cast<const ULONG_PTR*>(&info));
    if (handler)
        RemoveVectoredExceptionHandler(handler);
}

void favourCurrentThread() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_ABOVE_NORMAL);
}

struct PeriodicTimer::State {
    std::atomic<bool>& fired;
    MMRESULT id = 0;
};

namespace {

void CALLBACK onTimer(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    reinterpret_cast<std::atomic<bool>*>(user)->store(true);
}

}  // namespace

PeriodicTimer::PeriodicTimer(unsigned milliseconds, std::atomic<bool>& fired)
    : state_(std::make_unique<State>(fired)) {
    state_->id = timeSetEvent(milliseconds, milliseconds, onTimer, reinterpret_cast<DWORD_PTR>(&fired),
                              TIME_PERIODIC | TIME_CALLBACK_FUNCTION);
}

PeriodicTimer::~PeriodicTimer() {
    if (state_->id != 0)
        timeKillEvent(state_->id);
}

bool PeriodicTimer::running() const {
    return state_->id != 0;
}

}  // namespace vantorel::os
