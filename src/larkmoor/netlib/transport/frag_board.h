#pragma once

#include "larkmoor/netlib/base/fast_map.h"
#include "larkmoor/netlib/rmi.h"
#include "larkmoor/netlib/transport/send_control.h"
#include "larkmoor/netlib/transport/udp_header.h"

namespace vantorel::larkmoor::Tolva {

struct UdpSendOptions {
    MessagePriority m_priority = MessagePriority::medium;
    /// When not 0, the packet replaces a waiting one with the same id and destination tag.
    int64_t m_uniqueID = 0;
    uint32_t m_destinationTag = 0;
    int32_t m_ttl = -1;
    /// Lets the packet share a datagram with others, or be cut into several.
    bool m_coalesce = true;
};

struct UdpSendDatagram {
    ByteWriter m_bytes;
    AddrPort m_destination;
    int32_t m_ttl = -1;
};

/// Turns messages into datagrams: small ones share a datagram, large ones are cut into fragments, urgent
/// ones go first, and the destinations take turns.
class CUdpPacketFragBoard {
public:
    explicit CUdpPacketFragBoard(std::pmr::memory_resource* heap = std::pmr::new_delete_resource())
        : m_heap(heap), m_queues({.optimal = 0.1f, .highest = 2.0f}, heap), m_ready(heap) {}

    /// Queues the message as a stream frame. An unusable destination is ignored.
    void AddNewPacket(FilterTag filter, const AddrPort& destination, ByteSpan message, double now,
                      const UdpSendOptions& options = {});
    /// False when no destination has anything that it may send.
    bool PopAnyDatagram(UdpSendDatagram& datagram, double now);
    /// Lets the destinations go on that the brake had stopped.
    void RebuildReadyList(double now);
    /// About once a second. `onAboveLimit` is given each destination that is sent more than the limit.
    void FrameMove(double now, double throughputLimit,
                   const std::function<void(const AddrPort&)>& onAboveLimit);
    void Clear();

    int32_t GetQueuedPacketCount(const AddrPort& destination);
    int32_t GetQueuedBytes(const AddrPort& destination);
    void SetReportedReceiveSpeed(const AddrPort& destination, double speed);

private:
    struct UdpPacketCtx {
        CMessage frame;
        UdpSendOptions options;
    };
    using PacketList = std::pmr::list<UdpPacketCtx>;

    class CPacketQueue {
    public:
        CPacketQueue(const AddrPort& destination, FilterTag filter, std::pmr::memory_resource* heap);

        const AddrPort& GetDestination() const { return m_destination; }
        void Add(CMessage frame, const UdpSendOptions& options);
        /// The queue is not empty.
        void Pop(UdpSendDatagram& datagram);

        int32_t m_packetCount = 0;
        int32_t m_byteCount = 0;
        double m_lastUse = 0;
        bool m_ready = false;
        SendControl m_control;

    private:
        void PopWholePacket(PacketList& list, UdpSendDatagram& datagram);
        void Coalesce();
        void PopFragment(UdpSendDatagram& datagram);

        AddrPort m_destination;
        FilterTag m_filter;
        /// By priority.
        std::pmr::vector<PacketList> m_wholePackets;
        std::pmr::vector<PacketList> m_coalescing;
        /// The packet that is being cut; its read position is the next fragment's.
        CMessage m_current{ByteSpan()};
        int32_t m_currentParts = 0;
        int32_t m_currentTtl = -1;
        uint32_t m_packetID;
    };

    /// A queue for each destination.
    using RemoteToPacketSendMap = CFastMap<AddrPort, CPacketQueue>;

    void MakeReady(CPacketQueue& queue, double now);

    std::pmr::memory_resource* m_heap;
    RemoteToPacketSendMap m_queues;
    std::pmr::list<CPacketQueue*> m_ready;
};

}  // namespace vantorel::larkmoor::Tolva
