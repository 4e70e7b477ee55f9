/*
 * Turns the processor's fault signals into Fault records, samples the registers and stack of other
 * threads, and answers questions about code addresses and stacks. A fault is offered to
 * system::offerFault first, then to the filter for unhandled faults, and last to the signal's
 * default action. Sampling interrupts the chosen thread with a signal and hands the request to its
 * handler through two shared atomics. These have room for one request, so calls of sampleThread
 * must not overlap.
 */
#include "os/faults.h"

#include "os/back_end.h"
#include "os/clock.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

namespace vantorel::os {
namespace {

constexpr uint64_t pageSize = 4096;
constexpr int sampleSignal = SIGUSR2;

// Whoever exchanges this for null owns the request: the handler that fills the context, or the
// waiting thread that gives up.
std::atomic<ThreadContext*> sampleWanted;
std::atomic<bool> sampleTaken;

/// Through the kernel and page by page, since the stack pointer may lie in a guard page or near the top.
void copyStack(ThreadContext& context) {
    // Parts of the stack that cannot be read stay zero, since the result of each read below is not
    // checked.
    std::ranges::fill(context.stack, 0);
    for (size_t done = 0; done < sizeof context.stack;) {
        // No read crosses a page border, so an unreadable page costs only its own bytes. With rsp
        // 0xF00 into a page, the first read takes 0x100 bytes and the next ones whole pages.
        const size_t count =
            std::min(sizeof context.stack - done, pageSize - (context.rsp + done) % pageSize);
        const iovec to{reinterpret_cast<char*>(context.stack) + done, count};
        const iovec from{reinterpret_cast<void*>(context.rsp + done), count};
        syscall(SYS_process_vm_readv, getpid(), &to, 1, &from, 1, 0);
        done += count;
    }
}

// The stack is copied last because the copy starts from the rsp stored here.
void readContext(const greg_t* registers, ThreadContext& context) {
    const auto value = [&](int index) { return static_cast<uint64_t>(registers[index]); };
    context.rax = value(REG_RAX), context.rbx = value(REG_RBX), context.rcx = value(REG_RCX);
    context.rdx = value(REG_RDX), context.rsi = value(REG_RSI), context.rdi = value(REG_RDI);
    context.rbp = value(REG_RBP), context.rsp = value(REG_RSP), context.rip = value(REG_RIP);
    copyStack(context);
}

FaultCode codeOf(int signal, const Fault& fault) {
    switch (signal) {
    case SIGTRAP: return FaultCode::breakpoint;
    case SIGILL: return FaultCode::illegalInstruction;
    case SIGFPE: return FaultCode::divisionByZero;
    }
    // True from one page below rsp to just under 15 pages above it. A push to rsp - 8 gives 4088,
    // below 65536, and counts as an overflow; an address far below rsp wraps round to a huge
    // number and is an access violation. The address and the context must be filled in before.
    const bool atStackPointer = fault.address + pageSize - fault.context.rsp < 16 * pageSize;
    return atStackPointer ? FaultCode::stackOverflow : FaultCode::accessViolation;
}

// A fetch is tested first and wins over a write: bits 20 give execute, 6 write and 4 read.
Fault::Access accessOf(greg_t pageFaultBits) {
    constexpr greg_t writeBit = 2, fetchBit = 16;
    return pageFaultBits & fetchBit   ? Fault::Access::execute
           : pageFaultBits & writeBit ? Fault::Access::write
                                      : Fault::Access::read;
}

void onFault(int signal, siginfo_t* info, void* machine) {
    greg_t* registers = static_cast<ucontext_t*>(machine)->uc_mcontext.gregs;
    Fault fault;
    readContext(registers, fault.context);
    fault.address = reinterpret_cast<uint64_t>(info->si_addr);
    fault.access = accessOf(registers[REG_ERR]);
    fault.code = codeOf(signal, fault);

    if (system::offerFault(fault)) {
        // Whoever took the fault chooses where to go on through rip; changes to the other
        // registers in the context are not carried back.
        registers[REG_RIP] = static_cast<greg_t>(fault.context.rip);
        return;
    }
    if (const auto filter = system::unhandledFaultFilter())
        filter(fault);
    // The signal is blocked while its handler runs, so the raised one is delivered on return and
    // then meets the default action, which ends the process.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onSample(int, siginfo_t*, void* machine) {
    // The interrupted code may be about to look at errno, which the system call in copyStack can
    // change.
    const int interruptedError = errno;
    // Null means that the request was given up before this signal arrived, and its context must
    // not be touched.
    if (ThreadContext* context = sampleWanted.exchange(nullptr)) {
        readContext(static_cast<ucontext_t*>(machine)->uc_mcontext.gregs, *context);
        sampleTaken = true;
    }
    errno = interruptedError;
}

void handleSignal(int signal, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction action {};
    action.sa_sigaction = handler;
    // A handler for stack overflow cannot run on the exhausted stack, hence SA_ONSTACK. SA_RESTART
    // lets system calls that support it carry on after a sample.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESTART;
    sigaction(signal, &action, nullptr);
}

struct StackExtent {
    uintptr_t bottom = 0;
    size_t size = 0;
};

StackExtent stackOfThisThread() {
    pthread_attr_t attributes;
    if (pthread_getattr_np(pthread_self(), &attributes) != 0)
        return {};
    void* bottom = nullptr;
    size_t size = 0;
    pthread_attr_getstack(&attributes, &bottom, &size);
    pthread_attr_destroy(&attributes);
    return {reinterpret_cast<uintptr_t>(bottom), size};
}

}  // namespace

// The static makes later calls do nothing. An alternate stack belongs to one thread, here the one
// that makes the first call, while the handlers serve the whole process.
void system::catchFaults() {
    // Large enough for a message box.
    alignas(16) static char spareStack[1 << 20];
    [[maybe_unused]] static const bool caught = [] {
        const stack_t stack{spareStack, 0, sizeof spareStack};
        sigaltstack(&stack, nullptr);
        for (const int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGTRAP})
            handleSignal(signal, onFault);
        return true;
    }();
}

void system::catchUnhandledFaults() {
    catchFaults();
}

ThreadId currentThreadId() {
    return static_cast<ThreadId>(gettid());
}

bool sampleThread(ThreadId thread, ThreadContext& context) {
    handleSignal(sampleSignal, onSample);
    // The flag is cleared before the request is published, and the request published before the
    // signal is sent; otherwise an answer could be lost.
    sampleTaken = false;
    sampleWanted = &context;
    tgkill(getpid(), static_cast<pid_t>(thread), sampleSignal);
    for (int waited = 0; !sampleTaken; ++waited) {
        // After about 500 waits of a millisecond the request is withdrawn. If the exchange yields
        // null, the handler already has the context and is writing to it, so the wait goes on
        // until it has finished.
        if (waited >= 500 && sampleWanted.exchange(nullptr))
            return false;
        sleepMilliseconds(1);
    }
    return true;
}

std::optional<CodeModule> moduleOfCode(uint64_t address) {
    struct Search {
        uint64_t address;
        std::optional<CodeModule> found;
    } search{address, std::nullopt};
    dl_iterate_phdr(
        [](dl_phdr_info* module, size_t, void* data) {
            auto& [wanted, found] = *static_cast<Search*>(data);
            const char* slash = std::strrchr(module->dlpi_name, '/');
            // Unsigned subtraction checks both ends at once. For a module at 0x4000 with a segment
            // at 0x1000 of size 0x200, address 0x5100 gives 0x100 and matches, while an address
            // below the segment wraps and fails.
            for (const auto& segment : std::span(module->dlpi_phdr, module->dlpi_phnum))
                if ((segment.p_flags & PF_X) &&
                    wanted - module->dlpi_addr - segment.p_vaddr < segment.p_memsz)
                    found = CodeModule{slash ? slash + 1 : module->dlpi_name, module->dlpi_addr};
            return int{found.has_value()};
        },
        &search);
    return search.found;
}

namespace {

/// A hexadecimal number at the front of the text, which moves past it.
uint64_t takeHex(const char*& text) {
    uint64_t value = 0;
    for (;; ++text) {
        const char c = *text;
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return value;
        value = value * 16 + static_cast<uint64_t>(digit);
    }
}

}  // namespace

/// The process's map lists each mapping as "start-end perms ...", in hexadecimal.
ExecutableMemory::ExecutableMemory() {
    const int map = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (map < 0)
        return;
    char chunk[4096];
    // Only the start of a line matters, so the rest of a longer one is dropped. The line outlives
    // each chunk, as a read may end in the middle of it.
    char line[64];
    size_t lineLength = 0;
    const auto takeLine = [&] {
        line[lineLength] = '\0';
        lineLength = 0;
        const char* at = line;
        const uint64_t start = takeHex(at);
        if (*at++ != '-')
            return;
        const uint64_t end = takeHex(at);
        // In "1000-3000 r-xp" the text left over is " r-xp", whose fourth character is the execute
        // permission. Ranges beyond the array's size are ignored.
        if (*at == ' ' && std::strlen(at) >= 4 && at[3] == 'x' && count_ < std::size(ranges_))
            ranges_[count_++] = {start, end};
    };
    for (ssize_t got; (got = read(map, chunk, sizeof chunk)) > 0;)
        for (const char c : std::span(chunk, static_cast<size_t>(got))) {
            if (c == '\n')
                takeLine();
            else if (lineLength < sizeof line - 1)
                line[lineLength++] = c;
        }
    close(map);
}

bool ExecutableMemory::contains(uint64_t address) const {
    return std::any_of(ranges_, ranges_ + count_,
                       [&](const Range& range) { return address >= range.start && address < range.end; });
}

[[gnu::noinline]] std::span<void*> captureStack(std::span<void*> frames) {
    // The first address that the system gives lies in this function, and is left out.
    constexpr size_t most = 256;
    void* all[most + 1];
    // One more frame is asked for to make up for the one left out: 10 frames ask for 11 addresses.
    // Keeping this function out of line makes that first address its own.
    const int wanted = static_cast<int>(std::min(frames.size(), most) + 1);
    const auto found = static_cast<size_t>(backtrace(all, wanted));
    if (found <= 1)
        return frames.first(0);
    std::copy(all + 1, all + found, frames.begin());
    return frames.first(found - 1);
}

uintptr_t stackTop() {
    const auto [bottom, size] = stackOfThisThread();
    return bottom + size;
}

// The stack grows down, so the room left is the distance from this frame to the lowest address, or
// 0 when the extent is unknown.
size_t stackRoom() {
    const auto [bottom, size] = stackOfThisThread();
    return bottom ? reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) - bottom : 0;
}

}  // namespace vantorel::os
