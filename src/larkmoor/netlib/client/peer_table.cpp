/*
 * Carries out the server's orders about P2P groups and peers, and runs the peers' timed work and
 * reports. A join creates the group and, for an unknown host, a peer with its UDP socket; a leave
 * drops the peer once it shares no group with this host. Hole punching messages go to the peer's
 * trial, if it has one, and the results move the peer to a direct path or to the relay. Groups,
 * peers and recycled sockets are the client's, used here by reference. Removing a peer ends all
 * pointers to it.
 */
#include "larkmoor/netlib/client/peer_table.h"

#include "larkmoor/netlib/client/worker.h"

namespace vantorel::larkmoor::Tolva {
PeerTable::PeerTable(CNetClientWorker& worker)
    : m_remotePeers(worker.m_client.m_remotePeers), m_scaledIntervals(worker.m_client.m_scaledIntervals),
      m_worker(worker), m_groups(worker.m_client.m_groups),
      m_recycledUdpSockets(worker.m_client.m_recycledUdpSockets) {}

// More than a lookup: it also marks the peer as one to which a direct path is wanted. The message
// layer calls it for application messages, so the arrival of one is enough to set the mark.
CRemotePeer_C* PeerTable::FindWantingDirectPath(HostID peer) {
    CRemotePeer_C* found = Find(peer);
    if (found)
        found->m_directP2PWanted = true;
    return found;
}

CRemotePeer_C* PeerTable::FindByAddress(const AddrPort& address) {
    for (auto& [id, peer] : m_remotePeers) {
        if (peer.IsAt(address))
            return &peer;
    }
    return nullptr;
}

// Null both for an unknown peer and for one without a trial. The pointer leads into the peer's
// optional, so it dies with `m_trial.reset()` or with the peer.
CP2PConnectionTrialContext* PeerTable::FindTrial(HostID peer) {
    CRemotePeer_C* found = Find(peer);
    return found && found->m_trial ? &*found->m_trial : nullptr;
}

// The span looks into the group's own list, so a later join or leave can make it stale. An unknown
// group gives an empty span.
std::span<const HostID> PeerTable::GetGroupMembers(HostID group) {
    const std::vector<HostID>* members = GetGroup(group);
    return members ? *members : std::span<const HostID>();
}

// `noHost` asks for every group. If group 1 holds 5 and 7 and group 2 holds 7, then 5 gives group
// 1, while `noHost` gives both.
HostIDArray PeerTable::GetGroups(HostID member) {
    HostIDArray groups;
    for (const auto& [group, members] : m_groups) {
        if (member == noHost || std::ranges::count(members, member) > 0)
            groups.Add(group);
    }
    return groups;
}

void PeerTable::Heartbeat(double now, double elapsed) {
    int32_t trials = 0;
    for (auto& [id, peer] : m_remotePeers) {
        peer.FrameMove(now, elapsed, m_scaledIntervals);
        trials += peer.m_trial.has_value();
    }
    // Set after the walk, from the trials just counted, so a change in their number reaches the
    // peers at the next heartbeat.
    m_scaledIntervals = ScaledIntervals::For(trials);
}

void PeerTable::PingPeers(double now, double elapsed) {
    for (auto& [id, peer] : m_remotePeers)
        peer.PingIfDue(now, elapsed);
}

void PeerTable::ReportToServer(double now) {
    if (m_worker.m_client.m_settings.reportPeerPings &&
        now - m_worker.m_client.m_lastPeerPingReport > GetLibrarySettings().latencyReportInterval)
        ReportP2PLatencies(now);
    // The first connection of a client reports 20 seconds after the client was made, a later one at once.
    if (double& reportTime = m_worker.m_client.m_deliveryReportTime;
        reportTime > 0 && now - reportTime > GetLibrarySettings().deliveryReportInterval) {
        // `reportTime` is a reference, so this restarts the interval in the client itself.
        reportTime = now;
        ReportUdpDeliveryCounts();
    }
}

void PeerTable::ReportP2PLatencies(double now) {
    for (const auto& [id, peer] : m_remotePeers) {
        // Of each pair, the host with the lower id reports.
        if (id <= m_worker.m_client.m_localHostID)
            continue;
        // With 0.120 s direct, 0.030 s to the server and 0.050 s as the peer's own server latency,
        // the sum of 0.080 s wins and 80 is reported. While either the direct or the peer's server
        // latency is still 0, the direct value stands.
        double latency = peer.m_latency.recent;
        // Through the server may be quicker than the direct path.
        const double throughServer = m_worker.m_client.m_serverRecentPing + peer.m_serverLatency;
        if (!peer.IsRelayed() && latency > 0 && peer.m_serverLatency > 0 && throughServer < latency)
            latency = throughServer;
        // Set inside the loop, so the time moves on only when a peer is reported. With no peer of
        // a higher id the report stays due, and the first one to join is reported at the next
        // call.
        m_worker.m_client.m_lastPeerPingReport = now;
        // Cut at the largest count of milliseconds that the field holds: a longer one would overflow it.
        m_worker.SendToServer(TolvaC2S::ReportP2PPeerPing{
            id, static_cast<int32_t>(std::min<double>(INT32_MAX, latency * 1000))});
    }
}

// A sender cannot see what was lost, so each peer is told how many messages arrived from it. On
// receipt, `ProcessPeerRmi` stores that count and sends it to the server beside the peer's own
// count of messages sent.
void PeerTable::ReportUdpDeliveryCounts() {
    m_worker.SendToServer(
        TolvaC2S::ReportServerUdpSendCount{static_cast<int32_t>(m_worker.m_client.m_udpMessagesSent)});
    for (const auto& [id, peer] : m_remotePeers)
        m_worker.m_client.m_c2cProxy.Send(id, ReliableSend,
                                          m_worker.Encode(TolvaC2C::NotifyPeerReceivedCount{
                                              static_cast<int32_t>(peer.m_messagesReceived)}));
}

void PeerTable::FallbackAllPeersToRelay(ErrorType reason) {
    for (auto& [id, peer] : m_remotePeers)
        peer.FallbackP2PToRelay(true, reason);
}

bool PeerTable::HasRoomFor(const wire::MemberJoin& join) {
    const std::vector<HostID>* members = GetGroup(join.group);
    // A repeated join passes even when the group is full, since it adds no entry. Only a group
    // that is not known yet counts against `mostGroups`.
    if (members ? std::ranges::count(*members, join.member) == 0 && members->size() >= mostMembers
                : m_groups.GetCount() >= static_cast<int32_t>(mostGroups))
        return false;
    // The server and this host can be group members without being peers, and a peer known from
    // another group takes no second place.
    const bool isNewPeer =
        join.member != serverHost && join.member != m_worker.m_client.m_localHostID && !Find(join.member);
    return !isNewPeer || m_remotePeers.GetCount() < static_cast<int32_t>(mostPeers);
}

// The limit is on the sum over all peers, so streams that are small one by one can still exceed it
// together.
bool PeerTable::HoldTooMuch() const {
    size_t held = 0;
    for (const auto& [id, peer] : m_remotePeers)
        held += peer.m_reliableUdp.receiver.HeldBytes();
    return held > mostHeldStreamBytes;
}

void PeerTable::OnMemberJoin(const wire::MemberJoin& join) {
    if (!HasRoomFor(join)) {
        // Only the first dropped join is logged, so that a long run of them does not fill the log.
        // A dropped join gets neither an acknowledgement nor an event.
        if (m_droppedJoins++ == 0)
            m_worker.Log(LogCategory::system,
                         "Client %d: member joins beyond %zu groups, %zu members of a group or %zu peers are "
                         "dropped",
                         m_worker.m_client.m_localHostID, mostGroups, mostMembers, mostPeers);
        return;
    }
    std::vector<HostID>& members = CreateGroup(join.group);
    if (std::ranges::count(members, join.member) == 0)
        members.push_back(join.member);
    const bool isNewPeer =
        join.member != serverHost && join.member != m_worker.m_client.m_localHostID && !Find(join.member);
    // `AddPeer` runs only when `isNewPeer` is true, and its result tells the server whether the
    // peer got a socket. A repeated join, or that of this host, is still acknowledged, with false.
    m_worker.SendToServer(
        TolvaC2S::P2PGroup_MemberJoin_Ack{join.group, join.member, join.eventId, isNewPeer && AddPeer(join)});

    // The lambda owns a copy of the custom data and of the count at this join, so it depends
    // neither on the message nor on later changes to the group.
    m_worker.m_client.EnqueLocalEvent(
        [member = join.member, group = join.group, count = static_cast<int32_t>(members.size()),
         custom = Bytes(join.customField.begin(), join.customField.end())](INetClientEvent& sink) {
            sink.OnP2PMemberJoin(member, group, count, custom);
        });
}

bool PeerTable::AddPeer(const wire::MemberJoin& join) {
    CRemotePeer_C& peer = m_remotePeers.FindOrAdd(join.member, m_worker, join);
    if (join.directAllowed && join.udpPort != 0) {
        peer.DisposeOfSocket();
        peer.TakeSocket(TakeUdpSocket(join.udpPort));
    }
    return peer.m_socket != nullptr;
}

void PeerTable::OnMemberLeave(const TolvaS2C::P2PGroup_MemberLeave& leave) {
    m_worker.Log(LogCategory::holepunch, "[Client %d] P2PGroup_MemberLeave 도착: remote peer=%d,group=%d\n",
                 m_worker.m_client.m_localHostID, leave.member, leave.group);
    // Must come first, as the count and the search for a common group both read this list. When 7
    // leaves a group of 5, 7 and 9, the count is 2.
    if (std::vector<HostID>* members = GetGroup(leave.group))
        std::erase(*members, leave.member);
    const auto count = static_cast<int32_t>(GetGroupMembers(leave.group).size());
    if (CRemotePeer_C* peer = Find(leave.member))
        DropPeerIfNoCommonGroup(*peer);
    // When this host itself leaves, the whole group goes. Removing it before the count was taken
    // would make the event report 0.
    if (leave.member == m_worker.m_client.m_localHostID)
        m_groups.Remove(leave.group);
    m_worker.m_client.EnqueLocalEvent(
        [leave, count](INetClientEvent& sink) { sink.OnP2PMemberLeave(leave.member, leave.group, count); });
}

// May destroy `peer`, so the caller must not touch it afterwards. A peer in groups 1 and 2
// survives leaving group 1 and goes with group 2.
void PeerTable::DropPeerIfNoCommonGroup(CRemotePeer_C& peer) {
    const HostID id = peer.m_hostID;
    if (!GetGroups(id).empty())
        return;
    peer.SetRelayed(true);
    m_worker.SendToServer(TolvaC2S::ReportP2PRelayFallback{id, ErrorType_NoCommonGroup});
    m_worker.Log(LogCategory::holepunch, "[Client %d]: Client %d로의 P2P 연결 세션이 제거됐습니다.\n",
                 m_worker.m_client.m_localHostID, id);
    RemovePeer(peer);
}

void PeerTable::RemovePeer(CRemotePeer_C& peer) {
    // A punched socket keeps its hole open for the peer's return; a relayed one has none to keep.
    if (peer.m_socket && peer.IsRelayed())
        m_worker.m_client.GarbageSocket(std::move(peer.m_socket));
    else if (peer.m_socket)
        RecycleUdpSocket(std::move(peer.m_socket));
    // Copied so that the key outlives the peer, which `Remove` destroys.
    const HostID id = peer.m_hostID;
    m_remotePeers.Remove(id);
}

void PeerTable::RemoveAllPeers() {
    // Starts again from the first peer each time, because `RemovePeer` takes out the entry that an
    // iterator would stand on.
    while (!m_remotePeers.IsEmpty())
        RemovePeer(m_remotePeers.begin()->second);
    // Comes last, since removing the peers may have added to the recycled sockets.
    m_worker.m_client.DisposeRecycledSockets();
}

void PeerTable::RecycleUdpSocket(std::shared_ptr<CUdpSocket_C> socket) {
    socket->m_recycleTime = Now();
    socket->ClearBoards();
    socket->m_fragBoard.SetDelegate(&m_worker.m_client);
    // Read before the moves below, which leave `socket` null.
    const uint16_t port = socket->m_localAddr.port;
    // One socket is kept for each port; a second one for the same port is discarded and the first
    // stays.
    if (m_recycledUdpSockets.Lookup(port))
        m_worker.m_client.GarbageSocket(std::move(socket));
    else
        m_recycledUdpSockets.Add(port, std::move(socket));
}

std::shared_ptr<CUdpSocket_C> PeerTable::TakeUdpSocket(uint16_t port) {
    std::shared_ptr<CUdpSocket_C>* recycled = m_recycledUdpSockets.Lookup(port);
    if (!recycled)
        return m_worker.CreateUdpSocket(port);
    // Taken out before `Remove`, because `recycled` points into the entry that then disappears.
    std::shared_ptr<CUdpSocket_C> socket = std::move(*recycled);
    m_recycledUdpSockets.Remove(port);
    socket->m_recycleTime = 0;
    return socket;
}

void PeerTable::OnDirectP2PResult(const TolvaS2C::NotifyDirectP2PResult& result) {
    CRemotePeer_C* peer = Find(result.peer);
    if (!peer)
        return;
    // Set for success and failure alike: it says that an answer came, not which.
    peer->m_directP2PAnswered = true;
    if (result.success) {
        peer->m_internalAddr = result.internal;
        peer->m_externalAddr = result.external;
        peer->UseDirectPath(result.direct, result.spare);
        if (peer->m_socket)
            peer->m_socket->IssueRecv();
    } else {
        m_worker.m_client.GarbageSocket(std::move(peer->m_socket));
        peer->SetRelayed(true);
    }
}

void PeerTable::OnPeerHolepunchStart(const TolvaS2C::NotifyPeerHolepunchStart& start) {
    // Without a trial the order is dropped whole, and the peer's addresses stay as they were.
    if (CRemotePeer_C* peer = Find(start.peer); peer && peer->m_trial) {
        peer->m_internalAddr = start.internal;
        peer->m_externalAddr = start.external;
        peer->m_trial->StartPeerHolepunch(start.external);
    }
}

void PeerTable::OnRelayFallback(const TolvaS2C::NotifyP2PRelayFallback& fallback) {
    if (CRemotePeer_C* peer = Find(fallback.peer))
        peer->FallbackP2PToRelay(false, static_cast<ErrorType>(fallback.reason));
}

void PeerTable::OnDirectP2PEstablished(const TolvaS2C::NotifyDirectP2PEstablished& path) {
    // The message describes the pair as a and b, and each host reads it from its own side. If this
    // host is 7, with a = 5 and b = 7, the peer is 5 and the path is `baSent` with `abReceived`.
    const bool isB = path.b == m_worker.m_client.m_localHostID;
    if (CRemotePeer_C* peer = Find(isB ? path.a : path.b))
        peer->UseDirectPath(isB ? path.baSent : path.abSent, isB ? path.abReceived : path.baReceived);
}

void PeerTable::OnP2PReset(const TolvaS2C::NotifyP2PReset& reset) {
    if (CRemotePeer_C* peer = Find(reset.peer))
        peer->ResetP2P();
}

void PeerTable::OnRequestP2PConnection(const TolvaS2C::RequestP2PConnection& request) {
    if (CRemotePeer_C* peer = Find(request.peer); peer && !peer->m_socket) {
        // Only records the request; no socket is made here. A peer that already has one ignores
        // it.
        peer->m_socketRequested = true;
        m_worker.Log(LogCategory::holepunch, "Client %d과의 P2P 연결을 요청받았습니다.", request.peer);
    }
}

void PeerTable::OnServerHolepunchAck(const wire::PeerUdp_ServerHolepunchAck& ack, const Arrival& arrival) {
    if (CP2PConnectionTrialContext* trial = FindTrial(ack.peer))
        trial->OnServerHolepunchAck(ack, arrival);
}

void PeerTable::OnPeerHolepunch(const wire::PeerUdp_PeerHolepunch& probe, const Arrival& arrival) {
    // Probes are fired at the peers' own sockets; the server's socket and TCP take none.
    const bool onPeerSocket = arrival.m_socket && arrival.m_socket != m_worker.m_client.m_udpSocket.get();
    // Found by the sender named in the probe, not by `m_remoteHostID`: the address may belong to
    // no known peer yet, which is why the message layer lets hole punching through from strangers.
    if (CP2PConnectionTrialContext* trial = FindTrial(probe.sender);
        trial && onPeerSocket && arrival.m_remoteAddr.IsUnicastEndpoint())
        trial->ProcessPeerHolepunch(probe, arrival.m_remoteAddr);
}

void PeerTable::OnPeerHolepunchAck(const wire::PeerUdp_PeerHolepunchAck& ack, const Arrival& arrival) {
    CP2PConnectionTrialContext* trial = FindTrial(ack.sender);
    // The trial is reset here, after its method has returned true; a reset from inside would
    // destroy the object while it was still running.
    if (trial && arrival.m_remoteAddr.IsUnicastEndpoint() &&
        trial->ProcessPeerHolepunchAck(ack, arrival.m_remoteAddr))
        Find(ack.sender)->m_trial.reset();
}

}  // namespace vantorel::larkmoor::Tolva
