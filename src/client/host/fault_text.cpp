#include "client/host/fault_text.h"

#include <cinttypes>

namespace vantorel {

/// The program's own addresses are shown as if it had loaded here.
constexpr uint64_t preferredProgramBase = 0x10000000;

FixedText<296> where(uint64_t address) {
    FixedText<296> text{};
    if (const auto module = os::moduleOfCode(address); module && *module->name)
        text.format("%s+0x%" PRIx64, module->name, address - module->base);
    else if (module)
        text.format("vantorel_kesra.dll 0x%08" PRIx64, address - module->base + preferredProgramBase);
    return text;
}

FaultLine describeFault(const os::Fault& fault) {
    constexpr const char* accessNames[] = {"read", "write", "execute"};
    FaultLine line;
    line.format("fault 0x%08x at 0x%08" PRIx64 " (%s), %s 0x%08" PRIx64 ", thread %u",
                static_cast<uint32_t>(fault.code), fault.context.rip, where(fault.context.rip).c_str(),
                accessNames[static_cast<int>(fault.access)], fault.address, os::currentThreadId());
    return line;
}

void describeContext(const os::ThreadContext& context, FaultLineSink sink) {
    FaultLine line;
    line.format("  rax %" PRIx64 " rbx %" PRIx64 " rcx %" PRIx64 " rdx %" PRIx64 " rsi %" PRIx64
                " rdi %" PRIx64 " rbp %" PRIx64 " rsp %" PRIx64,
                context.rax, context.rbx, context.rcx, context.rdx, context.rsi, context.rdi, context.rbp,
                context.rsp);
    sink(line);

    int reported = 0;
    for (size_t i = 0; i < std::size(context.stack) && reported < 24; ++i) {
        if (const auto place = where(context.stack[i]); !place.empty()) {
            line.format("  [sp+0x%03zx] 0x%08" PRIx64 " %s", i * sizeof(uint64_t), context.stack[i],
                        place.c_str());
            sink(line);
            ++reported;
        }
    }
}

}  // namespace vantorel
