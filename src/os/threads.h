#pragma once

#include <atomic>
#include <memory>

namespace vantorel::os {

/// The name that debuggers show. The system may cut it short.
void nameCurrentThread(const char* name);
/// Puts the thread a little ahead of the others, where the process is allowed to.
void favourCurrentThread();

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
