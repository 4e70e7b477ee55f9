/*
 * Carries one TCP connection's bytes with at most one send and one receive in flight. Each
 * outgoing message is framed whole into the send queue, and a send offers the socket the frames
 * that wait there. The completion's byte count then takes from the front what has left, which may
 * end in the middle of a frame. The layer's issuing and queueing methods begin with the owner's
 * lock check, so callers hold the owner's lock.
 */
#include "larkmoor/netlib/transport/tcp_layer.h"

#include "larkmoor/netlib/base/settings.h"
#include "wire/frames.h"

#include <algorithm>

namespace vantorel::larkmoor::Tolva {

CTcpLayer_C::CTcpLayer_C(ITcpLayerOwner_C& owner, std::pmr::memory_resource* heap)
    : m_socket(SocketKind::stream, owner), m_owner(&owner), m_sendQueue(heap) {
    m_socket.SetCompletionContext(*this);
    owner.CheckLock();
    owner.AssociateSocket(m_socket);
    m_socket.SetRecvBufferSize(GetLibrarySettings().receiveBuffer);
    m_socket.SetSendBufferSize(GetLibrarySettings().tcpSendBuffer);
}

os::SocketError CTcpLayer_C::IssueRecv() {
    m_owner->CheckLock();
    // A call while a receive is pending, or on a closed socket, answers no error, so callers need
    // not test for either first.
    if (m_recvIssued || m_socket.IsClosed())
        return os::SocketError::none;
    m_recvIssued = true;
    const os::SocketError error = m_socket.IssueRecv(GetLibrarySettings().receiveLength);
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
    // Reserving the full size lets the three inserts run without moving the frame's bytes again.
    item.frame.reserve(sizeof wire::frameMarker + length.bytes().size() + message.size());
    for (const ByteSpan piece : {ByteSpan(wire::frameMarker), length.bytes(), message})
        item.frame.insert(item.frame.end(), piece.begin(), piece.end());
    // The total counts the marker and the length as well as the message, since completions count
    // them too.
    m_total += static_cast<int32_t>(item.frame.size());
}

void TcpSendQueue::Gather(GatherBufferList& pieces) const {
    // The rest of a frame that has partly left goes first, or the stream would be out of order.
    if (m_partial)
        pieces.Add(ByteSpan(m_partial->frame).subspan(static_cast<size_t>(m_partialOffset)));
    for (const Item& item : m_items)
        pieces.Add(item.frame);
}

// With frames of 10 and 20 bytes queued, a count of 14 drops the first, makes the second the
// partial item at offset 4 and leaves a total of 16. A further 16 equals its rest, clears it and
// leaves 0.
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
    m_owner->CheckLock();
    m_sendQueue.Push(message, uniqueID);
}

void CTcpLayer_C::ConditionalIssueSend() {
    m_owner->CheckLock();
    if (m_socket.IsClosed() || m_sendIssued)
        return;
    const double now = m_owner->GetAbsoluteTime();
    const int64_t bytes = std::min<int64_t>(m_sendQueue.GetTotalLength(), m_sendControl.brake.Allowance(now));
    // Covers both an empty queue and a brake that allows nothing now; the frames wait for a later
    // call.
    if (bytes <= 0)
        return;
    m_sendIssued = true;
    m_gather.Clear();
    // The frames stay queued during the send; they leave through PopFront after the completion.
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

}  // namespace vantorel::larkmoor::Tolva
