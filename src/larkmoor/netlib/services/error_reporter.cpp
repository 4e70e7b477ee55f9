#include "larkmoor/netlib/services/error_reporter.h"

#include "larkmoor/netlib/base/safe_singleton.h"
#include "larkmoor/netlib/base/settings.h"
#include "os/bytes.h"
#include "os/clock.h"
#include "os/debug_output.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel::larkmoor::Tolva {
namespace {

using os::SocketError;

constexpr uint32_t reportIntervalMilliseconds = 30'000;
constexpr size_t longestUrlText = 2048;
constexpr uint32_t stepMilliseconds = 5;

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

ErrorReporter::ErrorReporter()
    : m_thread("ErrReporter", [this] {
          for (; !m_stop; os::sleepMilliseconds(stepMilliseconds))
              Step();
      }) {
    m_thread.Start();
}

ErrorReporter::~ErrorReporter() {
    m_stop = true;
    m_thread.Join();
    const CriticalSectionLock lock(m_lock);
    if (m_socket) {
        m_socket->CloseSocket();
        CompletionRecord record;
        while (m_socket->IsSendIssued() && !m_socket->QuerySendCompletion(false, record) &&
               !ProcessStopFlag().load())
            os::sleepMilliseconds(10);
    }
    DropSocket();
}

void ErrorReporter::Offer(const std::string& text) {
    if (!m_lock.IsValid())
        return;
    const CriticalSectionLock lock(m_lock);
    const auto now = static_cast<uint32_t>(os::steadyMilliseconds());
    if (GetLibrarySettings().errorReportHost.empty() || !m_pendingText.IsEmpty() || m_state != State::idle ||
        now - m_lastReportTick <= reportIntervalMilliseconds)
        return;
    m_pendingText = String(text);
    m_state = State::connectPending;
    m_lastReportTick = now;
    m_deadline = Now() + reportIntervalMilliseconds / 1000.0;
    const std::u16string line = u"**ErrorReport** " + toUtf16(text) + u"\n";
    os::OutputDebugStringW(line.c_str());
}

void ErrorReporter::Step() {
    const CriticalSectionLock lock(m_lock);
    // Each report has the interval between two reports to go out. Without a limit a report host that never
    // accepts or never takes the bytes would hold this report for good, and every later one would be
    // dropped while it waits.
    if (m_state != State::idle && Now() > m_deadline)
        return DropSocket();
    try {
        switch (m_state) {
        case State::connectPending: return StartConnecting();
        case State::connecting: return AwaitConnection();
        case State::sending: return AwaitSend();
        case State::idle: return;
        }
    } catch (...) {
        DropSocket();
    }
}

void ErrorReporter::StartConnecting() {
    if (m_pendingText.IsEmpty())
        return;
    // The name is looked up aside: a lookup under the lock would hold every caller of `Offer`, which may be
    // holding the library's main lock, until the network answers.
    if (!m_lookup)
        m_lookup.emplace(GetLibrarySettings().errorReportHost);
    if (!m_lookup->finished())
        return;
    const std::optional<uint32_t> address = m_lookup->address();
    m_lookup.reset();
    if (!address)
        return DropSocket();
    m_socket = std::make_unique<CFastSocket>(SocketKind::stream, m_socketDelegate);
    if (!m_socket->Bind())
        return DropSocket();
    m_socket->SetBlockingMode(false);
    const SocketError started =
        m_socket->Connect(String(os::addressText(*address)), GetLibrarySettings().errorReportPort);
    if (started != SocketError::none && started != SocketError::wouldBlock)
        return DropSocket();
    m_state = State::connecting;
}

void ErrorReporter::AwaitConnection() {
    // A refused connection is not tried again: at a step every 5 ms that would knock at the report host
    // two hundred times a second until the report's time is up.
    SocketSelectContext select;
    select.AddWriteSocket(*m_socket);
    select.AddExceptionSocket(*m_socket);
    select.Wait(0);
    int32_t error = 0;
    if (!select.GetConnectResult(*m_socket, &error))
        return;
    // The send's end is asked of the socket itself: the report's one socket joins no port.
    if (error != 0 || !m_socket->UsePolling())
        return DropSocket();
    m_socket->SetBlockingMode(true);
    m_sentOffset = 0;
    const std::string text = EscapeForUrl(m_pendingText.utf8());
    m_pendingText = String();
    m_request = format(requestPattern, text.c_str(), GetLibrarySettings().errorReportHost.c_str()) + '\0';
    m_state = State::sending;
    IssueSend();
}

void ErrorReporter::AwaitSend() {
    CompletionRecord record;
    if (!m_socket->QuerySendCompletion(false, record))
        return;
    if (record.error != 0 || record.bytes <= 0)
        return DropSocket();
    m_sentOffset += static_cast<size_t>(record.bytes);
    if (m_sentOffset < m_request.size())
        IssueSend();
    else
        DropSocket();
}

void ErrorReporter::IssueSend() {
    if (m_socket->IssueSend(asBytes(m_request).subspan(m_sentOffset)) != SocketError::none)
        DropSocket();
}

void ErrorReporter::DropSocket() {
    if (m_socket) {
        m_socket->CloseSocket();
        m_socket.reset();
    }
    m_lookup.reset();
    m_pendingText = String();
    m_state = State::idle;
}

void ReportError(const std::string& text) {
    // Gone once the process has ended it: a client that is a global object may report while the process
    // ends.
    if (const auto reporter =
            CGuardedSingleton<ErrorReporter, LibraryGuard<&LibraryGuardLocks::errorReporter>>::GetInstance())
        reporter->Offer(text);
}

}  // namespace vantorel::larkmoor::Tolva
