/*
 * Runs a datagram socket as two chains of operations, one of sends and one of receives, that renew
 * themselves. Send only puts a message on the fragment board; IssueSend takes one datagram from
 * it, and that send's completion takes the next until the board offers none. Each received
 * datagram goes to the client before the next receive is issued. The issued flags hold each chain
 * to one operation at a time, and a closed socket ends both.
 */
#include "larkmoor/netlib/transport/udp_socket.h"

#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/client/client_impl.h"
#include "larkmoor/netlib/services/error_reporter.h"

namespace vantorel::larkmoor::Tolva {

CUdpSocket_C::CUdpSocket_C(CompletionPort& port, CNetClientImpl& owner, TrafficCounters& counters,
                           IUdpPacketFragBoardDg& fragDelegate, IUdpPacketDefragBoardDg& defragDelegate)
    : m_fragBoard(defragDelegate.GetHeap(), &fragDelegate), m_defragBoard(defragDelegate),
      m_socket(SocketKind::datagram, owner), m_port(port), m_owner(owner), m_counters(counters) {
    m_socket.SetCompletionContext(*this);
}
bool CUdpSocket_C::CreateSocket(const AddrPort& local) {
    if (m_socket.IsClosed()) {
        // The closed handle's operations are dropped with it.
        m_socket.Recreate(false);
        // A flag left over from the closed handle would make IssueSend or IssueRecv return at
        // once, and its chain would not start again.
        m_sendIssued = m_recvIssued = false;
    }
    if (!m_socket.Bind(local) || !m_socket.Associate(m_port)) {
        // Closed here, the socket is opened afresh by the next call of CreateSocket.
        m_socket.CloseSocket();
        return false;
    }
    // Read back after the bind, because the system chooses the port when the given one is 0.
    m_localAddr = m_socket.GetSockName();
    if (!m_localAddr.HasUnicastAddress())
        throw Exception(u"클라에서 생성된 UDP 소켓의 IP주소가 미바인딩 주소입니다!");
    m_socket.SetRecvBufferSize(GetLibrarySettings().receiveBuffer);
    m_socket.SetSendBufferSize(GetLibrarySettings().udpSendBuffer);
    IssueRecv();
    return true;
}

void CUdpSocket_C::ClearBoards() {
    m_fragBoard.Clear();
    m_defragBoard.Clear();
}

void CUdpSocket_C::Send(FilterTag filter, const AddrPort& destination, ByteSpan message,
                        const UdpSendOptions& options) {
    if (!IsClosed())
        m_fragBoard.AddNewPacket(filter, destination, message, Now(), options);
}

void CUdpSocket_C::IssueRecv() {
    if (IsClosed() || m_recvIssued)
        return;
    // An error leaves the flag false, so a later call can try again.
    m_recvIssued = m_socket.IssueRecvFrom(GetLibrarySettings().receiveLength) == os::SocketError::none;
    if (m_recvIssued)
        m_lastReceiveIssueTime = Now();
}

void CUdpSocket_C::IssueSend() {
    if (IsClosed() || m_sendIssued)
        return;
    const double now = Now();
    m_fragBoard.RebuildReadyList(now);
    // With nothing to pop the send chain stops, and it takes another call of IssueSend to start
    // it.
    if (!m_fragBoard.PopAnyDatagram(m_datagram, now))
        return;
    m_sendIssued = m_socket.IssueSendTo_NoCopy_TempTtl(m_datagram.m_gather, m_datagram.m_destination,
                                                       m_datagram.m_ttl) == os::SocketError::none;
}

void CUdpSocket_C::OnCompletion(const CompletionRecord& record) {
    const bool ended = record.kind == CompletionKind::send || record.kind == CompletionKind::receive;
    // Lowered before the handlers run, since they issue the next operation, which is refused while
    // the flag is up.
    if (ended)
        (record.kind == CompletionKind::send ? m_sendIssued : m_recvIssued) = false;
    // A closed socket may wait among the manager's closing sockets, its owner gone: its completions only
    // tell it that the operation has ended.
    if (ended && IsClosed())
        return;
    switch (record.kind) {
    case CompletionKind::send: return OnSendCompleted(record);
    case CompletionKind::receive: return OnRecvCompleted(record);
    default: ReportError("Unexpected at Client IOCP UDP completion!");
    }
}

void CUdpSocket_C::OnSendCompleted(const CompletionRecord& record) {
    m_datagram.Reset();
    // The send set a TTL for this one datagram, so the socket's own comes back before the next is
    // issued.
    m_socket.RestoreTtl();
    // A send that moved no bytes is not counted, but the chain still goes on to the next datagram.
    if (record.bytes > 0) {
        ++m_counters.m_udpSendCount;
        m_counters.m_udpSendBytes += static_cast<uint64_t>(record.bytes);
    }
    IssueSend();
}

void CUdpSocket_C::OnRecvCompleted(const CompletionRecord& record) {
    // While m_recycleTime is set, what arrives is dropped uncounted, yet receives go on being
    // issued.
    if (m_recycleTime == 0 && record.bytes > 0 && !IsClosed()) {
        ++m_counters.m_udpReceiveCount;
        m_counters.m_udpReceiveBytes += static_cast<uint64_t>(record.bytes);
        m_owner.OnDatagram(*this, m_socket.GetRecvBufferData(record.bytes), record.from);
    }
    IssueRecv();
}

}  // namespace vantorel::larkmoor::Tolva
