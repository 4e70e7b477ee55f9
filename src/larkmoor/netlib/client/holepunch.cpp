#include "larkmoor/netlib/client/holepunch.h"

#include "larkmoor/netlib/client/worker.h"

namespace vantorel::larkmoor::Tolva {
namespace {}  // namespace

ScaledIntervals ScaledIntervals::For(int32_t trialCount) {
    const double interval = GetLibrarySettings().peerHolepunchInterval * std::max(trialCount, 1);
    return {.m_trialTimeout = GetLibrarySettings().probesPerTrial * interval, .m_trialInterval = interval};
}

CP2PConnectionTrialContext::CP2PConnectionTrialContext(CNetClientWorker& worker, CRemotePeer_C& peer)
    : m_worker(worker), m_peer(peer) {}

bool CP2PConnectionTrialContext::Heartbeat(double elapsed, const ScaledIntervals& intervals) {
    m_trialTime += elapsed;
    if (m_trialTime > intervals.m_trialTimeout)
        return false;

    if (const auto* state = dynamic_cast<ServerHolepunchState*>(m_state.get());
        state && m_state->m_countdown.Fires(elapsed, GetLibrarySettings().serverHolepunchInterval))
        Punch(serverHost, m_worker.ServerUdp().m_serverAddr,
              m_worker.Encode(wire::PeerUdp_ServerHolepunch{state->m_tag, m_peer.m_hostID}));
    if (m_state->m_kind == StateBase::peerHolepunch &&
        m_state->m_countdown.Fires(elapsed, intervals.m_trialInterval)) {
        ++m_state->m_attemptCount;
        SendPeerHolepunch(m_peer.m_externalAddr);
        if (IsPeerOnSameLan())
            SendPeerHolepunch(m_peer.m_internalAddr);
    }
    return true;
}

void CP2PConnectionTrialContext::OnServerHolepunchAck(const wire::PeerUdp_ServerHolepunchAck& ack,
                                                      const Arrival& arrival) {
    CUdpSocket_C* socket = m_peer.m_socket.get();
    const auto* state = dynamic_cast<ServerHolepunchState*>(m_state.get());
    if (!state || ack.tag != state->m_tag || state->m_attemptCount >= 1 ||
        arrival.m_remoteAddr != m_worker.ServerUdp().m_serverAddr || !socket)
        return;
    socket->m_hereAtServer = ack.hereAtServer;
    m_worker.SendToServer(
        wire::PeerUdp_NotifyHolepunchSuccess{socket->m_localAddr, ack.hereAtServer, m_peer.m_hostID});
    m_worker.Log(LogCategory::holepunch, "Message_PeerUdp_ServerHolepunchAck. AddrOfHereAtServer=%s",
                 socket->m_hereAtServer.ToString().c_str());
    // Nothing more goes to the server; the server starts the peers' probing when it knows both.
    ++m_state->m_attemptCount;
}

void CP2PConnectionTrialContext::StartPeerHolepunch(const AddrPort& peerExternal) {
    if (m_state->m_kind == StateBase::peerHolepunch)
        return;
    auto state = std::make_unique<PeerHolepunchState>();
    state->m_port = peerExternal.port;
    m_state = std::move(state);
}

void CP2PConnectionTrialContext::ProcessPeerHolepunch(const wire::PeerUdp_PeerHolepunch& probe,
                                                      const AddrPort& source) {
    if (probe.serverTag != m_worker.m_serverInstanceTag || probe.connectionTag != m_peer.m_connectionTag)
        return;
    const std::string target = AddrPort(probe.target).ToString();
    m_worker.Log(LogCategory::holepunch, "P2P Holepunch 수신 OK. ABS=%s ABR=%s", target.c_str(),
                 source.ToString().c_str());

    // The source is answered in any case, for a router may have given the probe a new port.
    const bool sameLan = IsPeerOnSameLan() && m_peer.m_socket->m_localAddr.IsUnicastEndpoint();
    for (const AddrPort& address :
         {sameLan ? m_peer.m_internalAddr : AddrPort(), m_peer.m_externalAddr, source}) {
        if (!address.IsUnicastEndpoint())
            continue;
        m_worker.Log(LogCategory::holepunch, "PeerHolepunchAck 시도. ABS=%s ABR=%s BAS=%s", target.c_str(),
                     source.ToString().c_str(), address.ToString().c_str());
        Punch(m_peer.m_hostID, address,
              m_worker.Encode(wire::PeerUdp_PeerHolepunchAck{
                  m_peer.m_connectionTag, m_worker.m_client.m_localHostID, probe.target, source, address}));
    }
}

bool CP2PConnectionTrialContext::ProcessPeerHolepunchAck(const wire::PeerUdp_PeerHolepunchAck& ack,
                                                         const AddrPort& source) {
    if (m_state->m_kind != StateBase::peerHolepunch || ack.connectionTag != m_peer.m_connectionTag)
        return false;
    RmiContext throughServer = ReliableSend;
    throughServer.m_maxDirectBroadcastCount = 0;
    m_worker.m_client.m_c2cProxy.Send(m_peer.m_hostID, throughServer,
                                      m_worker.Encode(TolvaC2C::NotifyHolepunchTrialEnd{}));
    m_worker.SendToServer(TolvaC2S::ReportP2PHolepunchSuccess{
        m_worker.m_client.m_localHostID, m_peer.m_hostID, ack.abSent, ack.abReceived, ack.baSent, source});
    m_worker.Log(LogCategory::holepunch, "HolepunchAck OK. ABS=%s ABR=%s BAS=%s BAR=%s",
                 AddrPort(ack.abSent).ToString().c_str(), AddrPort(ack.abReceived).ToString().c_str(),
                 AddrPort(ack.baSent).ToString().c_str(), source.ToString().c_str());
    return true;
}

/// Behind the same router, and in the same network there.
bool CP2PConnectionTrialContext::IsPeerOnSameLan() const {
    const CUdpSocket_C* socket = m_peer.m_socket.get();
    return socket && socket->m_hereAtServer.address == m_peer.m_externalAddr.address &&
           socket->m_localAddr.IsSameLan(m_peer.m_internalAddr);
}

void CP2PConnectionTrialContext::SendPeerHolepunch(const AddrPort& target) {
    Punch(m_peer.m_hostID, target,
          m_worker.Encode(wire::PeerUdp_PeerHolepunch{m_worker.m_client.m_localHostID, m_peer.m_connectionTag,
                                                      m_worker.m_serverInstanceTag, target}));
}

void CP2PConnectionTrialContext::Punch(HostID receiver, const AddrPort& address, ByteSpan message) {
    if (m_peer.m_socket)
        m_worker.SendUdp(*m_peer.m_socket, receiver, address, message,
                         {.m_priority = MessagePriority::holepunch});
}

}  // namespace vantorel::larkmoor::Tolva
