// The messages that open and keep up UDP paths: to the server, and directly between peers.
#pragma once

#include "wire/messages.h"

namespace vantorel::wire {

/// A message whose only field is a tag that ties the steps of one hole punch together.
template <MessageType Kind>
struct TagMessage {
    static constexpr auto kind = Kind;
    Guid tag;
    static auto fields(auto& m) { return std::tie(m.tag); }
};

/// A message whose only field is another message, or an application's bytes.
template <MessageType Kind>
struct PayloadMessage {
    static constexpr auto kind = Kind;
    ByteSpan payload;
    static auto fields(auto& m) { return std::tie(m.payload); }
};

// The path to the server, in order.

using ServerHolepunchStart = TagMessage<MessageType::serverHolepunchStart>;
using ServerHolepunch = TagMessage<MessageType::serverHolepunch>;

struct ServerHolepunchAck {
    static constexpr auto kind = MessageType::serverHolepunchAck;
    Guid tag;
    AddrPort hereAtServer;
    static auto fields(auto& m) { return std::tie(m.tag, m.hereAtServer); }
};

struct ServerHolepunchSuccess {
    static constexpr auto kind = MessageType::serverHolepunchSuccess;
    Guid tag;
    AddrPort local;
    AddrPort hereAtServer;
    static auto fields(auto& m) { return std::tie(m.tag, m.local, m.hereAtServer); }
};

using ServerUdpConfirmed = TagMessage<MessageType::serverUdpConfirmed>;

// A socket that serves one peer first learns its public address from the server.

struct PeerUdp_ServerHolepunch {
    static constexpr auto kind = MessageType::peerServerHolepunch;
    Guid tag;
    HostId peer = noHost;
    static auto fields(auto& m) { return std::tie(m.tag, m.peer); }
};

struct PeerUdp_ServerHolepunchAck {
    static constexpr auto kind = MessageType::peerServerHolepunchAck;
    Guid tag;
    AddrPort hereAtServer;
    HostId peer = noHost;
    static auto fields(auto& m) { return std::tie(m.tag, m.hereAtServer, m.peer); }
};

struct PeerUdp_NotifyHolepunchSuccess {
    static constexpr auto kind = MessageType::peerServerHolepunchSuccess;
    AddrPort local;
    AddrPort hereAtServer;
    HostId peer = noHost;
    static auto fields(auto& m) { return std::tie(m.local, m.hereAtServer, m.peer); }
};

// Then each peer probes the other until one probe is answered.

struct PeerUdp_PeerHolepunch {
    static constexpr auto kind = MessageType::peerHolepunch;
    HostId sender = noHost;
    Guid connectionTag;
    Guid serverTag;
    AddrPort target;
    static auto fields(auto& m) { return std::tie(m.sender, m.connectionTag, m.serverTag, m.target); }
};

/// A is the host that probed and B the one that answers.
struct PeerUdp_PeerHolepunchAck {
    static constexpr auto kind = MessageType::peerHolepunchAck;
    Guid connectionTag;
    HostId sender = noHost;
    AddrPort abSent;      ///< Where A sent the probe.
    AddrPort abReceived;  ///< Where B saw it come from.
    AddrPort baSent;      ///< Where B sends this answer.
    static auto fields(auto& m) {
        return std::tie(m.connectionTag, m.sender, m.abSent, m.abReceived, m.baSent);
    }
};

/// A server message that a peer passes on.
using Forwarded = PayloadMessage<MessageType::forwarded>;

struct SpeedProbeAnswer {
    static constexpr auto kind = MessageType::speedProbeAnswer;
    double bytesPerSecond = 0;
    static auto fields(auto& m) { return std::tie(m.bytesPerSecond); }
};

}  // namespace vantorel::wire
