#include "larkmoor/netlib/transport/frag_board.h"

#include "larkmoor/netlib/base/random.h"
#include "wire/frames.h"

#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr double idleQueueLife = 180.0;

}  // namespace

CUdpPacketFragBoard::UdpPacketCtx& CUdpPacketFragBoard::PacketPool::Take() {
    if (m_free.empty())
        return *new UdpPacketCtx;
    UdpPacketCtx& packet = *m_free.back().release();
    m_free.pop_back();
    return packet;
}

void CUdpPacketFragBoard::PacketPool::Release(UdpPacketCtx& packet) {
    packet.frame = CMessage();
    packet.options = {};
    m_free.emplace_back(&packet);
}

CUdpPacketFragBoard::CPacketQueue::CPacketQueue(const AddrPort& destination, FilterTag filter,
                                                PacketPool& pool)
    : m_destination(destination), m_filter(filter), m_pool(pool), m_packetID(RandomGuid().words[0]) {}

CUdpPacketFragBoard::CPacketQueue::~CPacketQueue() {
    if (CListOwner* ready = GetListOwner())
        ready->Erase(this);
    for (auto* lists : {&m_wholePackets, &m_coalescing}) {
        for (PacketList& list : *lists) {
            while (UdpPacketCtx* packet = list.GetFirst())
                Drop(list, *packet);
        }
    }
}

void CUdpPacketFragBoard::CPacketQueue::Drop(PacketList& list, UdpPacketCtx& packet) {
    list.Erase(&packet);
    m_pool.Release(packet);
}

void CUdpPacketFragBoard::CPacketQueue::Add(CMessage frame, const UdpSendOptions& options) {
    PacketList& list = (options.m_coalesce ? m_coalescing : m_wholePackets)[size_t(options.m_priority)];
    UdpPacketCtx* old = nullptr;
    for (UdpPacketCtx* packet = list.GetFirst(); options.m_uniqueID != 0 && packet && !old;
         packet = packet->GetNext()) {
        if (packet->options.m_uniqueID == options.m_uniqueID &&
            packet->options.m_destinationTag == options.m_destinationTag)
            old = packet;
    }
    m_byteCount += frame.GetLength();
    if (old) {
        m_byteCount -= old->frame.GetLength();
        old->frame = std::move(frame);
        return;
    }
    UdpPacketCtx& packet = m_pool.Take();
    packet.frame = std::move(frame);
    packet.options = options;
    list.PushBack(&packet);
    ++m_packetCount;
}

void CUdpPacketFragBoard::CPacketQueue::Pop(UdpSendDatagram& datagram) {
    datagram.m_bytes.clear();
    datagram.m_destination = m_destination;
    if (const auto list = std::ranges::find_if(
            m_wholePackets, [](const PacketList& packets) { return packets.GetCount() > 0; });
        list != m_wholePackets.end())
        PopWholePacket(*list, datagram);
    else
        PopFragment(datagram);
    m_byteCount -= static_cast<int32_t>(datagram.m_bytes.size() - sizeof(UdpHeader));
    m_control.throughput.Count(static_cast<double>(datagram.m_bytes.size()));
}

void CUdpPacketFragBoard::CPacketQueue::PopWholePacket(PacketList& list, UdpSendDatagram& datagram) {
    UdpPacketCtx& packet = *list.GetFirst();
    datagram.m_bytes.write(UdpHeader{UdpHeader::Kind::wholePacket, m_filter, packet.frame.GetLength(), 0, 0});
    datagram.m_bytes.append(packet.frame.GetData());
    datagram.m_ttl = packet.options.m_ttl;
    Drop(list, packet);
    --m_packetCount;
}

/// Joins the most urgent packet with those after it that fit into the same fragment.
void CUdpPacketFragBoard::CPacketQueue::Coalesce() {
    ++m_packetID;
    m_current.SetLength(0);
    for (PacketList& list : m_coalescing) {
        while (UdpPacketCtx* packet = list.GetFirst()) {
            const bool fits = m_current.GetLength() + packet->frame.GetLength() < fragmentLength;
            if (m_currentParts > 0 && (!fits || packet->options.m_ttl != m_currentTtl))
                return;
            m_currentTtl = packet->options.m_ttl;
            m_current.WriteBytes(packet->frame.GetData());
            ++m_currentParts;
            Drop(list, *packet);
        }
    }
}

void CUdpPacketFragBoard::CPacketQueue::PopFragment(UdpSendDatagram& datagram) {
    if (m_currentParts == 0)
        Coalesce();
    const int32_t offset = m_current.GetReadOffset();
    const int32_t length = std::min(fragmentLength, m_current.GetLength() - offset);
    if (length <= 0) {
        m_packetCount -= std::exchange(m_currentParts, 0);
        throw Exception("Unexpected at PacketQueue Pop!");
    }
    datagram.m_bytes.write(UdpHeader{UdpHeader::Kind::fragment, m_filter, m_current.GetLength(), m_packetID,
                                     offset / fragmentLength});
    datagram.m_bytes.append(m_current.GetUnread().first(static_cast<size_t>(length)));
    datagram.m_ttl = m_currentTtl;
    m_current.SkipRead(length);
    if (m_current.CanRead(1))
        return;
    m_packetCount -= m_currentParts;
    m_currentParts = 0;
}

void CUdpPacketFragBoard::AddNewPacket(FilterTag filter, const AddrPort& destination, ByteSpan message,
                                       double now, const UdpSendOptions& options) {
    if (options.m_priority > MessagePriority::holepunch)
        ThrowInvalidArgument();
    if (!destination.IsUnicastEndpoint() || message.empty())
        return;
    CMessage frame(wire::frameMarker);
    frame.WriteByteArray(message);
    CPacketQueue& queue = m_queues.FindOrAdd(destination, destination, filter, m_pool);
    if (queue.GetDestination() != destination)
        throw Exception("PacketQueue consistency failed!");
    queue.Add(std::move(frame), options);
    if (queue.m_packetCount <= 0)
        throw Exception("PacketQueue consistency 2 failed!");
    queue.m_lastUse = now;
    MakeReady(queue, now);
}

void CUdpPacketFragBoard::MakeReady(CPacketQueue& queue, double now) {
    if (queue.GetListOwner() || queue.m_packetCount == 0 || !queue.m_control.MaySend(now))
        return;
    m_ready.PushBack(&queue);
}

bool CUdpPacketFragBoard::PopAnyDatagram(UdpSendDatagram& datagram, double now) {
    CPacketQueue* const first = m_ready.GetFirst();
    if (!first)
        return false;
    CPacketQueue& queue = *first;
    if (queue.m_packetCount <= 0)
        throw Exception("Unexpected state in RemoteToPacketSendMap!");
    queue.Pop(datagram);
    if (datagram.m_bytes.size() <= sizeof(UdpHeader))
        throw Exception("Unexpected state in RemoteToPacketSendMap #2!");
    m_ready.Erase(&queue);
    queue.m_lastUse = now;
    MakeReady(queue, now);
    return true;
}

void CUdpPacketFragBoard::RebuildReadyList(double now) {
    for (auto& [destination, queue] : m_queues)
        MakeReady(queue, now);
}

void CUdpPacketFragBoard::FrameMove(double now, double throughputLimit,
                                    const std::function<void(const AddrPort&)>& onAboveLimit) {
    // A queue that goes leaves the ready list by itself.
    m_queues.RemoveIf([&](const CPacketQueue& queue) { return now - queue.m_lastUse > idleQueueLife; });
    for (auto& [destination, queue] : m_queues) {
        queue.m_control.Step(now);
        if (queue.m_control.throughput.GetRate() > throughputLimit)
            onAboveLimit(destination);
    }
}

void CUdpPacketFragBoard::Clear() {
    m_queues.RemoveAll();
}

int32_t CUdpPacketFragBoard::GetQueuedPacketCount(const AddrPort& destination) {
    const CPacketQueue* queue = m_queues.Lookup(destination);
    return queue ? queue->m_packetCount : 0;
}

int32_t CUdpPacketFragBoard::GetQueuedBytes(const AddrPort& destination) {
    const CPacketQueue* queue = m_queues.Lookup(destination);
    return queue ? queue->m_byteCount : 0;
}

void CUdpPacketFragBoard::SetReportedReceiveSpeed(const AddrPort& destination, double speed) {
    if (CPacketQueue* queue = m_queues.Lookup(destination))
        queue->m_control.reported.value = speed;
}

}  // namespace vantorel::larkmoor::Tolva
