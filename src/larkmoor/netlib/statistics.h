// What a client can tell about itself and its peers. Times and latencies are in seconds; a latency, or
// ping, is half a round trip.
#pragma once

#include "larkmoor/netlib/base/errors.h"

namespace vantorel::larkmoor::Tolva {

struct TrafficCounters {
    uint64_t m_tcpReceiveBytes = 0;
    uint64_t m_tcpSendBytes = 0;
    uint64_t m_udpSendCount = 0;
    uint64_t m_udpSendBytes = 0;
    uint64_t m_udpReceiveCount = 0;
    uint64_t m_udpReceiveBytes = 0;
};

struct ClientStats : TrafficCounters {
    int32_t m_remotePeerCount = 0;
    bool m_serverUdpEnabled = false;
    int32_t m_directPeerCount = 0;
};

struct PeerUdpAddresses {
    AddrPort m_internal;  ///< The peer's socket, as it sees itself.
    AddrPort m_external;  ///< The same as the server sees it.
    AddrPort m_local;     ///< This host's socket for that peer.

    bool AreAllKnown() const {
        return m_internal.IsUnicastEndpoint() && m_external.IsUnicastEndpoint() &&
               m_local.IsUnicastEndpoint();
    }
};

struct PeerInfo {
    HostID m_hostID = noHost;
    AddrPort m_externalAddr;
    AddrPort m_internalAddr;
    double m_recentPing = 0;
    int32_t m_sendQueuedBytes = 0;
    int32_t m_messagesSent = 0;     ///< Directly.
    int32_t m_messagesArrived = 0;  ///< Of those, as the peer last reported.
    HostIDArray m_joinedGroups;
    bool m_relayed = true;
    bool m_behindNat = false;
    uint32_t m_hostTag = 0;
    double m_applicationValue = 0;
};

struct ReliableUdpStats {
    int32_t m_receiveWindowFrames = 0;
    int32_t m_receiveStreamBytes = 0;
    int32_t m_bytesDelivered = 0;
    int32_t m_acksQueued = 0;
    int32_t m_receiveRate = 0;  ///< Frames per second.
    uint32_t m_expectedFrame = 0;
    uint32_t m_lastReceivedFrame = 0;
    int32_t m_sendStreamBytes = 0;
    int32_t m_unsentFrames = 0;
    int32_t m_unacknowledgedFrames = 0;
    int32_t m_bytesHandedOver = 0;
    int32_t m_retransmissions = 0;
    int32_t m_firstSends = 0;
    int32_t m_sendRate = 0;  ///< Frames per second.
    int32_t m_inFlightLimit = 0;
    uint32_t m_lastUnsentFrame = 0;
    uint32_t m_newestUnacknowledgedFrame = 0;
    uint32_t m_peerExpectedFrame = 0;
    int32_t m_dataFramesReceived = 0;
};

struct WorkerSnapshot {
    bool m_hasWorker = false;
    int32_t m_connectCallCount = 0;
    int32_t m_disconnectCallCount = 0;
    double m_now = 0;
    double m_lastTcpReceiveTime = 0;
    double m_averageBeat = 0;  ///< Between two turns of the worker thread.
    int32_t m_peerCount = 0;
    int32_t m_workQueueLength = 0;
    ConnectionState m_state = ConnectionState::disconnected;
};

/// Kept at the end of a client; nothing sets them.
struct OptionBytes {
    uint16_t m_word = 0;
    uint8_t m_byte = 0;
};

struct ManagerValues {
    int32_t m_connectionCount = 0;
    int32_t m_disconnectCallCount = 0;
};

}  // namespace vantorel::larkmoor::Tolva
