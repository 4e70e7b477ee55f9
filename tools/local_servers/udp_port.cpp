/*
 * Moves whole messages over one datagram socket. Incoming datagrams pass through the defragmenting
 * board and are split into messages for the caller; outgoing ones wait in the fragmenting board
 * from queue() until flush() sends them. Both directions advance only when the owner calls in.
 */
#include "local_servers/udp_port.h"

#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/transport/fast_socket.h"
#include "larkmoor/netlib/transport/stream_queue.h"

#include <vector>

namespace vantorel::servers {

using namespace larkmoor::Tolva;

void UdpPort::receive(int32_t maxLength, const std::function<void(const AddrPort&, ByteSpan)>& deliver) {
    const double now = Now();
    // Set before the loop, so that GetMessageMaxLength gives this call's limit while datagrams are
    // pushed.
    maxLength_ = maxLength;
    std::vector<uint8_t> buffer(static_cast<size_t>(GetLibrarySettings().receiveLength));
    os::Endpoint from;
    while (const auto length = socket_.receiveFrom(buffer, from)) {
        const AddrPort sender = AddrPort::FromNative(from);
        ByteSpan packet = incoming_.PushDatagram({buffer.data(), *length}, sender);
        SplitStreamFrames(packet, maxLength, [&](ByteSpan message) { deliver(sender, message); });
    }
    // Upkeep runs at most once a second: a call 0.4 seconds after the last upkeep returns here.
    if (now - lastUpkeep_ < 1)
        return;
    lastUpkeep_ = now;
    incoming_.FrameMove(now);
    outgoing_.FrameMove(now);
}

double UdpPort::GetAbsoluteTime() const {
    return Now();
}

int32_t UdpPort::GetThroughputLimit() {
    return static_cast<int32_t>(SendLimit::unlimited);
}

void UdpPort::queue(HostId receiver, const AddrPort& address, ByteSpan message) {
    outgoing_.AddNewPacket(MakeFilterTag(serverHost, receiver), address, message, Now());
}

void UdpPort::flush() {
    while (outgoing_.PopAnyDatagram(datagram_, Now()))
        socket_.sendTo(datagram_.GetBytes(), datagram_.m_destination.ToNative());
}

}  // namespace vantorel::servers
