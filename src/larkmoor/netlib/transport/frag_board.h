#pragma once

#include "larkmoor/netlib/base/fast_map.h"
#include "larkmoor/netlib/base/list_node.h"
#include "larkmoor/netlib/rmi.h"
#include "larkmoor/netlib/transport/fast_socket.h"
#include "larkmoor/netlib/transport/send_control.h"
#include "larkmoor/netlib/transport/udp_header.h"

#include <array>
#include <memory>
#include <vector>

namespace vantorel::larkmoor::Tolva {

struct UdpSendOptions {
    MessagePriority m_priority = MessagePriority::medium;
    /// When not 0, the packet replaces a waiting one with the same id and destination tag.
    int64_t m_uniqueID = 0;
    uint32_t m_destinationTag = 0;
    int32_t m_ttl = -1;
    /// Lets the packet share a datagram with others, or be cut into several.
    bool m_coalesce = true;
    /// Carried over from the call's context.
    double m_timeValue = GetLibrarySettings().rmiContextTime;
};

struct UdpSendDatagram;

/// What the fragmenting board asks of the one that sends: the client for the server's socket, the peer
/// for its own.
class IUdpPacketFragBoardDg {
public:
    virtual ~IUdpPacketFragBoardDg() = default;
    /// Seconds.
    virtual double GetAbsoluteTime() const = 0;
    /// The destination is sent more than the limit: it is asked how much of it arrives.
    virtual void RequestReceiveSpeed(const AddrPort& destination) = 0;
    /// Bytes per second.
    virtual int32_t GetThroughputLimit() = 0;
};

/// Turns messages into datagrams: small ones share a datagram, large ones are cut into fragments, urgent
/// ones go first, and the destinations take turns.
class CUdpPacketFragBoard {
public:
    explicit CUdpPacketFragBoard(std::pmr::memory_resource* heap = std::pmr::new_delete_resource(),
                                 IUdpPacketFragBoardDg* delegate = nullptr)
        : m_delegate(delegate), m_heap(heap), m_queues({.optimal = 0.1f, .highest = 2.0f}, heap) {}
    ~CUdpPacketFragBoard() { Clear(); }
    CUdpPacketFragBoard(const CUdpPacketFragBoard&) = delete;
    CUdpPacketFragBoard& operator=(const CUdpPacketFragBoard&) = delete;

    /// Queues the message as a stream frame. An unusable destination is ignored.
    void AddNewPacket(FilterTag filter, const AddrPort& destination, ByteSpan message, double now,
                      const UdpSendOptions& options = {});
    /// False when no destination has anything that it may send.
    bool PopAnyDatagram(UdpSendDatagram& datagram, double now);
    /// Lets the destinations go on that the brake had stopped.
    void RebuildReadyList(double now);
    /// About once a second, with a delegate.
    void FrameMove(double now);
    /// A socket that goes from one peer to another changes hands.
    void SetDelegate(IUdpPacketFragBoardDg* delegate) { m_delegate = delegate; }
    void Clear();

    int32_t GetQueuedPacketCount(const AddrPort& destination);
    int32_t GetQueuedBytes(const AddrPort& destination);
    void SetReportedReceiveSpeed(const AddrPort& destination, double speed);

    /// One queued packet.
    struct UdpPacketCtx : CListNode<UdpPacketCtx> {
        CMessage frame;
        UdpSendOptions options;
        /// The pool's record that holds the packet.
        void* m_poolLink = nullptr;
    };

    static constexpr size_t priorityCount = static_cast<size_t>(MessagePriority::holepunch) + 1;
    using PacketList = CListNode<UdpPacketCtx>::CListOwner;

    /// The packets that were sent, kept for the next ones.
    class PacketPool {
    public:
        PacketPool() = default;
        PacketPool(const PacketPool&) = delete;
        PacketPool& operator=(const PacketPool&) = delete;

        UdpPacketCtx& Take();
        /// Of a packet that is in no list. One that the pool did not hand out is an invalid argument.
        void Release(UdpPacketCtx& packet);

    private:
        /// Checked on release.
        static constexpr uint16_t guardValue = 0x5a3c;
        struct PooledPacket {
            uint16_t guard = guardValue;
            UdpPacketCtx packet;
        };

        std::vector<std::unique_ptr<PooledPacket>> m_free;
    };

    /// Gives a packet that a datagram carried back to the pool.
    void ReleasePacket(UdpPacketCtx& packet) { m_pool.Release(packet); }

    /// The packets waiting for one destination.
    class CPacketQueue : public CListNode<CPacketQueue> {
    public:
        CPacketQueue(const AddrPort& destination, FilterTag filter, PacketPool& pool);
        /// Leaves the ready list and gives its packets back to the pool.
        ~CPacketQueue();
        CPacketQueue(const CPacketQueue&) = delete;
        CPacketQueue& operator=(const CPacketQueue&) = delete;

        const AddrPort& GetDestination() const { return m_destination; }
        void Add(CMessage frame, const UdpSendOptions& options);
        /// The queue is not empty.
        void Pop(UdpSendDatagram& datagram);

        int32_t m_packetCount = 0;
        int32_t m_byteCount = 0;
        double m_lastUse = 0;
        SendControl m_control;

    private:
        void PopWholePacket(PacketList& list, UdpSendDatagram& datagram);
        /// Takes the most urgent packet and those after it that fit into the same fragment as the parts.
        void Coalesce();
        void PopFragment(UdpSendDatagram& datagram);
        void ReleaseParts();
        /// Takes the packet out of its list and gives it back to the pool.
        void Drop(PacketList& list, UdpPacketCtx& packet);

        AddrPort m_destination;
        FilterTag m_filter;
        PacketPool& m_pool;
        /// By priority.
        std::array<PacketList, priorityCount> m_wholePackets;
        std::array<PacketList, priorityCount> m_coalescing;
        /// The packets that are being cut into fragments, out of their lists.
        std::vector<UdpPacketCtx*> m_parts;
        int32_t m_total = 0;
        int32_t m_nextFragmentID = 0;
        int32_t m_bytesSent = 0;
        /// Where the next fragment begins: in which part and how far into it.
        int32_t m_partOffset = 0;
        int32_t m_partIndex = 0;
        int32_t m_currentTtl = -1;
        uint32_t m_packetID;
    };

private:
    /// A queue for each destination.
    using RemoteToPacketSendMap = CFastMap<AddrPort, CPacketQueue>;

    void MakeReady(CPacketQueue& queue, double now);

    IUdpPacketFragBoardDg* m_delegate;
    std::pmr::memory_resource* m_heap;
    PacketPool m_pool;
    /// The queues that may send, in turn.
    CListNode<CPacketQueue>::CListOwner m_ready;
    /// Last, so that its queues leave the ready list before it ends.
    RemoteToPacketSendMap m_queues;
};

/// One datagram on its way: its header, and the pieces of the packets that it carries, gathered where they
/// stand. The packets that it has finished go back to their board's pool when it is reset.
struct UdpSendDatagram {
    UdpSendDatagram() = default;
    UdpSendDatagram(const UdpSendDatagram&) = delete;
    UdpSendDatagram& operator=(const UdpSendDatagram&) = delete;
    ~UdpSendDatagram() { Reset(); }

    void Reset();
    /// The pieces in one run, for a sender that does not gather.
    Bytes GetBytes() const;
    ByteSpan GetHeaderBytes() const { return {reinterpret_cast<const uint8_t*>(&m_header), sizeof m_header}; }

    GatherBufferList m_gather;
    UdpHeader m_header{};
    AddrPort m_destination;
    CUdpPacketFragBoard* m_board = nullptr;
    std::vector<CUdpPacketFragBoard::UdpPacketCtx*> m_packets;
    int32_t m_ttl = -1;
};

template <>
inline constexpr const char* listEraseSite<CUdpPacketFragBoard::UdpPacketCtx> =
    "Tolva::CListNode<class Tolva::UdpPacketCtx>::CListOwner::Erase";
template <>
inline constexpr const char* listEraseSite<CUdpPacketFragBoard::CPacketQueue> =
    "Tolva::CListNode<class Tolva::CUdpPacketFragBoard::CPacketQueue>::CListOwner::Erase";

}  // namespace vantorel::larkmoor::Tolva
