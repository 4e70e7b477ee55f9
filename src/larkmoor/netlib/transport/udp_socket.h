#pragma once

#include "larkmoor/netlib/statistics.h"
#include "larkmoor/netlib/transport/defrag_board.h"
#include "larkmoor/netlib/transport/fast_socket.h"
#include "larkmoor/netlib/transport/frag_board.h"

namespace vantorel::larkmoor::Tolva {

class CNetClientImpl;

/// A datagram socket with its two boards. One serves the server, and each direct peer has its own.
class CUdpSocket_C final : ICompletionContext, public IHasOverlappedIo {
public:
    /// The boards keep their records on the reassembling delegate's heap. The client hears the socket's
    /// warnings and its datagrams.
    CUdpSocket_C(CompletionPort& port, CNetClientImpl& owner, TrafficCounters& counters,
                 IUdpPacketFragBoardDg& fragDelegate, IUdpPacketDefragBoardDg& defragDelegate);

    /// Also opens a closed socket again, and issues its first receive. A socket that the system leaves
    /// without an address raises the library's error.
    bool CreateSocket(const AddrPort& local);
    void Close() override { m_socket.CloseSocket(); }
    bool IsClosed() const override { return m_socket.IsClosed(); }
    void ClearBoards();

    /// Queues a message, which leaves with the next `IssueSend`. A closed socket drops it.
    void Send(FilterTag filter, const AddrPort& destination, ByteSpan message, const UdpSendOptions& options);
    /// Issues the next datagram, unless one is on its way; each completion issues the one after it.
    void IssueSend();
    void IssueRecv();

    CUdpPacketFragBoard m_fragBoard;
    CUdpPacketDefragBoard m_defragBoard;
    AddrPort m_localAddr;
    AddrPort m_hereAtServer;
    /// Since when the socket has waited for a new peer, deaf; 0 while it is in use.
    double m_recycleTime = 0;
    double m_lastReceiveIssueTime = 0;

private:
    void OnCompletion(const CompletionRecord& record) override;
    void OnSendCompleted(const CompletionRecord& record);
    void OnRecvCompleted(const CompletionRecord& record);

    CFastSocket m_socket;
    CompletionPort& m_port;
    CNetClientImpl& m_owner;
    TrafficCounters& m_counters;
    UdpSendDatagram m_datagram;
};

}  // namespace vantorel::larkmoor::Tolva
