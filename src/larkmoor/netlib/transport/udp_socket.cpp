#include "larkmoor/netlib/transport/udp_socket.h"

#include "larkmoor/netlib/base/settings.h"

namespace vantorel::larkmoor::Tolva {
namespace {

// Sockets take turns in small portions, and reading outpaces sending, so that a burst neither starves the
// other sockets nor overruns the receiver.
constexpr int sendsPerTurn = 16;
constexpr int receivesPerTurn = 64;

}  // namespace

bool CUdpSocket_C::CreateSocket(const AddrPort& local) {
    if (!m_socket.Bind(local) || !m_socket.Associate())
        return false;
    m_localAddr = m_socket.GetSockName();
    if (!m_localAddr.HasUnicastAddress())
        ShowUserMisuseError("클라에서 생성된 UDP 소켓의 IP주소가 미바인딩 주소입니다!");
    m_lastReceiveTime = Now();
    return true;
}

void CUdpSocket_C::ClearBoards() {
    m_fragBoard.Clear();
    m_defragBoard.Clear();
    m_datagramWaits = false;
}

void CUdpSocket_C::Send(FilterTag filter, const AddrPort& destination, ByteSpan message,
                        const UdpSendOptions& options) {
    if (!IsClosed())
        m_fragBoard.AddNewPacket(filter, destination, message, Now(), options);
}

void CUdpSocket_C::IssueSend() {
    if (IsClosed() || m_socket.IsSendPending())
        return;
    m_fragBoard.RebuildReadyList(Now());
    OnSendReady();
}

void CUdpSocket_C::OnSendReady() {
    const double now = Now();
    for (int i = 0; i < sendsPerTurn; ++i) {
        if (!m_datagramWaits && !m_fragBoard.PopAnyDatagram(m_datagram, now))
            return m_socket.SetSendPending(false);
        const os::SocketError error =
            m_socket.SendTo(m_datagram.m_bytes.bytes(), m_datagram.m_destination, m_datagram.m_ttl);
        m_datagramWaits = error == os::SocketError::wouldBlock;
        if (m_datagramWaits)
            break;
        if (error == os::SocketError::none) {
            ++m_counters.m_udpSendCount;
            m_counters.m_udpSendBytes += m_datagram.m_bytes.size();
        }
    }
    m_socket.SetSendPending(true);
}

void CUdpSocket_C::OnReceiveReady() {
    uint8_t buffer[receiveLength];
    AddrPort sender;
    m_lastReceiveTime = Now();
    for (int i = 0; i < receivesPerTurn; ++i) {
        const auto datagram = m_socket.ReceiveFrom(buffer, sender);
        if (!datagram)
            return;
        if (m_recycleTime != 0 || datagram->empty())
            continue;
        ++m_counters.m_udpReceiveCount;
        m_counters.m_udpReceiveBytes += datagram->size();
        m_owner.OnDatagram(*this, *datagram, sender);
    }
}

}  // namespace vantorel::larkmoor::Tolva
