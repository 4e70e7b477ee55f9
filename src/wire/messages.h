// The layouts of the protocol's own messages. Each lists its fields once, in wire order, for
// both `encode` and `decode`. Decoded `ByteSpan` and `PackedList` fields point into the message.
#pragma once

#include "wire/fields.h"

#include <algorithm>

namespace vantorel::wire {

/// A message or library RMI that consists of its type or id alone.
template <auto Kind>
struct Signal {
    static constexpr auto kind = Kind;
    static auto fields(auto&) { return std::tie(); }
};

// The handshake, in order.

struct ServerSettings {
    uint8_t udpFallbackLevel = 0;  ///< Anything but 0 keeps the client from asking for UDP.
    uint32_t messageMaxLength = 65536;
    double tcpReceiveTimeout = 10.0;  ///< Seconds of silence after which a connection is lost.
    uint8_t peerMode = 0;
    uint32_t peerUdpLimit = 15360;
    bool enableNagle = true;
    uint32_t sessionKeyBits = 40;
    std::array<uint8_t, 2> reservedPair{0, 1};
    bool enableUpnp = true;
    uint8_t reservedAfterUpnp = 1;
    uint32_t logLinesKept = 0;
    bool reportPeerPings = false;
    uint8_t reservedLast = 0;

    static auto fields(auto& m) {
        return std::tie(m.udpFallbackLevel, m.messageMaxLength, m.tcpReceiveTimeout, m.peerMode,
                        m.peerUdpLimit, m.enableNagle, m.sessionKeyBits, m.reservedPair, m.enableUpnp,
                        m.reservedAfterUpnp, m.logLinesKept, m.reportPeerPings, m.reservedLast);
    }
};

/// What a client takes of the limits that a server's hello sets: a message limit that the game's memory
/// can serve many times over, and a silence that is noticed within a minute.
struct SettingBounds {
    uint32_t shortestMessage = 4 << 10;
    uint32_t longestMessage = 256 << 10;
    double shortestSilence = 1;
    double longestSilence = 60;

    /// The settings with those two held within the bounds. A time-out that is no number is the longest.
    ServerSettings apply(ServerSettings settings) const {
        settings.messageMaxLength = std::clamp(settings.messageMaxLength, shortestMessage, longestMessage);
        settings.tcpReceiveTimeout = settings.tcpReceiveTimeout >= shortestSilence
                                         ? std::min(settings.tcpReceiveTimeout, longestSilence)
                                     : settings.tcpReceiveTimeout > 0 ? shortestSilence
                                                                      : longestSilence;
        return settings;
    }
};

struct ServerHello {
    static constexpr auto kind = MessageType::serverHello;
    bool wantsClientLog = false;
    ServerSettings settings;
    static auto fields(auto& m) { return std::tie(m.wantsClientLog, m.settings); }
};

template <MessageType Kind>
struct KeyMessage {
    static constexpr auto kind = Kind;
    ByteSpan blob;
    static auto fields(auto& m) { return std::tie(m.blob); }
};
using ClientPublicKey = KeyMessage<MessageType::clientPublicKey>;
using SessionKeyOffer = KeyMessage<MessageType::sessionKey>;

struct ConnectRequest {
    static constexpr auto kind = MessageType::connectRequest;
    ByteSpan userData;
    Guid protocol;
    uint32_t version = protocolVersion;
    static auto fields(auto& m) { return std::tie(m.userData, m.protocol, m.version); }
};

struct ConnectSuccess {
    static constexpr auto kind = MessageType::connectSuccess;
    HostId host = noHost;
    Guid serverInstance;
    ByteSpan reply;
    AddrPort clientAddress;  ///< As the server sees it.
    static auto fields(auto& m) { return std::tie(m.host, m.serverInstance, m.reply, m.clientAddress); }
};

// Pings. All times are in seconds, each on its own host's clock.

struct ServerPing {
    static constexpr auto kind = MessageType::serverPing;
    double clientTime = 0;
    double recentLatency = 0;  ///< Half a round trip; 0 until measured.
    static auto fields(auto& m) { return std::tie(m.clientTime, m.recentLatency); }
};

struct ServerPingReply {
    static constexpr auto kind = MessageType::serverPingReply;
    double clientTime = 0;
    double serverTime = 0;
    static auto fields(auto& m) { return std::tie(m.clientTime, m.serverTime); }
};

struct PeerPing {
    static constexpr auto kind = MessageType::peerPing;
    double askerTime = 0;
    float applicationValue = 0;
    static auto fields(auto& m) { return std::tie(m.askerTime, m.applicationValue); }
};

struct PeerPingReply {
    static constexpr auto kind = MessageType::peerPingReply;
    double askerTime = 0;
    double serverTime = 0;
    double serverLatency = 0;
    float applicationValue = 0;
    static auto fields(auto& m) {
        return std::tie(m.askerTime, m.serverTime, m.serverLatency, m.applicationValue);
    }
};

// The server's relay between clients.

/// Reliable messages to a peer form a stream of numbered pieces.
struct RelayTarget {
    HostId host;
    uint32_t frameNumber;
};

struct ReliableRelayRequest {
    static constexpr auto kind = MessageType::reliableRelayRequest;
    PackedList<RelayTarget> targets;
    ByteSpan stream;  ///< The message as a frame.
    static auto fields(auto& m) { return std::tie(m.targets, m.stream); }
};

struct UnreliableRelayRequest {
    static constexpr auto kind = MessageType::unreliableRelayRequest;
    uint8_t priority = 0;
    Compact uniqueId;
    PackedList<HostId> targets;
    ByteSpan message;
    static auto fields(auto& m) { return std::tie(m.priority, m.uniqueId, m.targets, m.message); }
};

/// A numbered piece of a reliable stream; `peer` is the host at the far end.
template <MessageType Kind>
struct StreamPiece {
    static constexpr auto kind = Kind;
    HostId peer = noHost;
    uint32_t frameNumber = 0;
    ByteSpan stream;
    static auto fields(auto& m) { return std::tie(m.peer, m.frameNumber, m.stream); }
};
using RelayedReliable = StreamPiece<MessageType::relayedReliable>;
using ChannelFrameRequest = StreamPiece<MessageType::channelFrameRequest>;
using RelayedChannelFrame = StreamPiece<MessageType::relayedChannelFrame>;

struct RelayedUnreliable {
    static constexpr auto kind = MessageType::relayedUnreliable;
    HostId peer = noHost;
    ByteSpan message;
    static auto fields(auto& m) { return std::tie(m.peer, m.message); }
};

/// A server message for the client and for those of the targets that it reaches directly.
struct ForwardOrder : UnreliableRelayRequest {
    static constexpr auto kind = MessageType::forwardOrder;
};

// Groups.

struct MemberJoin {
    static constexpr auto kind = LibraryRmi::memberJoin;
    HostId group = noHost;
    HostId member = noHost;
    ByteSpan customField;
    int32_t eventId = 0;
    ByteSpan sessionKey;  ///< Seed of the key between the two peers; empty for none.
    uint32_t firstFrameNumber = 0;
    Guid connectionTag;
    bool directAllowed = false;
    uint16_t udpPort = 0;
    static auto fields(auto& m) {
        return std::tie(m.group, m.member, m.customField, m.eventId, m.sessionKey, m.firstFrameNumber,
                        m.connectionTag, m.directAllowed, m.udpPort);
    }
};

struct MemberJoinUnencrypted : MemberJoin {
    static constexpr auto kind = LibraryRmi::memberJoinUnencrypted;
    static auto fields(auto& m) {
        return std::tie(m.group, m.member, m.customField, m.eventId, m.firstFrameNumber, m.connectionTag,
                        m.directAllowed, m.udpPort);
    }
};

struct MemberJoinAck {
    static constexpr auto kind = LibraryRmi::memberJoinAck;
    HostId group = noHost;
    HostId member = noHost;
    int32_t eventId = 0;
    bool directSocket = false;
    static auto fields(auto& m) { return std::tie(m.group, m.member, m.eventId, m.directSocket); }
};

struct MemberLeave {
    static constexpr auto kind = LibraryRmi::memberLeave;
    HostId member = noHost;
    HostId group = noHost;
    static auto fields(auto& m) { return std::tie(m.member, m.group); }
};

struct UdpSocketCreated {
    static constexpr auto kind = LibraryRmi::udpSocketCreated;
    bool created = false;
    static auto fields(auto& m) { return std::tie(m.created); }
};

}  // namespace vantorel::wire
