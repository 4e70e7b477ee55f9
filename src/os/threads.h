#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

namespace vantorel::os {

/// The name that debuggers show. The system may cut it short.
void nameCurrentThread(const char* name);
/// Tells a debugger that watches the process the name of a thread, by the debuggers' naming exception where
/// the system has one (code 0x406D1388, which nothing else sees). Elsewhere only the calling thread is named.
void announceThreadName(uint32_t threadId, const char* name);
/// Puts the thread a little ahead of the others, where the process is allowed to.
void favourCurrentThread();

// The system's threads and events, by handle, as its own calls make them: a thread's handle is signalled
// once its routine has returned, an event's while it is set.

using ThreadRoutine = uint32_t (*)(void* parameter);
inline constexpr uint32_t waitSignalled = 0, waitTimedOut = 258, waitForever = 0xffffffff;

/// Runs the routine on a thread of its own with the default stack (CreateThread, no flags). Null when the
/// system refuses.
void* CreateThread(ThreadRoutine routine, void* parameter, uint32_t* threadId);
/// An event without a name (CreateEventW). Null when the system refuses.
void* CreateEventW(bool manualReset, bool initiallySet);
bool SetEvent(void* event);
bool ResetEvent(void* event);
/// `waitSignalled`, or `waitTimedOut` when the time ran out first. An event that resets itself is reset by
/// the wait that it ends.
uint32_t WaitForSingleObject(void* handle, uint32_t milliseconds);
/// The object lives on while its thread runs or another call still uses it.
bool CloseHandle(void* handle);

/// Raises a flag once a period, from a thread of the system's, until it is destroyed. The flag's owner
/// clears it when it has seen it.
class PeriodicTimer {
public:
    PeriodicTimer(unsigned milliseconds, std::atomic<bool>& fired);
    ~PeriodicTimer();
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    /// False when the system refused the timer.
    bool running() const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace vantorel::os
