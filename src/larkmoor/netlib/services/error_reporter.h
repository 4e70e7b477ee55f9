#pragma once

#include "larkmoor/netlib/base/threads.h"
#include "larkmoor/netlib/transport/fast_socket.h"

#include <optional>
#include <string>

namespace vantorel::larkmoor::Tolva {

/// Sends short texts about the library's own failures to the report host, if one is set, on a thread of
/// its own, with overlapped sends on a completion port of its own. It takes one report in 30 seconds and
/// drops the others; nothing is read back or retried.
class ErrorReporter final : IFastSocketDelegate, ICompletionPortEventSink, ICompletionContext {
public:
    ~ErrorReporter() { m_stop = true; }

    /// Never waits for the network.
    void Offer(const std::string& text);

private:
    void SendRequest();
    /// False when the socket refused it.
    bool IssueSend();
    void OnCompletion(const CompletionRecord& record) override;
    void OnSocketWarning(const std::string&) override {}
    void OnCompletionPortWarning(CompletionPort&, const std::string&) override {}

    std::mutex m_lock;
    std::optional<double> m_lastReportTick;
    std::string m_request;
    std::atomic<bool> m_sending = false;
    std::atomic<bool> m_stop = false;
    // These belong to the report under way, on the reporter's thread.
    CFastSocket* m_socket = nullptr;
    size_t m_sentOffset = 0;
    bool m_sendEnded = false;
    Thread m_thread{"ErrReporter", [this] {
                        SendRequest();
                        m_sending = false;
                    }};
};

/// Offers the text to the process's reporter.
void ReportError(const std::string& text);

/// UTF-8 text as part of a URL, cut to 2048 bytes.
std::string EscapeForUrl(std::string_view text);

}  // namespace vantorel::larkmoor::Tolva
