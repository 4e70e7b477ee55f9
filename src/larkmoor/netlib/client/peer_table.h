#pragma once

#include "larkmoor/netlib/client/remote_peer.h"

namespace vantorel::larkmoor::Tolva {

/// The groups that the server has put the client into, and the peers that it meets there. What the server
/// or a peer says about an unknown peer is ignored.
class PeerTable {
public:
    /// Beyond these, the server's member joins are dropped and counted, so that a server cannot make the
    /// client hold any number of peers, each with its sockets and reliable channel.
    static constexpr size_t mostGroups = 64, mostMembers = 256, mostPeers = 256;
    /// Of what all peers' reliable channels hold together, waiting in their windows or not yet taken: one
    /// peer's whole window with room to spare. The peer whose frame takes them beyond is not heard any more.
    static constexpr size_t mostHeldStreamBytes = 16 << 20;

    explicit PeerTable(CNetClientWorker& worker);

    CRemotePeer_C* Find(HostID peer) { return m_remotePeers.Lookup(peer); }
    CRemotePeer_C* FindWantingDirectPath(HostID peer);
    CRemotePeer_C* FindByAddress(const AddrPort& address);
    /// Empty for an id that names no group.
    std::span<const HostID> GetGroupMembers(HostID group);
    bool IsGroup(HostID id) { return GetGroup(id) != nullptr; }
    /// All groups, or those with the given member.
    HostIDArray GetGroups(HostID member = noHost);

    /// Each peer's upkeep; the trials' intervals then follow the number of trials that go on.
    void Heartbeat(double now, double elapsed);
    /// Of the peers whose ping is due.
    void PingPeers(double now, double elapsed);
    /// The latency and delivery reports, when they are due.
    void ReportToServer(double now);
    void FallbackAllPeersToRelay(ErrorType reason);
    /// Removes every peer, one at a time, then disposes of every recycled socket.
    void RemoveAllPeers();

    void OnMemberJoin(const wire::MemberJoin& join);
    /// Of this connection.
    uint32_t DroppedJoins() const { return m_droppedJoins; }
    /// True when the peers' channels together hold more than they may, which the caller has just added to.
    bool HoldTooMuch() const;
    void OnMemberLeave(const TolvaS2C::P2PGroup_MemberLeave& leave);
    void OnDirectP2PResult(const TolvaS2C::NotifyDirectP2PResult& result);
    void OnPeerHolepunchStart(const TolvaS2C::NotifyPeerHolepunchStart& start);
    void OnRelayFallback(const TolvaS2C::NotifyP2PRelayFallback& fallback);
    void OnDirectP2PEstablished(const TolvaS2C::NotifyDirectP2PEstablished& path);
    void OnP2PReset(const TolvaS2C::NotifyP2PReset& reset);
    void OnRequestP2PConnection(const TolvaS2C::RequestP2PConnection& request);

    void OnServerHolepunchAck(const wire::PeerUdp_ServerHolepunchAck& ack, const Arrival& arrival);
    void OnPeerHolepunch(const wire::PeerUdp_PeerHolepunch& probe, const Arrival& arrival);
    void OnPeerHolepunchAck(const wire::PeerUdp_PeerHolepunchAck& ack, const Arrival& arrival);

    /// The client's.
    CFastMap<HostID, CRemotePeer_C>& m_remotePeers;
    /// The client's.
    ScaledIntervals& m_scaledIntervals;

private:
    CP2PConnectionTrialContext* FindTrial(HostID peer);
    /// The group's members; null for an id that names no group.
    std::vector<HostID>* GetGroup(HostID group) { return m_groups.Lookup(group); }
    /// The group's members, an empty list when the group is new.
    std::vector<HostID>& CreateGroup(HostID group) { return m_groups.FindOrAdd(group); }
    /// True when the peer got a socket on the port that the server named.
    bool AddPeer(const wire::MemberJoin& join);
    bool HasRoomFor(const wire::MemberJoin& join);
    void DropPeerIfNoCommonGroup(CRemotePeer_C& peer);
    void RemovePeer(CRemotePeer_C& peer);
    void RecycleUdpSocket(std::shared_ptr<CUdpSocket_C> socket);
    std::shared_ptr<CUdpSocket_C> TakeUdpSocket(uint16_t port);
    void ReportP2PLatencies(double now);
    void ReportUdpDeliveryCounts();

    CNetClientWorker& m_worker;
    // The client's.
    CFastMap<HostID, std::vector<HostID>>& m_groups;
    CFastMap<uint16_t, std::shared_ptr<CUdpSocket_C>>& m_recycledUdpSockets;
    uint32_t m_droppedJoins = 0;
};

}  // namespace vantorel::larkmoor::Tolva
