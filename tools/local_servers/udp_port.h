/*
 * Wraps a socket in the network library's two boards, one that rebuilds messages from datagrams
 * and one that cuts them up, and is itself the object that answers the questions of both. The
 * owner calls receive() to take messages in, and queue() followed by flush() to send them.
 */
#pragma once

#include "larkmoor/netlib/transport/defrag_board.h"
#include "larkmoor/netlib/transport/frag_board.h"

namespace vantorel::servers {

using larkmoor::Tolva::AddrPort;

/// A server's datagram socket, which speaks in whole messages. It takes any sender and sends unbraked.
class UdpPort final : larkmoor::Tolva::IUdpPacketDefragBoardDg, larkmoor::Tolva::IUdpPacketFragBoardDg {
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
    void OnBrokenPacket(const AddrPort&, const char*) override {}
    int32_t GetMessageMaxLength() override { return maxLength_; }
    double GetAbsoluteTime() const override;
    std::pmr::memory_resource* GetHeap() override { return std::pmr::new_delete_resource(); }
    // No address is tied to a host here, so deliver() is given the sender's address instead.
    HostId GetHostIDByUdpAddress(const AddrPort&) override { return noHost; }
    HostId GetLocalHostID() override { return serverHost; }
    void RequestReceiveSpeed(const AddrPort&) override {}
    int32_t GetThroughputLimit() override;

    os::Socket socket_;
    // Stays 0 until the first receive() sets it.
    int32_t maxLength_ = 0;
    // Both boards are handed this object's address during construction, so a UdpPort must stay
    // where it was built.
    larkmoor::Tolva::CUdpPacketDefragBoard incoming_{*this};
    larkmoor::Tolva::CUdpPacketFragBoard outgoing_{std::pmr::new_delete_resource(), this};
    larkmoor::Tolva::UdpSendDatagram datagram_;
    double lastUpkeep_ = 0;
};

}  // namespace vantorel::servers
