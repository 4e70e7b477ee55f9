/*
 * Ends the process when quitting takes too long. beginQuitting sets a flag in the App, and a
 * thread of its own polls that flag and keeps the time.
 */
#include "client/game/shell/quit_watch.h"

#include "client/host/log.h"
#include "client/platform/window/user32.h"
#include "client/state/app.h"
#include "os/clock.h"
#include "os/process.h"

#include <atomic>

namespace vantorel {
namespace {

constexpr uint32_t pollMs = 100;
constexpr int64_t patienceMs = 5000;

void watch(const std::stop_token& stop) {
    // Moves on with each poll until the flag is set, so the wait starts at the last poll that
    // found the game running.
    int64_t lastRunning = os::steadyMilliseconds();
    for (; !stop.stop_requested(); os::sleepMilliseconds(pollMs)) {
        // The flag is a plain member shared between threads, so both sides go through atomic_ref.
        if (!std::atomic_ref(app().quitting).load()) {
            lastRunning = os::steadyMilliseconds();
        } else if (os::steadyMilliseconds() - lastRunning > patienceMs) {
            log("runGame: the shut-down hangs, ending the process");
            PostThreadMessageA(0, WM_CLOSE, 0, 0);
            os::endProcess(0);  // The exit functions could wait for the very thread that hangs.
        }
    }
}

}  // namespace

void beginQuitting() {
    std::atomic_ref(app().quitting).store(true);
}

std::jthread startQuitWatch() {
    // The caller must keep the result: destroying a jthread requests a stop and joins, which would
    // end the watch.
    return std::jthread(watch);
}

}  // namespace vantorel
