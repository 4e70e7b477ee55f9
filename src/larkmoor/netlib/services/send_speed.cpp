#include "larkmoor/netlib/services/send_speed.h"

#include "larkmoor/netlib/base/settings.h"

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr double measuringTime = 0.5;
constexpr int waitMilliseconds = 10;
constexpr int probeTtl = 4;
constexpr std::array<uint8_t, 600> probe{};

}  // namespace

void CSendSpeedMeasurer::StartMeasure() {
    if (!m_target.IsUnicastEndpoint() || m_measuring.exchange(true))
        return;
    m_thread.Join();
    m_interrupted = false;
    m_thread.Start();
}

void CSendSpeedMeasurer::Measure() try {
    CriticalSection lock;
    CompletionPort port(*this, lock);
    CFastSocket socket(*this);
    socket.SetCompletionContext(*this);
    if (!socket.Bind(AddrPort::FromNative({})) || !socket.Associate(port))
        return;
    socket.MinimiseSendBuffer();
    socket.SetTtl(probeTtl);
    m_socket = &socket;
    m_bytesCompleted = 0;
    m_failed = false;

    const double start = Now();
    IssueSend(socket);
    while (!m_interrupted && !m_failed && socket.IsSendIssued() && Now() - start <= measuringTime) {
        CompletionRecord record;
        if (!port.WaitForCompletion(record, waitMilliseconds) || record.kind == CompletionKind::custom)
            continue;
        const CriticalSectionLock held(lock);
        port.AttachContext(record);
        if (record.context)
            record.context->OnCompletion(record);
    }
    m_socket = nullptr;
    const double elapsed = Now() - start;
    if (m_interrupted || elapsed <= 0)
        return;
    m_result = std::max(m_result.load(), static_cast<double>(m_bytesCompleted) / elapsed);
    m_onMeasured(m_result);
} catch (const Exception&) {
    // Without a completion port there is nothing to send with.
}

void CSendSpeedMeasurer::IssueSend(CFastSocket& socket) {
    // A send that cannot be issued ends the measurement without a result.
    if (socket.IssueSendTo(probe, m_target) != os::SocketError::none)
        m_interrupted = true;
}

void CSendSpeedMeasurer::OnCompletion(const CompletionRecord& record) {
    if (record.bytes <= 0) {
        m_failed = true;
        return;
    }
    m_bytesCompleted += record.bytes;
    if (!m_interrupted)
        IssueSend(*m_socket);
}

}  // namespace vantorel::larkmoor::Tolva
