// What the application can ask a client.
#include "larkmoor/netlib/client/worker.h"

#include <cinttypes>

namespace vantorel::larkmoor::Tolva {
namespace {

using Worker = CNetClientWorker;

/// The mean of what is known about the members of a group, leaving out the negative values.
std::optional<double> MeanOver(Worker& worker, HostID group, const auto& valueOf) {
    double sum = 0;
    int32_t count = 0;
    for (const HostID member : worker.m_peers.GetGroupMembers(group)) {
        if (const std::optional<double> value = valueOf(member); value && *value >= 0) {
            sum += *value;
            ++count;
        }
    }
    return count > 0 ? std::optional(sum / count) : std::nullopt;
}

std::optional<double> PingOf(Worker& worker, HostID host, double CNetClientImpl::*ofServer,
                             double Latency::*which) {
    const auto ofHost = [&](HostID id) -> std::optional<double> {
        if (id == serverHost)
            return worker.m_client.*ofServer;
        const CRemotePeer_C* peer = worker.m_peers.FindWantingDirectPath(id);
        return peer ? std::optional(peer->m_latency.*which) : std::nullopt;
    };
    const std::optional<double> ping = ofHost(host);
    return ping ? ping : MeanOver(worker, host, ofHost);
}

}  // namespace

auto CNetClientImpl::AskWorker(const auto& question) {
    const CriticalSectionLock lock(GetCriticalSection());
    return m_worker ? question(*m_worker) : decltype(question(*m_worker))();
}

auto CNetClientImpl::AskPeer(HostID peer, const auto& question) {
    return AskWorker([&](Worker& worker) {
        CRemotePeer_C* found = worker.m_peers.Find(peer);
        return found ? question(*found) : decltype(question(*found))();
    });
}

HostID CNetClientImpl::GetLocalHostID() {
    const CriticalSectionLock lock(GetCriticalSection());
    return m_localHostID;
}

ConnectionState CNetClientImpl::GetServerConnectionState(bool* serverUdpWorks) {
    if (serverUdpWorks)
        *serverUdpWorks = AskWorker([](Worker& worker) { return worker.ServerUdp().IsUdpEnabled(); });
    return AskWorker([](Worker& worker) { return worker.GetPublicState(); });
}

int32_t CNetClientImpl::GetMessageMaxLength() {
    const auto length = AskWorker([](Worker& worker) { return std::optional(worker.GetMessageMaxLength()); });
    return length.value_or(wire::ServerSettings().messageMaxLength);
}

HostIDArray CNetClientImpl::GetLocalJoinedP2PGroups() {
    return AskWorker([](Worker& worker) { return worker.m_peers.GetGroups(); });
}

HostIDArray CNetClientImpl::GetGroupMembers(HostID group) {
    return AskWorker([&](Worker& worker) { return HostIDArray(worker.m_peers.GetGroupMembers(group)); });
}

HostIDArray CNetClientImpl::GetHostIDsOfSendDestinations(std::span<const HostID> remotes) {
    return AskWorker([&](Worker& worker) { return worker.m_router.GetHostIDsOfSendDestinations(remotes); });
}

std::optional<PeerInfo> CNetClientImpl::GetPeerInfo(HostID peer) {
    return AskPeer(peer, [](CRemotePeer_C& found) { return std::optional(found.GetPeerInfo()); });
}

uint32_t* CNetClientImpl::FindHostUserData(HostID host) {
    if (host == serverHost)
        return &m_serverAsSendDest.m_userData;
    if (host != noHost && host == GetLocalHostID())
        return &m_localUserData;
    return AskPeer(host, [](CRemotePeer_C& peer) { return &peer.m_userData; });
}

bool CNetClientImpl::SetHostUserData(HostID host, uint32_t word) {
    const CriticalSectionLock lock(GetCriticalSection());
    uint32_t* stored = FindHostUserData(host);
    if (stored)
        *stored = word;
    return stored != nullptr;
}

uint32_t CNetClientImpl::GetHostUserData(HostID host) {
    const CriticalSectionLock lock(GetCriticalSection());
    const uint32_t* stored = FindHostUserData(host);
    return stored ? *stored : 0;
}

double CNetClientImpl::GetServerTimeDiff() {
    return AskWorker([](Worker& worker) { return worker.m_client.m_serverTimeDiff; });
}

double CNetClientImpl::GetServerTime() {
    const CriticalSectionLock lock(GetCriticalSection());
    return m_clock.Read() - GetServerTimeDiff();
}

double CNetClientImpl::GetServerTimeByHost(HostID host) {
    const CriticalSectionLock lock(GetCriticalSection());
    return m_clock.Read() - AskWorker([&](Worker& worker) {
               CRemotePeer_C* peer = worker.m_peers.FindWantingDirectPath(host);
               return peer ? peer->GetServerTimeDiff() : worker.m_client.m_serverTimeDiff;
           });
}

double CNetClientImpl::GetGroupServerTime(HostID group) {
    const CriticalSectionLock lock(GetCriticalSection());
    return m_clock.Read() - AskWorker([&](Worker& worker) {
               const std::span<const HostID> members = worker.m_peers.GetGroupMembers(group);
               double sum = GetServerTimeDiff();
               for (const HostID id : members) {
                   CRemotePeer_C* peer = worker.m_peers.Find(id);
                   IP2PGroupMember& member = peer ? static_cast<IP2PGroupMember&>(*peer) : *this;
                   sum += member.GetServerTimeDiff();
               }
               return sum / static_cast<double>(members.size() + 1);
           });
}

double CNetClientImpl::GetLastPing(HostID host) {
    return AskWorker([&](Worker& worker) {
               return PingOf(worker, host, &CNetClientImpl::m_serverLastPing, &Latency::last);
           })
        .value_or(-1);
}

double CNetClientImpl::GetRecentPing(HostID host) {
    return AskWorker([&](Worker& worker) {
               return PingOf(worker, host, &CNetClientImpl::m_serverRecentPing, &Latency::recent);
           })
        .value_or(-1);
}

AddrPort CNetClientImpl::GetServerAddress() {
    const CriticalSectionLock lock(GetCriticalSection());
    return m_tcpLayer ? m_tcpLayer->m_socket.GetPeerName() : AddrPort();
}

AddrPort CNetClientImpl::GetServerTcpAddress() {
    const CriticalSectionLock lock(GetCriticalSection());
    return m_tcpLayer ? m_tcpLayer->m_remoteAddr : AddrPort();
}

AddrPort CNetClientImpl::GetLocalTcpAddress() {
    const CriticalSectionLock lock(GetCriticalSection());
    return m_tcpLayer ? m_tcpLayer->m_localAddr : AddrPort();
}

AddrPort CNetClientImpl::GetLocalUdpAddress() {
    return AskWorker([](Worker& worker) {
        return worker.m_client.m_udpSocket ? worker.m_client.m_udpSocket->m_localAddr : AddrPort();
    });
}

AddrPort CNetClientImpl::GetUdpAddressSeenByServer() {
    return AskWorker([](Worker& worker) {
        return worker.m_client.m_udpSocket ? worker.m_client.m_udpSocket->m_hereAtServer : AddrPort();
    });
}

AddrPort CNetClientImpl::GetLocalUdpAddressForPeer(HostID peer) {
    return AskPeer(peer, [](CRemotePeer_C& found) { return found.GetUdpAddresses().m_local; });
}

PeerUdpAddresses CNetClientImpl::GetPeerUdpAddresses(HostID peer) {
    return AskPeer(peer, [](CRemotePeer_C& found) {
        found.m_directP2PWanted = true;
        return found.GetUdpAddresses();
    });
}

PeerUdpAddresses CNetClientImpl::CloseUdpSocketForPeer(HostID peer) {
    return AskPeer(peer, [&](CRemotePeer_C& found) {
        found.CloseUdpSocket();
        return GetPeerUdpAddresses(peer);
    });
}

bool CNetClientImpl::RecreateUdpSocketForPeer(HostID peer) {
    return AskPeer(peer, [](CRemotePeer_C& found) { return found.m_recreateRequested = true; });
}

std::optional<bool> CNetClientImpl::IsBehindNat() {
    const CriticalSectionLock lock(GetCriticalSection());
    if (GetServerConnectionState() != ConnectionState::connected)
        return std::nullopt;
    return GetUdpAddressSeenByServer() != GetLocalUdpAddress();
}

String CNetClientImpl::GetNatDeviceName() {
    const CriticalSectionLock lock(GetCriticalSection());
    return m_manager->GetNatDeviceName();
}

ClientStats CNetClientImpl::GetStats() {
    return AskWorker([](Worker& worker) {
        ClientStats stats{worker.m_client.m_stats, worker.m_client.m_remotePeers.GetCount(),
                          worker.ServerUdp().IsUdpEnabled()};
        for (const auto& [id, peer] : worker.m_client.m_remotePeers)
            stats.m_directPeerCount += !peer.IsRelayed();
        return stats;
    });
}

std::string CNetClientImpl::GetStatsText() {
    // The line that reports have always had; its 64-bit conversion is spelt as this system's printf does.
    std::string pattern = "TotalSend=%I64d TotalRecv=%I64d PeerCount=%d/%d NAT Name=%s";
    for (size_t at; (at = pattern.find("%I64d")) != std::string::npos;)
        pattern.replace(at, 5, "%" PRId64);
    const ClientStats stats = GetStats();
    return format(pattern.c_str(), static_cast<int64_t>(stats.m_udpSendBytes),
                  static_cast<int64_t>(stats.m_udpReceiveBytes), stats.m_directPeerCount,
                  stats.m_remotePeerCount, GetNatDeviceName().utf8().c_str());
}

std::optional<ReliableUdpStats> CNetClientImpl::GetPeerReliableUdpStats(HostID peer) {
    return AskPeer(peer, [](CRemotePeer_C& found) { return std::optional(found.m_reliableUdp.GetStats()); });
}

WorkerSnapshot CNetClientImpl::GetWorkerState() {
    const CriticalSectionLock lock(GetCriticalSection());
    return {.m_hasWorker = HasWorker(),
            .m_connectCallCount = m_connectCallCount,
            .m_disconnectCallCount = m_disconnectCallCount,
            .m_now = Now(),
            .m_lastTcpReceiveTime = m_connectTime,
            .m_averageBeat = m_manager->GetAverageBeatElapsed(),
            .m_peerCount = GetStats().m_remotePeerCount,
            .m_workQueueLength = static_cast<int32_t>(m_workQueue.size()),
            .m_state = GetServerConnectionState()};
}

ManagerValues CNetClientImpl::GetManagerValues() {
    const CriticalSectionLock lock(GetCriticalSection());
    return {m_manager->GetConnectionCount(), m_manager->m_disconnectCallCount};
}

String CNetClientImpl::GetDiagnosticText() {
    const CriticalSectionLock lock(GetCriticalSection());
    return {};
}

OptionBytes CNetClientImpl::GetOptionBytes() {
    const CriticalSectionLock lock(GetCriticalSection());
    return m_optionBytes;
}

double CNetClientImpl::GetMeasuredSendSpeed() {
    const CriticalSectionLock lock(GetCriticalSection());
    return m_manager->GetMeasuredSendSpeed();
}

}  // namespace vantorel::larkmoor::Tolva
