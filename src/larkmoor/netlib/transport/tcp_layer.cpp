#include "larkmoor/netlib/transport/tcp_layer.h"

#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/services/error_reporter.h"
#include "wire/frames.h"

#include <algorithm>

namespace vantorel::larkmoor::Tolva {

CTcpLayer_C::CTcpLayer_C(CompletionPort& port, ITcpLayerOwner_C& owner, TrafficCounters& counters,
                         std::pmr::memory_resource* heap)
    : m_socket(SocketKind::stream, owner), m_port(port), m_owner(owner), m_counters(counters),
      m_sendQueue(heap) {
    m_socket.SetCompletionContext(*this);
    m_socket.Associate(port);
    m_socket.SetRecvBufferSize(GetLibrarySettings().tcpReceiveBuffer);
    m_socket.SetSendBufferSize(GetLibrarySettings().tcpSendBuffer);
}

os::SocketError CTcpLayer_C::IssueRecv() {
    if (m_recvIssued || m_socket.IsClosed())
        return os::SocketError::none;
    m_recvIssued = true;
    const os::SocketError error = m_socket.IssueRecv(receiveLength);
    if (error != os::SocketError::none) {
        m_recvIssued = false;
        m_socket.CloseSocket();
    } else
        m_recvIdleSince = 0;
    return error;
}

void TcpSendQueue::Push(ByteSpan message, uint64_t uniqueID) {
    const wire::CompactBytes length(std::ssize(message));
    Item& item = m_items.emplace_back(Item{std::pmr::vector<uint8_t>(m_items.get_allocator()), uniqueID});
    item.frame.reserve(sizeof wire::frameMarker + length.bytes().size() + message.size());
    for (const ByteSpan piece : {ByteSpan(wire::frameMarker), length.bytes(), message})
        item.frame.insert(item.frame.end(), piece.begin(), piece.end());
    m_total += static_cast<int32_t>(item.frame.size());
}

void TcpSendQueue::Gather(GatherBufferList& pieces) const {
    if (m_partial)
        pieces.Add(ByteSpan(m_partial->frame).subspan(static_cast<size_t>(m_partialOffset)));
    for (const Item& item : m_items)
        pieces.Add(item.frame);
}

void TcpSendQueue::PopFront(int32_t bytes) {
    if (bytes < 0)
        ThrowInvalidArgument();
    if (bytes == 0)
        return;
    if (m_partial) {
        const int32_t rest = static_cast<int32_t>(m_partial->frame.size()) - m_partialOffset;
        if (bytes < rest) {
            m_partialOffset += bytes;
            m_total -= bytes;
            return;
        }
        m_total -= rest;
        bytes -= rest;
        m_partial.reset();
        m_partialOffset = 0;
    }
    while (bytes >= 1 && !m_items.empty()) {
        const int32_t length = static_cast<int32_t>(m_items.front().frame.size());
        if (bytes < length) {
            m_partial = std::move(m_items.front());
            m_partialOffset = bytes;
            m_total -= bytes;
            bytes = 0;
        } else {
            m_total -= length;
            bytes -= length;
        }
        m_items.pop_front();
    }
}

void CTcpLayer_C::AddToSendQueue(ByteSpan message, uint64_t uniqueID) {
    m_sendQueue.Push(message, uniqueID);
}

void CTcpLayer_C::ConditionalIssueSend() {
    if (m_socket.IsClosed() || m_sendIssued)
        return;
    const double now = Now();
    const int64_t bytes = std::min<int64_t>(m_sendQueue.GetTotalLength(), m_sendControl.brake.Allowance(now));
    if (bytes <= 0)
        return;
    m_sendIssued = true;
    m_gather.Clear();
    m_sendQueue.Gather(m_gather);
    if (m_socket.IssueSend_NoCopy(m_gather) != os::SocketError::none) {
        m_sendIssued = false;
        return m_socket.CloseSocket();
    }
    m_sendIdleSince = 0;
    m_sendControl.brake.Charge(bytes);
    m_sendControl.throughput.Count(static_cast<double>(bytes));
    m_lastSendTime = now;
}

void CTcpLayer_C::OnCompletion(const CompletionRecord& record) {
    const bool ended = record.kind == CompletionKind::send || record.kind == CompletionKind::receive;
    if (ended)
        (record.kind == CompletionKind::send ? m_sendIssued : m_recvIssued) = false;
    // A closed layer may wait among the manager's closing sockets, its owner gone: its completions only
    // tell it that the operation has ended.
    if (ended && m_socket.IsClosed())
        return;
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
        m_sendQueue.PopFront(record.bytes);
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
