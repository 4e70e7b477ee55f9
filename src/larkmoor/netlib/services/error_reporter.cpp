#include "larkmoor/netlib/services/error_reporter.h"

#include "larkmoor/netlib/base/settings.h"
#include "os/bytes.h"
#include "os/clock.h"
#include "os/text.h"

#include <algorithm>
#include <cstdio>

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr double reportInterval = 30.0;
constexpr size_t longestUrlText = 2048;
constexpr uint32_t pollMilliseconds = 5;

constexpr char requestPattern[] =
    "GET /TNReport/ReportError.php?Text=%s HTTP/1.1\r\n"
    "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 6.0; en-US) AppleWebKit/525.19 (KHTML, like Gecko) "
    "Chrome/0.3.154.9 Safari/525.19\r\n"
    "Accept-Language: ko-KR,ko,en-US,en\r\n"
    "Accept: "
    "text/xml,application/xml,application/xhtml+xml,text/html;q=0.9,text/plain;q=0.8,image/png,*/*;q=0.5\r\n"
    "Cache-Control: max-age=0\r\n"
    "Accept-Charset: EUC-KR,*,utf-8\r\n"
    "Accept-Encoding: gzip,deflate,bzip2\r\n"
    "Host: %s\r\n"
    "Connection: Keep-Alive\r\n\r\n";

bool IsPlainInUrl(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z') ||
           (letter >= '0' && letter <= '9') ||
           std::string_view("!'()*-./:_~%").find(letter) != std::string_view::npos;
}

}  // namespace

std::string EscapeForUrl(std::string_view text) {
    std::string escaped;
    for (const char letter : text) {
        const std::string piece =
            IsPlainInUrl(letter) ? std::string(1, letter) : format("%%%02x", static_cast<uint8_t>(letter));
        if (escaped.size() + piece.size() > longestUrlText)
            break;
        escaped += piece;
    }
    return escaped;
}

void ErrorReporter::Offer(const std::string& text) {
    const std::string& host = GetLibrarySettings().errorReportHost;
    const std::lock_guard lock(m_lock);
    if (host.empty() || m_sending || (m_lastReportTick && Now() - *m_lastReportTick <= reportInterval))
        return;
    std::fprintf(stderr, "**ErrorReport** %s\n", text.c_str());
    m_lastReportTick = Now();
    m_thread.Join();
    m_request = format(requestPattern, EscapeForUrl(text).c_str(), host.c_str()) + '\0';
    m_sending = true;
    m_thread.Start();
}

void ErrorReporter::SendRequest() try {
    // Each report has the interval between two reports to go out. Without a limit a report server that
    // never accepts or never takes the bytes would hold this report for good, and every later one would be
    // dropped while it waits.
    const double deadline = Now() + reportInterval;
    const auto waitUntil = [&](const auto& done) {
        while (!m_stop && Now() < deadline && !done())
            os::sleepMilliseconds(pollMilliseconds);
    };

    const os::HostLookup lookup(GetLibrarySettings().errorReportHost);
    waitUntil([&] { return lookup.finished(); });
    if (!lookup.address())
        return;
    CriticalSection lock;
    CompletionPort port(*this, lock);
    CFastSocket socket(*this);
    socket.SetCompletionContext(*this);
    const AddrPort server = AddrPort::FromNative({*lookup.address(), GetLibrarySettings().errorReportPort});
    if (socket.Connect(server) != os::SocketError::none)
        return;
    waitUntil([&] { return socket.GetConnectResult() != os::SocketError::wouldBlock; });
    if (socket.GetConnectResult() != os::SocketError::none || !socket.Associate(port))
        return;
    m_socket = &socket;
    m_sentOffset = 0;
    m_sendEnded = !IssueSend();
    waitUntil([&] {
        CompletionRecord record;
        if (m_sendEnded || !port.WaitForCompletion(record, pollMilliseconds))
            return m_sendEnded;
        const CriticalSectionLock held(lock);
        port.AttachContext(record);
        if (record.context)
            record.context->OnCompletion(record);
        return m_sendEnded;
    });
    m_socket = nullptr;
} catch (const Exception&) {
    // Without a completion port there is nothing to send with.
}

bool ErrorReporter::IssueSend() {
    return m_socket->IssueSend(asBytes(m_request).subspan(m_sentOffset)) == os::SocketError::none;
}

void ErrorReporter::OnCompletion(const CompletionRecord& record) {
    if (record.kind != CompletionKind::send)
        return;
    m_sentOffset += static_cast<size_t>(std::max(record.bytes, 0));
    m_sendEnded = record.bytes <= 0 || m_sentOffset >= m_request.size() || !IssueSend();
}

void ReportError(const std::string& text) {
    // Never destroyed: a client that is a global object may report while the process ends.
    static ErrorReporter& reporter = *new ErrorReporter;
    reporter.Offer(text);
}

}  // namespace vantorel::larkmoor::Tolva
