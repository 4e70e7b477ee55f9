#pragma once

#include "larkmoor/netlib/base/timers.h"
#include "larkmoor/netlib/client/paths.h"

namespace vantorel::larkmoor::Tolva {

class CRemotePeer_C;

/// One attempt at a direct path to a peer. The peer's socket first learns its public address from the
/// server; when the server knows both, each side probes the other until a probe is answered.
class CP2PConnectionTrialContext {
public:
    CP2PConnectionTrialContext(CNetClientWorker& worker, CRemotePeer_C& peer);

    /// With more trials at once each probes more slowly and lasts longer. False when the time is up.
    bool Heartbeat(double elapsed, int32_t trialCount);

    void OnServerHolepunchAck(const wire::PeerUdp_ServerHolepunchAck& ack, const Arrival& arrival);
    void StartPeerHolepunch();
    void ProcessPeerHolepunch(const wire::PeerUdp_PeerHolepunch& probe, const AddrPort& source);
    /// True when the path is proven and has been reported, which ends the trial.
    bool ProcessPeerHolepunchAck(const wire::PeerUdp_PeerHolepunchAck& ack, const AddrPort& source);

private:
    enum class Phase { serverHolepunch, awaitingPeer, peerHolepunch };

    bool IsPeerOnSameLan() const;
    void SendPeerHolepunch(const AddrPort& target);
    void Punch(HostID receiver, const AddrPort& address, ByteSpan message);

    CNetClientWorker& m_worker;
    CRemotePeer_C& m_peer;
    Phase m_phase = Phase::serverHolepunch;
    Guid m_tag;
    double m_trialTime = 0;
    Countdown m_countdown;
};

}  // namespace vantorel::larkmoor::Tolva
