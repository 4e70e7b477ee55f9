#include "client/startup/diagnostics.h"

#include "client/host/fault_text.h"
#include "client/host/imports.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "client/platform/window/user32.h"
#include "client/state/shell_globals.h"
#include "os/clock.h"

#include <atomic>
#include <thread>

namespace vantorel {
namespace {

/// The thread under suspicion may hold the log's lock, so none of this waits for it.
void logLine(const FaultLine& line) {
    logWithoutBlocking("%s", line.c_str());
}

void logContext(const os::ThreadContext& context) {
    describeContext(context, logLine);
}

/// Faults worth a report: a breakpoint only where the client's blanked code range raises it, short of the
/// last ten bytes.
bool isLoggedFault(const os::Fault& fault) {
    using enum os::FaultCode;
    // Ten bytes short of the end of the code range.
    constexpr Address loggedBreakpointsEnd = 0x6b5736;
    if (fault.code == breakpoint)
        return fault.context.rip >= layout::codeStart && fault.context.rip < loggedBreakpointsEnd;
    return fault.code == accessViolation || fault.code == illegalInstruction ||
           fault.code == divisionByZero || fault.code == stackOverflow;
}

bool logFault(os::Fault& fault) {
    static std::atomic<uint32_t> faults;
    if (!isStrayCall(fault) && isLoggedFault(fault) && ++faults <= 20) {
        logLine(describeFault(fault));
        logContext(fault.context);
    }
    return false;
}

HWND clientMainWindow() {
    return std::atomic_ref(*mainWindow).load(std::memory_order_relaxed);
}

/// Whether the thread that pumps the window's messages answers within 3 seconds.
bool answers(HWND window) {
    constexpr uint32_t answerMilliseconds = 3000;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, answerMilliseconds, nullptr) != 0;
}

void reportHang(os::ThreadId thread) {
    for (int sample = 1; sample <= 3; ++sample) {
        if (os::ThreadContext context; os::sampleThread(thread, context)) {
            logWithoutBlocking("hang: main thread at 0x%08llx (%s), sample %d",
                               static_cast<unsigned long long>(context.rip), where(context.rip).c_str(),
                               sample);
            logContext(context);
        }
        os::sleepMilliseconds(300);
    }
}

/// A hang is reported once, however long it lasts.
void watchdog(os::ThreadId mainThread) {
    bool wasHanging = false;
    for (int reports = 0; reports < 5;) {
        os::sleepMilliseconds(1000);
        const HWND window = clientMainWindow();
        const bool hanging = window != HWND::none && !answers(window);
        if (hanging && !wasHanging) {
            reportHang(mainThread);
            ++reports;
        }
        wasHanging = hanging;
    }
}

}  // namespace

void startFaultLogger() {
    os::addFaultHandler(logFault);
}

void startWatchdog() {
    std::thread(watchdog, os::currentThreadId()).detach();
}

}  // namespace vantorel
