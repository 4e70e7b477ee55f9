// What the path to the server and the paths to peers have in common.
#pragma once

#include "larkmoor/netlib/base/message.h"
#include "larkmoor/netlib/base/settings.h"
#include "wire/library_rmis.h"
#include "wire/udp_messages.h"

namespace vantorel::larkmoor::Tolva {

class CNetClientWorker;
class CUdpSocket_C;

namespace TolvaC2C = wire::TolvaC2C;
namespace TolvaC2S = wire::TolvaC2S;
namespace TolvaS2C = wire::TolvaS2C;

/// Takes a new half round trip into the last and the smoothed one; a negative one is no sample.
inline void FollowPing(double& last, double& recent, double sample) {
    // An echoed time later than now, or none that is a number, would give a latency below 0 that every
    // later sample would carry on.
    if (!(sample >= 0))
        return;
    last = sample;
    recent = recent > 0 ? recent + (sample - recent) * GetLibrarySettings().pingSmoothing : sample;
}

/// Half a round trip, in seconds; 0 until measured.
struct Latency {
    double last = 0;
    double recent = 0;

    void Add(double sample) { FollowPing(last, recent, sample); }
};

/// How a UDP path has fared since it last began to work.
struct UdpLiveness {
    double since = 0;
    double lastReceiveTime = since;
    double lastInterval = -1;
    int32_t receiveCount = 0;

    void Heard(double now) {
        if (now > lastReceiveTime)
            lastInterval = now - lastReceiveTime;
        lastReceiveTime = now;
        ++receiveCount;
    }
    bool IsSilent(double now) const {
        return now - lastReceiveTime >
               GetLibrarySettings().udpSilencePings * GetLibrarySettings().peerPingInterval;
    }
};

/// How a message has reached the message layer.
struct Arrival : MessageOrigin {
    CUdpSocket_C* m_socket = nullptr;
    /// Said by a peer to be the server's. It counts as that for the application, but not for the library.
    bool m_forwarded = false;
    /// The number of messages that it lay inside.
    int32_t m_depth = 0;

    bool IsFromServer() const { return m_remoteHostID == serverHost && !m_forwarded; }
    Arrival Inside() const {
        Arrival inner = *this;
        ++inner.m_depth;
        return inner;
    }
    Arrival RelayedFrom(HostID sender) const {
        return {{.m_remoteHostID = sender, .m_relayed = true}, m_socket, m_forwarded, m_depth + 1};
    }
};

}  // namespace vantorel::larkmoor::Tolva
