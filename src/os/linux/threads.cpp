#include "os/threads.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <thread>

namespace vantorel::os {

void nameCurrentThread(const char* name) {
    prctl(PR_SET_NAME, name);
}

void favourCurrentThread() {
    const auto thread = static_cast<id_t>(gettid());
    setpriority(PRIO_PROCESS, thread, getpriority(PRIO_PROCESS, thread) - 1);
}

struct PeriodicTimer::State {
    std::atomic<bool> stop = false;
    std::jthread thread;
};

PeriodicTimer::PeriodicTimer(unsigned milliseconds, std::atomic<bool>& fired)
    : state_(std::make_unique<State>()) {
    state_->thread =
        std::jthread([&stop = state_->stop, &fired, period = std::chrono::milliseconds(milliseconds)] {
            // Due times follow each other by the period, so that a late beat does not shift the ones after
            // it.
            for (auto due = std::chrono::steady_clock::now() + period; !stop; due += period) {
                std::this_thread::sleep_until(due);
                fired = true;
            }
        });
}

PeriodicTimer::~PeriodicTimer() {
    state_->stop = true;
}

bool PeriodicTimer::running() const {
    return state_->thread.joinable();
}

}  // namespace vantorel::os
