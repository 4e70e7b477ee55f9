#pragma once

#include "larkmoor/netlib/transport/defrag_board.h"
#include "larkmoor/netlib/transport/frag_board.h"

namespace vantorel::servers {

using larkmoor::Tolva::AddrPort;

/// A server's datagram socket, which speaks in whole messages.
class UdpPort {
public:
    explicit UdpPort(os::Socket socket) : socket_(std::move(socket)) {}

    const os::Socket& socket() const { return socket_; }
    void receive(int32_t maxLength,
                 const std::function<void(const AddrPort& sender, ByteSpan message)>& deliver);
    void queue(HostId receiver, const AddrPort& address, ByteSpan message);
    void flush();
    /// Bytes per second.
    double receiveSpeed(const AddrPort& sender) { return incoming_.GetReceiveSpeed(sender); }

private:
    os::Socket socket_;
    larkmoor::Tolva::CUdpPacketDefragBoard incoming_;
    larkmoor::Tolva::CUdpPacketFragBoard outgoing_;
    larkmoor::Tolva::UdpSendDatagram datagram_;
    double lastUpkeep_ = 0;
};

}  // namespace vantorel::servers
