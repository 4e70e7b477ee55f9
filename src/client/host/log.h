#pragma once

#include "os/text.h"

namespace vantorel {

inline constexpr const char* logFileName = "vantorel_kesra.log";
inline constexpr const char* oldLogFileName = "vantorel_kesra.old.log";

/// One line in the log, on disk when the call returns. Lines begin with their component: "sound: ...".
VANTOREL_PRINTF(1, 2) void log(const char* pattern, ...);
/// The same, only at [Log] level debug.
VANTOREL_PRINTF(1, 2) void logDebug(const char* pattern, ...);

/// For a thread that has faulted and may hold any lock: neither waits nor allocates.
VANTOREL_PRINTF(1, 2) void logWithoutBlocking(const char* pattern, ...);

}  // namespace vantorel
