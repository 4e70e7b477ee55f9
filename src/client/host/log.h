#pragma once

#include "os/text.h"

namespace vantorel {

inline constexpr const char* logFileName = "vantorel_kesra.log";
inline constexpr const char* oldLogFileName = "vantorel_kesra.old.log";

/// One line in the log, on disk when the call returns. Lines begin with their component: "sound: ...".
VANTOREL_PRINTF(1, 2) void log(const char* pattern, ...);
/// The same, only at [Log] level debug.
VANTOREL_PRINTF(1, 2) void logDebug(const char* pattern, ...);

/// How often in a run one pattern of `logRepeated` is written.
inline constexpr int repeatedLinesKept = 20;
/// For what servers, peers and files may send again and again: the same as `log` for the first
/// `repeatedLinesKept` lines of this pattern in the run, the last of them saying so; nothing after.
VANTOREL_PRINTF(1, 2) void logRepeated(const char* pattern, ...);

/// For a thread that has faulted and may hold any lock: neither waits nor allocates.
VANTOREL_PRINTF(1, 2) void logWithoutBlocking(const char* pattern, ...);

}  // namespace vantorel
