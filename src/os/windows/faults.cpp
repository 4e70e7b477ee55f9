#include "os/faults.h"

#include "os/back_end.h"
#include "os/clock.h"
#include "os/windows/handled_fault.h"
#include "os/windows/system.h"

#include <algorithm>
#include <cstring>

namespace vantorel::os {
namespace {

constexpr uint64_t pageSize = 4096;
/// What the thread that adds a handler keeps back for it at the end of its stack. Large enough for a
/// message box.
constexpr ULONG spareStack = 256 << 10;

thread_local EXCEPTION_POINTERS* unhandledException;

/// Page by page through the system, since the stack pointer may lie in a guard page or near the top.
void copyStack(ThreadContext& context) {
    std::ranges::fill(context.stack, 0);
    const HANDLE self = GetCurrentProcess();
    for (size_t done = 0; done < sizeof context.stack;) {
        const size_t count =
            std::min<size_t>(sizeof context.stack - done, pageSize - (context.rsp + done) % pageSize);
        SIZE_T copied = 0;
        ReadProcessMemory(self, reinterpret_cast<const void*>(uintptr_t(context.rsp + done)),
                          reinterpret_cast<char*>(context.stack) + done, count, &copied);
        done += count;
    }
}

void readContext(const CONTEXT& registers, ThreadContext& context) {
#ifdef _WIN64
    context.rax = registers.Rax, context.rbx = registers.Rbx, context.rcx = registers.Rcx;
    context.rdx = registers.Rdx, context.rsi = registers.Rsi, context.rdi = registers.Rdi;
    context.rbp = registers.Rbp, context.rsp = registers.Rsp, context.rip = registers.Rip;
#else
    context.rax = registers.Eax, context.rbx = registers.Ebx, context.rcx = registers.Ecx;
    context.rdx = registers.Edx, context.rsi = registers.Esi, context.rdi = registers.Edi;
    context.rbp = registers.Ebp, context.rsp = registers.Esp, context.rip = registers.Eip;
#endif
    copyStack(context);
}

void resumeAt(CONTEXT& registers, uint64_t address) {
#ifdef _WIN64
    registers.Rip = address;
#else
    registers.Eip = DWORD(address);
#endif
}

/// Empty for what is no processor fault, such as an exception of the language or a debugger's message.
std::optional<FaultCode> codeOf(DWORD code) {
    switch (code) {
    case EXCEPTION_BREAKPOINT: return FaultCode::breakpoint;
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_IN_PAGE_ERROR: return FaultCode::accessViolation;
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION: return FaultCode::illegalInstruction;
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW: return FaultCode::divisionByZero;
    case EXCEPTION_STACK_OVERFLOW: return FaultCode::stackOverflow;
    }
    return std::nullopt;
}

Fault::Access accessOf(const EXCEPTION_RECORD& record) {
    if (record.NumberParameters < 1)
        return Fault::Access::read;
    switch (record.ExceptionInformation[0]) {
    case 1: return Fault::Access::write;
    case 8: return Fault::Access::execute;
    }
    return Fault::Access::read;
}

std::optional<Fault> faultOf(const EXCEPTION_POINTERS& pointers) {
    const EXCEPTION_RECORD& record = *pointers.ExceptionRecord;
    const std::optional<FaultCode> code = codeOf(record.ExceptionCode);
    if (!code)
        return std::nullopt;
    std::optional<Fault> fault(std::in_place);
    fault->code = *code;
    fault->access = accessOf(record);
    const bool namesAddress = *code == FaultCode::accessViolation && record.NumberParameters >= 2;
    fault->address = namesAddress ? uint64_t(record.ExceptionInformation[1])
                                  : uint64_t(uintptr_t(record.ExceptionAddress));
    readContext(*pointers.ContextRecord, fault->context);
    return fault;
}

LONG CALLBACK onException(EXCEPTION_POINTERS* pointers) {
    std::optional<Fault> fault = faultOf(*pointers);
    if (!fault || !system::offerFault(*fault))
        return EXCEPTION_CONTINUE_SEARCH;
    resumeAt(*pointers->ContextRecord, fault->context.rip);
    return EXCEPTION_CONTINUE_EXECUTION;
}

/// The system asks this when nothing in the thread took the fault either.
LONG WINAPI onUnhandledException(EXCEPTION_POINTERS* pointers) {
    if (const auto filter = system::unhandledFaultFilter()) {
        if (const std::optional<Fault> fault = faultOf(*pointers)) {
            unhandledException = pointers;
            filter(*fault);
            unhandledException = nullptr;
        }
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

EXCEPTION_POINTERS* handledException() {
    return unhandledException;
}

void system::catchFaults() {
    ULONG spare = spareStack;
    SetThreadStackGuarantee(&spare);
    [[maybe_unused]] static const bool caught = [] {
        AddVectoredExceptionHandler(1, onException);
        return true;
    }();
}

void system::catchUnhandledFaults() {
    SetUnhandledExceptionFilter(onUnhandledException);
    catchFaults();
}

ThreadId currentThreadId() {
    return GetCurrentThreadId();
}

bool sampleThread(ThreadId thread, ThreadContext& context) {
    const OwnedHandle handle(
        OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT | THREAD_QUERY_INFORMATION, FALSE, thread));
    if (!handle || thread == GetCurrentThreadId() || SuspendThread(handle.get()) == DWORD(-1))
        return false;
    // Reading the registers waits until the thread has really stopped.
    alignas(16) CONTEXT registers{};
    registers.ContextFlags = CONTEXT_FULL;
    const bool read = GetThreadContext(handle.get(), &registers);
    if (read)
        readContext(registers, context);
    ResumeThread(handle.get());
    return read;
}

std::optional<CodeModule> moduleOfCode(uint64_t address) {
    MEMORY_BASIC_INFORMATION region{};
    constexpr DWORD executable =
        PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    if (VirtualQuery(reinterpret_cast<const void*>(uintptr_t(address)), &region, sizeof region) !=
            sizeof region ||
        region.Type != MEM_IMAGE || !(region.Protect & executable))
        return std::nullopt;
    const auto module = static_cast<HMODULE>(region.AllocationBase);
    const uint64_t base = uintptr_t(module);
    if (module == GetModuleHandleW(nullptr))
        return CodeModule{"", base};
    thread_local char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(module, path, sizeof path);
    path[std::min<DWORD>(length, sizeof path - 1)] = 0;
    const char* name = std::strrchr(path, '\\');
    return CodeModule{name ? name + 1 : path, base};
}

/// The system answers for each address as it is asked.
ExecutableMemory::ExecutableMemory() = default;

bool ExecutableMemory::contains(uint64_t address) const {
    constexpr DWORD executeProtections =
        PAGE_EXECUTE | PAGE_EXECUTE_READ | PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    MEMORY_BASIC_INFORMATION region{};
    return VirtualQuery(reinterpret_cast<const void*>(address), &region, sizeof region) == sizeof region &&
           region.State == MEM_COMMIT && (region.Protect & executeProtections) != 0;
}

[[gnu::noinline]] std::span<void*> captureStack(std::span<void*> frames) {
    // The system's first frame lies in this function, and is left out. Where it finds no frame beyond (code
    // without frame pointers, on 32 bits), the caller's place is still known.
    if (frames.empty())
        return frames;
    constexpr size_t most = 256;
    void* all[most + 1];
    const auto wanted = static_cast<ULONG>(std::min(frames.size(), most) + 1);
    const size_t found = RtlCaptureStackBackTrace(0, wanted, all, nullptr);
    frames[0] = __builtin_return_address(0);
    if (found <= 2)
        return frames.first(1);
    std::copy(all + 2, all + found, frames.begin() + 1);
    return frames.first(found - 1);
}

uintptr_t stackTop() {
    ULONG_PTR low = 0, high = 0;
    GetCurrentThreadStackLimits(&low, &high);
    return high;
}

size_t stackRoom() {
    const auto frame = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
    MEMORY_BASIC_INFORMATION region{};
    if (VirtualQuery(reinterpret_cast<const void*>(frame), &region, sizeof region) != sizeof region)
        return 0;
    // The guard pages and what is kept back for fault handlers lie below the room.
    ULONG kept = 0;
    SetThreadStackGuarantee(&kept);
    const uintptr_t bottom = uintptr_t(region.AllocationBase) + 3 * pageSize + kept;
    return frame > bottom ? frame - bottom : 0;
}

}  // namespace vantorel::os
