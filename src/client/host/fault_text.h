#pragma once

// Faults and thread contexts in words. Nothing here allocates or takes a lock of ours.

#include "os/faults.h"
#include "os/fixed_text.h"

namespace vantorel {

/// A code address by module and offset; empty when it lies in none. The program counts from 0x10000000,
/// wherever it was loaded.
FixedText<296> where(uint64_t address);

using FaultLine = FixedText<448>;
using FaultLineSink = void (*)(const FaultLine& line);

FaultLine describeFault(const os::Fault& fault);

/// The registers, then up to 24 code addresses found on the stack. Each line begins with two blanks.
void describeContext(const os::ThreadContext& context, FaultLineSink sink);

}  // namespace vantorel
