/*
 * Turns a fault, or a thread's registers and stack, into lines of text held in fixed-size buffers.
 * Both descriptions resolve code addresses through the same module lookup. The context goes out
 * line by line through a plain function pointer, so the caller decides where it lands.
 */
#include "client/host/fault_text.h"

namespace vantorel {

/// The program's own addresses are shown as if it had loaded here.
constexpr uint64_t preferredProgramBase = 0x10000000;

FixedText<296> where(uint64_t address) {
    FixedText<296> text{};
    // A module with an empty name is the program itself. Loaded at 0x7ff600000000, its address
    // 0x7ff600001234 is shown as 0x10001234, so reports from different loads can be compared.
    if (const auto module = os::moduleOfCode(address); module && *module->name)
        text.format("%s+0x%llx", module->name, static_cast<unsigned long long>(address - module->base));
    else if (module)
        text.format("vantorel_kesra.dll 0x%08llx",
                    static_cast<unsigned long long>(address - module->base + preferredProgramBase));
    return text;
}

FaultLine describeFault(const os::Fault& fault) {
    // Indexed by the fault's access value, so the order here must follow that enumeration.
    constexpr const char* accessNames[] = {"read", "write", "execute"};
    FaultLine line;
    line.format("fault 0x%08x at 0x%08llx (%s), %s 0x%08llx, thread %lu", static_cast<uint32_t>(fault.code),
                static_cast<unsigned long long>(fault.context.rip), where(fault.context.rip).c_str(),
                accessNames[static_cast<int>(fault.access)], static_cast<unsigned long long>(fault.address),
                static_cast<unsigned long>(os::currentThreadId()));
    return line;
}

void describeContext(const os::ThreadContext& context, FaultLineSink sink) {
    using Word = unsigned long long;
    FixedText<200> registers{};
    registers.format("rax %llx rbx %llx rcx %llx rdx %llx rsi %llx rdi %llx rbp %llx rsp %llx",
                     Word{context.rax}, Word{context.rbx}, Word{context.rcx}, Word{context.rdx},
                     Word{context.rsi}, Word{context.rdi}, Word{context.rbp}, Word{context.rsp});
    FaultLine line;
    line.format("  %s", registers.c_str());
    sink(line);

    constexpr uint64_t lowestCode = 0x10000;
    const os::ExecutableMemory executable;
    int reported = 0;
    // The stack is scanned word by word, not unwound: stale return addresses and code pointers
    // kept as data are listed too.
    for (size_t i = 0; i < std::size(context.stack) && reported < 24; ++i) {
        if (const uint64_t word = context.stack[i]; word >= lowestCode && executable.contains(word)) {
            line.format("  [sp+0x%03x] 0x%08llx %s", static_cast<uint32_t>(i * sizeof(uint64_t)), Word{word},
                        where(word).c_str());
            sink(line);
            ++reported;
        }
    }
}

}  // namespace vantorel
