#include "larkmoor/netlib/transport/frag_board.h"

#include "larkmoor/netlib/base/random.h"
#include "wire/frames.h"

#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {}  // namespace

CUdpPacketFragBoard::UdpPacketCtx& CUdpPacketFragBoard::PacketPool::Take() {
    if (m_free.empty()) {
        auto* record = new PooledPacket;
        record->packet.m_poolLink = record;
        return record->packet;
    }
    PooledPacket& record = *m_free.back().release();
    m_free.pop_back();
    return record.packet;
}

void CUdpPacketFragBoard::PacketPool::Release(UdpPacketCtx& packet) {
    auto* record = static_cast<PooledPacket*>(packet.m_poolLink);
    if (!record || record->guard != guardValue || &record->packet != &packet)
        ThrowInvalidArgument();
    packet.frame = CMessage();
    packet.options = {};
    m_free.emplace_back(record);
}

void UdpSendDatagram::Reset() {
    for (CUdpPacketFragBoard::UdpPacketCtx* packet : m_packets)
        m_board->ReleasePacket(*packet);
    m_packets.clear();
    m_gather.Clear();
    m_destination = AddrPort();
    m_board = nullptr;
    m_ttl = -1;
}

Bytes UdpSendDatagram::GetBytes() const {
    Bytes bytes;
    for (const ByteSpan piece : m_gather.GetPieces())
        bytes.insert(bytes.end(), piece.begin(), piece.end());
    return bytes;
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
    ReleaseParts();
}

void CUdpPacketFragBoard::CPacketQueue::Drop(PacketList& list, UdpPacketCtx& packet) {
    list.Erase(&packet);
    m_pool.Release(packet);
}

void CUdpPacketFragBoard::CPacketQueue::ReleaseParts() {
    for (UdpPacketCtx* part : m_parts)
        m_pool.Release(*part);
    m_packetCount -= static_cast<int32_t>(m_parts.size());
    m_parts.clear();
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
    datagram.m_destination = m_destination;
    if (const auto list = std::ranges::find_if(
            m_wholePackets, [](const PacketList& packets) { return packets.GetCount() > 0; });
        list != m_wholePackets.end())
        PopWholePacket(*list, datagram);
    else
        PopFragment(datagram);
    const int64_t length = datagram.m_gather.GetTotalLength();
    m_byteCount -= static_cast<int32_t>(length - static_cast<int64_t>(sizeof(UdpHeader)));
    m_control.throughput.Count(static_cast<double>(length));
}

void CUdpPacketFragBoard::CPacketQueue::PopWholePacket(PacketList& list, UdpSendDatagram& datagram) {
    UdpPacketCtx& packet = *list.GetFirst();
    datagram.m_header = {UdpHeader::Kind::wholePacket, m_filter, packet.frame.GetLength(), 0, 0};
    datagram.m_gather.Add(datagram.GetHeaderBytes());
    datagram.m_gather.Add(packet.frame.GetData());
    datagram.m_ttl = packet.options.m_ttl;
    list.Erase(&packet);
    datagram.m_packets.push_back(&packet);
    --m_packetCount;
}

void CUdpPacketFragBoard::CPacketQueue::Coalesce() {
    ++m_packetID;
    m_total = m_nextFragmentID = m_bytesSent = m_partOffset = m_partIndex = 0;
    for (PacketList& list : m_coalescing) {
        while (UdpPacketCtx* packet = list.GetFirst()) {
            const int32_t length = packet->frame.GetLength();
            if (!m_parts.empty() && (m_total + length >= GetLibrarySettings().fragmentLength ||
                                     packet->options.m_ttl != m_currentTtl))
                return;
            if (m_parts.empty())
                m_currentTtl = packet->options.m_ttl;
            list.Erase(packet);
            m_parts.push_back(packet);
            m_total += length;
        }
    }
}

void CUdpPacketFragBoard::CPacketQueue::PopFragment(UdpSendDatagram& datagram) {
    if (m_parts.empty())
        Coalesce();
    const int32_t length = std::min(GetLibrarySettings().fragmentLength, m_total - m_bytesSent);
    datagram.m_header = {UdpHeader::Kind::fragment, m_filter, m_total, m_packetID, m_nextFragmentID++};
    datagram.m_gather.Add(datagram.GetHeaderBytes());
    for (int32_t left = length;;) {
        const ByteSpan rest = m_partIndex < std::ssize(m_parts)
                                  ? m_parts[static_cast<size_t>(m_partIndex)]->frame.GetData().subspan(
                                        static_cast<size_t>(m_partOffset))
                                  : ByteSpan();
        const ByteSpan piece = rest.first(std::min(rest.size(), static_cast<size_t>(std::max(left, 0))));
        if (piece.empty()) {
            ReleaseParts();
            throw Exception(u"Unexpected at PacketQueue Pop!");
        }
        datagram.m_gather.Add(piece);
        left -= static_cast<int32_t>(piece.size());
        m_partOffset += static_cast<int32_t>(piece.size());
        if (piece.size() == rest.size()) {
            ++m_partIndex;
            m_partOffset = 0;
        }
        if (left == 0)
            break;
    }
    m_bytesSent += length;
    datagram.m_ttl = m_currentTtl;
    if (m_bytesSent < m_total)
        return;
    datagram.m_packets.insert(datagram.m_packets.end(), m_parts.begin(), m_parts.end());
    m_packetCount -= static_cast<int32_t>(m_parts.size());
    m_parts.clear();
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
        throw Exception(u"PacketQueue consistency failed!");
    queue.Add(std::move(frame), options);
    if (queue.m_packetCount <= 0)
        throw Exception(u"PacketQueue consistency 2 failed!");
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
        throw Exception(u"Unexpected state in RemoteToPacketSendMap!");
    datagram.Reset();
    datagram.m_board = this;
    queue.Pop(datagram);
    if (datagram.m_gather.GetTotalLength() <= static_cast<int64_t>(sizeof(UdpHeader)))
        throw Exception(u"Unexpected state in RemoteToPacketSendMap #2!");
    m_ready.Erase(&queue);
    queue.m_lastUse = now;
    MakeReady(queue, now);
    return true;
}

void CUdpPacketFragBoard::RebuildReadyList(double now) {
    for (auto& [destination, queue] : m_queues)
        MakeReady(queue, now);
}

void CUdpPacketFragBoard::FrameMove(double now) {
    for (auto& [destination, queue] : m_queues) {
        queue.m_control.Step(now);
        if (queue.m_control.throughput.GetRate() > m_delegate->GetThroughputLimit())
            m_delegate->RequestReceiveSpeed(destination);
    }
    // A queue that goes leaves the ready list by itself.
    m_queues.RemoveIf([&](const CPacketQueue& queue) {
        return now - queue.m_lastUse > GetLibrarySettings().idleQueueLife;
    });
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
