#pragma once

#include "os/text.h"

#include <cstdint>

namespace vantorel {

inline constexpr const char* logFileName = "vantorel_kesra.log";
inline constexpr const char* oldLogFileName = "vantorel_kesra.old.log";

/// One line in the log, on disk when the call returns. Lines begin with their component: "sound: ...".
VANTOREL_PRINTF(1, 2) void log(const char* pattern, ...);
/// The same, only at [Log] level debug.
VANTOREL_PRINTF(1, 2) void logDebug(const char* pattern, ...);

/// For a thread that has faulted and may hold any lock: neither waits nor allocates.
VANTOREL_PRINTF(1, 2) void logWithoutBlocking(const char* pattern, ...);

/// How often a minute one kind of line (one pattern of `log` or `logDebug`) is written while the game
/// handles what another machine sent.
inline constexpr uint32_t remoteLinesPerMinute = 10;

/// Another machine can send one message again and again, and with it each line that handling it logs. While
/// one of these lives, what its thread logs is bounded: each kind of line is written `remoteLinesPerMinute`
/// times a minute, and once the minute is over one line says how many more of it there were. So no peer or
/// server can fill the player's disk.
class RemoteInput {
public:
    /// Unbounded, it lets every line through, as a trace that the player has switched on asks.
    explicit RemoteInput(bool bounded = true);
    ~RemoteInput();
    RemoteInput(const RemoteInput&) = delete;
    RemoteInput& operator=(const RemoteInput&) = delete;

private:
    bool bounded_;
};

/// The clock of that bound, in milliseconds, for tests; nullptr gives back the steady clock.
void setLogClock(int64_t (*milliseconds)());

}  // namespace vantorel
