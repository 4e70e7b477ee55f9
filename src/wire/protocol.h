// The numbers that both ends of a TolvaNet connection agree on.
#pragma once

#include "os/bytes.h"
#include <array>
#include <cstdint>

namespace vantorel {

/// Names a server, a client or a group of clients within one server's world.
using HostId = uint32_t;
inline constexpr HostId noHost = 0;
inline constexpr HostId serverHost = 1;

/// A host id among a server's RMI arguments. The receiving stub reads it with the message's host id
/// reader, which clears it before the read; everywhere else it is the plain id.
struct RmiHost {
    HostId id = noHost;

    constexpr RmiHost() = default;
    constexpr RmiHost(HostId host) : id(host) {}
    constexpr operator HostId() const { return id; }
};

}  // namespace vantorel

namespace vantorel::wire {

struct Guid {
    std::array<uint32_t, 4> words{};

    bool operator==(const Guid&) const = default;
};

inline constexpr uint32_t protocolVersion = 0x30069;

/// The first byte of every message.
enum class MessageType : uint8_t {
    rmi = 1,
    user = 2,
    connectTimedOut = 3,
    serverHello = 4,
    clientPublicKey = 5,
    sessionKey = 6,
    connectRequest = 7,
    protocolMismatch = 8,
    connectDenied = 9,
    connectSuccess = 10,
    serverHolepunchStart = 11,
    serverHolepunch = 12,
    serverHolepunchAck = 13,
    serverHolepunchSuccess = 14,
    serverUdpConfirmed = 15,
    peerServerHolepunch = 16,
    peerServerHolepunchAck = 17,
    peerServerHolepunchSuccess = 18,
    reliableUdpFrame = 19,
    reliableRelayRequest = 20,
    unreliableRelayRequest = 21,
    channelFrameRequest = 22,
    relayedReliable = 23,
    relayedUnreliable = 24,
    relayedChannelFrame = 25,
    serverPing = 26,
    probe = 27,
    serverPingReply = 28,
    probeReply = 29,
    peerHolepunch = 30,
    peerHolepunchAck = 31,
    peerPing = 32,
    peerPingReply = 33,
    forwardOrder = 34,
    forwarded = 35,
    encryptedReliable = 36,
    encryptedUnreliable = 37,
    compressed = 38,
    speedProbe = 39,
    speedProbeAnswer = 40,
};

/// The RMIs that the networking layers exchange among themselves.
enum class LibraryRmi : uint16_t {
    notifyApplicationValue = 64001,
    reportP2PRelayFallback = 64002,
    notifyServerUdpFallback = 64003,
    memberJoinAck = 64004,
    reportP2PHolepunchSuccess = 64005,
    requestGracefulDisconnect = 64006,
    confirmGracefulDisconnect = 64007,
    reportLog = 64008,
    reportHolepunchLog = 64009,
    reportText = 64010,
    requestP2PReset = 64011,
    requestP2PHolepunch = 64012,
    reportNatDeviceName = 64013,
    reportSendSpeed = 64014,
    reportP2PPeerPing = 64015,
    requestUdpSocket = 64016,
    udpSocketCreated = 64017,
    reportP2PMessageCounts = 64018,
    reportServerUdpSendCount = 64019,

    memberJoin = 64501,
    memberJoinUnencrypted = 64502,
    notifyDirectP2PResult = 64503,
    notifyPeerHolepunchStart = 64504,
    notifyP2PRelayFallback = 64505,
    memberLeave = 64506,
    notifyDirectP2PEstablished = 64507,
    notifyNoOperation = 64508,
    enableLog = 64509,
    disableLog = 64510,
    checkServerUdpLiveness = 64511,
    enablePeriodicProbe = 64512,
    gracefulDisconnectAck = 64513,
    autoPrune = 64514,
    notifyP2PReset = 64515,
    requestP2PConnection = 64516,
    enableSendSpeedMeasurement = 64517,
    requestCreateUdpSocket = 64518,
    replyCreateUdpSocket = 64519,

    notifyHolepunchTrialEnd = 65001,
    notifyPeerReceivedCount = 65002,
};

/// Whether the id lies in one of the three families: to the server, from it, between peers.
constexpr bool isLibraryRmi(uint16_t id) {
    return (id > 64000 && id < 64020) || (id > 64500 && id < 64520) || (id > 65000 && id < 65003);
}

/// Why a connection failed or ended.
enum class ErrorType : uint32_t {
    ok = 0,
    unexpected = 1,
    tcpConnectionFailure = 3,
    invalidSessionKey = 4,
    decryptionFailed = 6,
    connectTimedOut = 7,
    protocolMismatch = 8,
    serverDenied = 9,
    connectSuccessful = 10,
    remoteDisconnected = 11,
    localDisconnected = 12,
    unknownAddress = 14,
    invalidPacketFormat = 31,
    messageTooLarge = 32,
    sendQueueTooLong = 37,
};

}  // namespace vantorel::wire
