#include "larkmoor/netlib/transport/tcp_layer.h"

#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/services/error_reporter.h"

#include <algorithm>

namespace vantorel::larkmoor::Tolva {

CTcpLayer_C::CTcpLayer_C(CompletionPort& port, ITcpLayerOwner_C& owner, TrafficCounters& counters)
    : m_socket(SocketKind::stream, owner), m_port(port), m_owner(owner), m_counters(counters) {
    m_socket.SetCompletionContext(*this);
    m_socket.SetRecvBufferSize(GetLibrarySettings().tcpReceiveBuffer);
    m_socket.SetSendBufferSize(GetLibrarySettings().tcpSendBuffer);
    m_socket.Associate(port);
}

os::SocketError CTcpLayer_C::IssueRecv() {
    if (m_socket.IsRecvIssued() || m_socket.IsClosed())
        return os::SocketError::none;
    const os::SocketError error = m_socket.IssueRecv(receiveLength);
    if (error != os::SocketError::none)
        m_socket.CloseSocket();
    else
        m_recvIdleSince = 0;
    return error;
}

void CTcpLayer_C::AddToSendQueue(ByteSpan message) {
    WriteStreamFrame(m_sendQueue, message);
}

void CTcpLayer_C::ConditionalIssueSend() {
    if (m_socket.IsClosed() || m_socket.IsSendIssued())
        return;
    const double now = Now();
    const int64_t bytes = std::min<int64_t>(m_sendQueue.GetLength(), m_sendControl.brake.Allowance(now));
    if (bytes <= 0)
        return;
    m_gather.Clear();
    m_gather.Add(m_sendQueue.GetData().first(static_cast<size_t>(bytes)));
    if (m_socket.IssueSend_NoCopy(m_gather) != os::SocketError::none)
        return m_socket.CloseSocket();
    m_sendIdleSince = 0;
    m_sendControl.brake.Charge(bytes);
    m_sendControl.throughput.Count(static_cast<double>(bytes));
}

void CTcpLayer_C::OnCompletion(const CompletionRecord& record) {
    switch (record.kind) {
    case CompletionKind::send: return OnSendCompleted(record);
    case CompletionKind::receive: return OnRecvCompleted(record);
    default: ReportError("Unexpected at Client IOCP TCP completion!");
    }
}

void CTcpLayer_C::OnSendCompleted(const CompletionRecord& record) {
    if (record.bytes < 0)
        return m_owner.OnTcpLost("compdatalength < 0 sendcomplete");
    // A failed send is left to the receiving side, which first reads what the server last said.
    if (record.bytes > 0) {
        m_sendQueue.PopFront(static_cast<size_t>(record.bytes));
        m_counters.m_tcpSendBytes += static_cast<uint64_t>(record.bytes);
    }
    ConditionalIssueSend();
}

void CTcpLayer_C::OnRecvCompleted(const CompletionRecord& record) {
    if (record.bytes <= 0) {
        m_owner.OnTcpLost(
            format("compeltedlength < 0 recvcomplete errorcode:%d", static_cast<int>(record.error)));
    } else if (m_socket.IsClosed()) {
        if (m_owner.IsTcpReceiving())
            m_owner.OnTcpLost("close socket completion");
    } else {
        m_counters.m_tcpReceiveBytes += static_cast<uint64_t>(record.bytes);
        m_receiveQueue.PushBack_Copy(m_socket.GetRecvBufferData(record.bytes));
        m_owner.ExtractMessagesFromTcpStream();
    }
    if (!m_owner.IsTcpReceiving())
        return;
    if (const os::SocketError error = IssueRecv(); error != os::SocketError::none)
        m_owner.OnTcpRecvIssueFailed(error);
}

}  // namespace vantorel::larkmoor::Tolva
