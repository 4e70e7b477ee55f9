#include "larkmoor/netlib/services/send_speed.h"

#include "larkmoor/netlib/base/settings.h"
#include "os/clock.h"

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr int waitMilliseconds = 10;
constexpr uint32_t shutdownPollMilliseconds = 10;
constexpr int probeTtl = 4;
constexpr std::array<uint8_t, 600> probe{};

}  // namespace

CSendSpeedMeasurer::CSendSpeedMeasurer(ISendSpeedMeasurerDg& delegate)
    : m_target(GetLibrarySettings().sendSpeedTarget, GetLibrarySettings().sendSpeedPort),
      m_delegate(delegate) {
    const AddrPort anywhere = AddrPort::FromNative({});
    IFastSocketDelegate& socketDelegate = *this;
    m_datagramSocket = std::make_unique<CFastSocket>(SocketKind::datagram, socketDelegate);
    m_datagramSocket->Bind(anywhere);
    m_datagramSocket->SetSendBufferSize(0);
    m_datagramSocket->SetTtl(probeTtl);
    // Refused without the right to a raw socket: then only the receive is left out.
    try {
        m_rawSocket = std::make_unique<CFastSocket>(SocketKind::raw, socketDelegate);
        m_rawSocket->Bind(anywhere);
    } catch (const Exception&) {
        m_rawSocket.reset();
    }
    for (CFastSocket* socket : {m_datagramSocket.get(), m_rawSocket.get()}) {
        if (!socket)
            continue;
        socket->SetCompletionContext(*this);
        socket->Associate(m_port);
    }
    m_running = true;
    m_thread.Start();
}

CSendSpeedMeasurer::~CSendSpeedMeasurer() {
    CloseSockets();
    Shutdown();
}

void CSendSpeedMeasurer::StartMeasure() {
    const CriticalSectionLock lock(m_lock);
    if (m_measuring || !m_datagramSocket || m_datagramSocket->IsClosed())
        return;
    m_measuring = true;
    m_stepCount = 0;
    m_startTime = Now();
    m_bytesCompleted = 0;
}

void CSendSpeedMeasurer::StopMeasure() {
    const CriticalSectionLock lock(m_lock);
    m_measuring = false;
}

void CSendSpeedMeasurer::CloseSockets() {
    const CriticalSectionLock lock(m_lock);
    for (CFastSocket* socket : {m_datagramSocket.get(), m_rawSocket.get()})
        if (socket)
            socket->CloseSocket();
    // A closed socket's operations end unseen at the port, so nothing else would clear these.
    m_sendIssued = m_recvIssued = false;
}

void CSendSpeedMeasurer::Shutdown() {
    for (;; os::sleepMilliseconds(shutdownPollMilliseconds)) {
        if (ProcessStopFlag().load())
            return;
        const CriticalSectionLock lock(m_lock);
        if (m_sendIssued || m_recvIssued)
            continue;
        m_measuring = false;
        m_datagramSocket.reset();
        m_rawSocket.reset();
        break;
    }
    m_running = false;
    m_thread.Join();
}

double CSendSpeedMeasurer::GetResult() const {
    const CriticalSectionLock lock(m_lock);
    return m_result;
}

void CSendSpeedMeasurer::Loop() {
    while (m_running) {
        CriticalSectionLock lock(m_lock);
        const std::optional<double> result = Step();
        lock.Unlock();
        if (result)
            m_delegate.OnSendSpeedMeasured(*result);
        CompletionRecord record;
        if (!m_port.WaitForCompletion(record, waitMilliseconds) || record.kind == CompletionKind::custom)
            continue;
        const CriticalSectionLock held(m_lock);
        m_port.AttachContext(record);
        if (record.context)
            record.context->OnCompletion(record);
    }
}

std::optional<double> CSendSpeedMeasurer::Step() {
    if (!m_measuring)
        return std::nullopt;
    if (++m_stepCount == 1) {
        IssueSend();
        IssueReceive();
    } else if (Now() - m_startTime > GetLibrarySettings().sendSpeedMeasuringTime || m_failed) {
        m_result = ComputeSpeed();
        m_failed = false;
        m_measuring = false;
        return m_result;
    }
    return std::nullopt;
}

void CSendSpeedMeasurer::IssueSend() {
    m_sendIssued = true;
    if (m_datagramSocket->IssueSendTo(probe, m_target) == os::SocketError::none)
        return;
    m_sendIssued = false;
    m_measuring = false;
}

void CSendSpeedMeasurer::IssueReceive() {
    if (!m_rawSocket || m_rawSocket->IsClosed())
        return;
    m_recvIssued = true;
    if (m_rawSocket->IssueRecvFrom(static_cast<int32_t>(probe.size())) == os::SocketError::none)
        return;
    m_recvIssued = false;
    m_measuring = false;
}

double CSendSpeedMeasurer::ComputeSpeed() {
    const double elapsed = Now() - m_startTime;
    const double speed = elapsed > 0 ? static_cast<double>(m_bytesCompleted) / elapsed : 0;
    return std::max(speed, m_result);
}

void CSendSpeedMeasurer::OnCompletion(const CompletionRecord& record) {
    if (record.bytes <= 0)
        m_failed = true;
    if (record.kind == CompletionKind::send) {
        if (m_measuring && record.bytes > 0) {
            m_bytesCompleted += record.bytes;
            IssueSend();
        } else {
            m_sendIssued = false;
        }
    } else if (record.kind == CompletionKind::receive) {
        if (m_measuring)
            IssueReceive();
        else
            m_recvIssued = false;
    }
}

}  // namespace vantorel::larkmoor::Tolva
