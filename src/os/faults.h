#pragma once

// Processor faults, and looks at a running thread.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace vantorel::os {

struct ThreadContext {
    uint64_t rax, rbx, rcx, rdx, rsi, rdi, rbp, rsp, rip;
    uint64_t stack[2048];  ///< The words from `rsp` upwards; zero where there is no memory.
};

/// The numbers are those that the game's logs and reports use on every system.
enum class FaultCode : uint32_t {
    breakpoint = 0x80000003,
    accessViolation = 0xc0000005,
    illegalInstruction = 0xc000001d,
    divisionByZero = 0xc0000094,
    stackOverflow = 0xc00000fd,
};

struct Fault {
    enum class Access { read, write, execute };

    FaultCode code;
    Access access;
    uint64_t address;
    ThreadContext context;
};

/// Answers true to resume the thread at `context.rip`, false to pass the fault on.
using FaultHandler = bool (*)(Fault& fault);

/// The handler added last is asked first. Handlers run on the faulting thread; the thread that adds one
/// gets a spare stack for them, so that even its stack overflow is seen.
void addFaultHandler(FaultHandler handler);
/// Called when no handler takes a fault. If it returns, the system ends the process.
void setUnhandledFaultFilter(void (*filter)(const Fault& fault));

using ThreadId = uint32_t;
ThreadId currentThreadId();

/// Interrupts another thread for a moment. It runs again before the call returns.
bool sampleThread(ThreadId thread, ThreadContext& context);

struct CodeModule {
    const char* name;  ///< Without its folder; empty for the program itself.
    uint64_t base;
};
/// The module whose executable code holds the address.
std::optional<CodeModule> moduleOfCode(uint64_t address);

/// Which addresses lie in memory whose pages may run code, as the process's memory stands when it is made.
/// It allocates nothing, so that a fault handler may make one.
class ExecutableMemory {
public:
    ExecutableMemory();
    bool contains(uint64_t address) const;

private:
    struct Range {
        uint64_t start, end;
    };
    Range ranges_[512];
    size_t count_ = 0;
};

/// The return addresses of the calling thread, innermost first, as far as `frames` has room: the first lies
/// in the function that calls this one.
std::span<void*> captureStack(std::span<void*> frames);

/// The bytes left on the calling thread's stack.
size_t stackRoom();
/// The end of the calling thread's stack: the address above its outermost frame.
uintptr_t stackTop();

}  // namespace vantorel::os
