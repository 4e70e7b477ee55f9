#pragma once

#include "os/text.h"

namespace vantorel {

/// Sees every trace, in debug mode or not.
using TraceHook = void(const char* pattern, va_list values);
void setTraceHook(TraceHook* hook);

/// The debug trace: prints up to 1023 bytes to the console, in debug mode only.
VANTOREL_PRINTF(1, 2) void traceConsole(const char* pattern, ...);

}  // namespace vantorel
