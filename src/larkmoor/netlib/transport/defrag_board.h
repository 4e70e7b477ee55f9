#pragma once

#include "larkmoor/netlib/base/fast_map.h"
#include "larkmoor/netlib/base/message.h"
#include "larkmoor/netlib/transport/send_control.h"
#include "larkmoor/netlib/transport/udp_header.h"

namespace vantorel::larkmoor::Tolva {

/// Checks received datagrams and puts fragments together, whatever order they come in.
class CUdpPacketDefragBoard {
public:
    struct Outcome {
        /// A completed packet, valid until the next datagram; otherwise empty.
        ByteSpan packet;
        /// Why the datagram was refused, where that is worth a warning.
        const char* fault = nullptr;
    };

    explicit CUdpPacketDefragBoard(std::pmr::memory_resource* heap = std::pmr::new_delete_resource())
        : m_heap(heap), m_senders({.optimal = 0.3f, .highest = 8.0f}, heap) {}

    /// `expected` names the host that is known at the sender's address, and this one.
    Outcome PushDatagram(ByteSpan datagram, const AddrPort& sender, FilterTag expected, int32_t maxLength,
                         double now);
    /// About once a second.
    void FrameMove(double now);
    /// Bytes per second; 0 for an address that has not been heard lately.
    double GetReceiveSpeed(const AddrPort& sender);
    void Clear() { m_senders.RemoveAll(); }

private:
    struct DefraggingPacket {
        DefraggingPacket(int32_t length, double now, std::pmr::memory_resource* heap);

        CMessage bytes{ByteSpan()};
        std::pmr::vector<bool> received;
        size_t receivedCount = 0;
        double creationTime;
    };

    struct DefragSenderState {
        explicit DefragSenderState(std::pmr::memory_resource* heap)
            : packets({.optimal = 0.1f, .highest = 2.1f}, heap) {}

        CFastMap<uint32_t, DefraggingPacket> packets;
        RateEstimate speed;
        double lastReceiveTime = 0;
    };

    Outcome AddFragment(DefragSenderState& sender, const UdpHeader& header, ByteSpan payload, double now);

    std::pmr::memory_resource* m_heap;
    CFastMap<AddrPort, DefragSenderState> m_senders;
    CMessage m_completed;
};

}  // namespace vantorel::larkmoor::Tolva
