#pragma once

namespace vantorel {

/// Logs the first twenty faults of the run, on whichever thread they happen.
void startFaultLogger();

/// Watches the calling thread from a thread of its own, and logs where it is when it stops pumping messages.
void startWatchdog();

}  // namespace vantorel
