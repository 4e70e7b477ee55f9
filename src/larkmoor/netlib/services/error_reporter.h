#pragma once

#include "larkmoor/netlib/base/threads.h"
#include "larkmoor/netlib/transport/fast_socket.h"

#include <memory>
#include <optional>
#include <string>

namespace vantorel::larkmoor::Tolva {

/// The report socket's delegate: its warnings are of no use to anyone.
class CReportSocketDg final : public IFastSocketDelegate {
public:
    void OnSocketWarning(CFastSocket&, const std::string&) override {}
};

/// Sends short texts about the library's own failures to the report host, if one is set, from a thread of
/// its own that takes one step every 5 ms. It takes one report in 30 seconds and drops the others; nothing
/// is read back or retried.
class ErrorReporter final {
public:
    ErrorReporter();
    ~ErrorReporter();

    /// Never waits for the network.
    void Offer(const std::string& text);

private:
    enum class State : int32_t { connectPending = 0, connecting = 1, sending = 2, idle = 3 };

    void Step();
    void StartConnecting();
    void AwaitConnection();
    void AwaitSend();
    /// Ends the report under way.
    void DropSocket();
    void IssueSend();

    State m_state = State::idle;
    /// The low 32 bits of the steady millisecond clock, which counts from the system's start; 0 before the
    /// first report.
    uint32_t m_lastReportTick = 0;
    String m_pendingText;
    std::unique_ptr<CFastSocket> m_socket;
    CReportSocketDg m_socketDelegate;
    std::string m_request;
    size_t m_sentOffset = 0;
    CriticalSection m_lock;
    std::optional<os::HostLookup> m_lookup;
    double m_deadline = 0;
    std::atomic<bool> m_stop = false;
    Thread m_thread;
};

/// Offers the text to the process's reporter.
void ReportError(const std::string& text);

/// UTF-8 text as part of a URL, cut to 2048 bytes.
std::string EscapeForUrl(std::string_view text);

}  // namespace vantorel::larkmoor::Tolva
