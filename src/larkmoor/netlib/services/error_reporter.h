#pragma once

#include "larkmoor/netlib/base/threads.h"

#include <optional>
#include <string>

namespace vantorel::larkmoor::Tolva {

/// Sends short texts about the library's own failures to the report host, if one is set, on a thread of
/// its own. It takes one report in 30 seconds and drops the others; nothing is read back or retried.
class ErrorReporter {
public:
    ~ErrorReporter() { m_stop = true; }

    /// Never waits for the network.
    void Offer(const std::string& text);

private:
    void SendRequest();

    std::mutex m_lock;
    std::optional<double> m_lastReportTime;
    std::string m_request;
    std::atomic<bool> m_sending = false;
    std::atomic<bool> m_stop = false;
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
