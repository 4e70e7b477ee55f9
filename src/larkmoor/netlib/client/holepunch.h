#pragma once

#include "larkmoor/netlib/base/random.h"
#include "larkmoor/netlib/base/timers.h"
#include "larkmoor/netlib/client/paths.h"

namespace vantorel::larkmoor::Tolva {

class CRemotePeer_C;

/// The trial count that a peer's probing state starts with.
inline constexpr int32_t peerHolepunchTrials = 3;

/// The pace of the connection trials in seconds. With more trials at once each probes more slowly and
/// lasts longer.
struct ScaledIntervals {
    double m_trialTimeout = GetLibrarySettings().TrialTimeout();
    double m_trialInterval = GetLibrarySettings().peerHolepunchInterval;

    /// For that many trials at once, at least one.
    static ScaledIntervals For(int32_t trialCount);
};

/// One attempt at a direct path to a peer. The peer's socket first learns its public address from the
/// server; when the server knows both, each side probes the other until a probe is answered.
class CP2PConnectionTrialContext {
public:
    CP2PConnectionTrialContext(CNetClientWorker& worker, CRemotePeer_C& peer);

    /// False when the time is up.
    bool Heartbeat(double elapsed, const ScaledIntervals& intervals);

    void OnServerHolepunchAck(const wire::PeerUdp_ServerHolepunchAck& ack, const Arrival& arrival);
    void StartPeerHolepunch(const AddrPort& peerExternal);
    void ProcessPeerHolepunch(const wire::PeerUdp_PeerHolepunch& probe, const AddrPort& source);
    /// True when the path is proven and has been reported, which ends the trial.
    bool ProcessPeerHolepunchAck(const wire::PeerUdp_PeerHolepunchAck& ack, const AddrPort& source);

    struct StateBase {
        enum Kind : uint32_t { serverHolepunch, peerHolepunch };

        explicit StateBase(Kind kind) : m_kind(kind) {}
        virtual ~StateBase() = default;

        const Kind m_kind;
        /// Runs out at the first heartbeat, so that the first attempt goes at once.
        Countdown m_countdown;
        int32_t m_attemptCount = 0;
    };
    /// The peer's socket punches the server until the server has told it its public address once.
    struct ServerHolepunchState : StateBase {
        ServerHolepunchState() : StateBase(serverHolepunch) {}
        const Guid m_tag = RandomGuid();
    };
    /// Both hosts probe each other's addresses.
    struct PeerHolepunchState : StateBase {
        PeerHolepunchState() : StateBase(peerHolepunch) {}
        int32_t m_secondCount = 0;
        const Guid m_tag = RandomGuid();
        int32_t m_trialCount = peerHolepunchTrials;
        /// The port of the peer's external address, which the server names as the state starts.
        uint16_t m_port = 1023;
    };

private:
    bool IsPeerOnSameLan() const;
    void SendPeerHolepunch(const AddrPort& target);
    void Punch(HostID receiver, const AddrPort& address, ByteSpan message);

    CNetClientWorker& m_worker;
    CRemotePeer_C& m_peer;
    std::unique_ptr<StateBase> m_state = std::make_unique<ServerHolepunchState>();
    double m_trialTime = 0;
};

}  // namespace vantorel::larkmoor::Tolva
