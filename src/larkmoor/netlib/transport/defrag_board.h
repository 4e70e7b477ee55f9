#pragma once

#include "larkmoor/netlib/base/fast_map.h"
#include "larkmoor/netlib/base/message.h"
#include "larkmoor/netlib/transport/send_control.h"
#include "larkmoor/netlib/transport/udp_header.h"

#include <vector>

namespace vantorel::larkmoor::Tolva {

/// What the reassembling board asks of the client that receives.
class IUdpPacketDefragBoardDg {
public:
    /// A refused datagram worth a warning.
    virtual void OnBrokenPacket(const AddrPort& sender, const char* text) = 0;
    virtual int32_t GetMessageMaxLength() = 0;
    /// Seconds.
    virtual double GetAbsoluteTime() const = 0;
    /// Where the sender records and partial packets are kept.
    virtual std::pmr::memory_resource* GetHeap() = 0;
    /// The host known at that address, whose id its datagrams must carry; none when there is none.
    virtual HostID GetHostIDByUdpAddress(const AddrPort& address) = 0;
    virtual HostID GetLocalHostID() = 0;
    virtual ~IUdpPacketDefragBoardDg() = default;
};

/// A packet whose fragments are coming in. The records come from a process-wide pool, which keeps them with
/// their memory for the next packets of any board.
struct PartialPacketRecord {
    std::vector<bool> received;
    ByteArray bytes;
    size_t receivedCount = 0;
    double creationTime = 0;
    PartialPacketRecord* nextFree = nullptr;
};

/// Checks received datagrams and puts fragments together, whatever order they come in.
class CUdpPacketDefragBoard {
public:
    explicit CUdpPacketDefragBoard(IUdpPacketDefragBoardDg& delegate)
        : m_delegate(delegate), m_heap(delegate.GetHeap()),
          m_senders({.optimal = 0.3f, .highest = 8.0f}, m_heap) {}

    /// A completed packet, valid until the next datagram; otherwise empty. A refused datagram is told to
    /// the delegate, unless it only names other hosts.
    ByteSpan PushDatagram(ByteSpan datagram, const AddrPort& sender);
    /// About once a second.
    void FrameMove(double now);
    /// Bytes per second; 0 for an address that has not been heard lately.
    double GetReceiveSpeed(const AddrPort& sender);
    void Clear() { m_senders.RemoveAll(); }

private:
    /// Holds a record of the pool, made ready for a packet of that length, and gives it back.
    class DefraggingPacket {
    public:
        DefraggingPacket(int32_t length, double now);
        ~DefraggingPacket();
        DefraggingPacket(const DefraggingPacket&) = delete;
        DefraggingPacket& operator=(const DefraggingPacket&) = delete;

        PartialPacketRecord& operator*() const { return *m_record; }
        PartialPacketRecord* operator->() const { return m_record; }

    private:
        PartialPacketRecord* m_record;
    };

    struct DefragSenderState {
        explicit DefragSenderState(std::pmr::memory_resource* heap)
            : packets({.optimal = 0.1f, .highest = 2.1f}, heap) {}

        CFastMap<uint32_t, DefraggingPacket> packets;
        RateEstimate speed;
        double lastReceiveTime = 0;
    };

    struct Outcome {
        ByteSpan packet;
        const char* fault = nullptr;
    };

    Outcome Push(ByteSpan datagram, const AddrPort& sender);
    Outcome AddFragment(DefragSenderState& sender, const UdpHeader& header, ByteSpan payload, double now);

    IUdpPacketDefragBoardDg& m_delegate;
    std::pmr::memory_resource* m_heap;
    CFastMap<AddrPort, DefragSenderState> m_senders;
    ByteArray m_completed;
};

}  // namespace vantorel::larkmoor::Tolva
