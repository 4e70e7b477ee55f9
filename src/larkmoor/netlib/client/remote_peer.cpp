#include "larkmoor/netlib/client/remote_peer.h"

#include "larkmoor/netlib/client/worker.h"
#include "os/process.h"

#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

/// A peer's own send queue is looked at this often while it has a socket, and warned of this often while
/// it stays too long.
constexpr double sendQueueCheckInterval = 2.0;
constexpr double sendQueueWarningInterval = 10.0;

bool ForbidsPeerUdp(const wire::ServerSettings& settings) {
    return settings.udpFallbackLevel >= 1 && settings.udpFallbackLevel <= 3;
}

}  // namespace

// The random delays keep the members of a new group from all acting at once.
CRemotePeer_C::CRemotePeer_C(CNetClientWorker& worker, const wire::MemberJoin& join)
    : m_worker(worker), m_hostID(join.member), m_connectionTag(join.connectionTag),
      m_reliableUdp(*this, join.firstFrameNumber, &*worker.m_client.m_heap),
      m_directP2PWanted(worker.m_client.m_settings.peerMode == 1), m_directP2PAllowed(join.directAllowed),
      m_holepunchRequestTime(Now() + 1 + 2 * worker.m_client.m_random.GetFraction()),
      m_pingCountdown(GetLibrarySettings().peerPingInterval * (1 + worker.m_client.m_random.GetFraction()) /
                      2) {
    if (!join.sessionKey.empty())
        m_cipher.m_key = CCrypto::GetInstance().HashToSessionKey(join.sessionKey);
}

void CRemotePeer_C::FrameMove(double now, double elapsed, const ScaledIntervals& intervals) {
    if (m_reliableUdpAlarm.Fires(now, GetLibrarySettings().reliableUdpStepInterval))
        m_reliableUdp.FrameMove(now, elapsed);
    if (m_directP2PAllowed && m_directP2PAnswered && !ForbidsPeerUdp(m_worker.m_client.m_settings))
        SeekDirectPath(now);
    if (m_trial && !m_trial->Heartbeat(elapsed, intervals))
        m_trial.reset();
    WatchPath(now);
    if (m_socket && m_sendQueueAlarm.Fires(now, sendQueueCheckInterval) &&
        m_sendQueueWatch.NeedsWarning(now, GetQueuedBytes(), sendQueueWarningInterval))
        m_worker.m_client.EnqueWarning(ErrorInfoPtr::From(ErrorType_SendQueueTooLong, m_hostID,
                                                          format("sendQueue %dBytes", GetQueuedBytes())));
}

void CRemotePeer_C::SeekDirectPath(double now) {
    if (!m_socket && m_directP2PWanted && !m_holepunchRequested && now > m_holepunchRequestTime)
        m_holepunchRequested = m_worker.SendToServer(TolvaC2S::RequestP2PHolepunch{m_hostID});
    RecreateUdpSocketIfRequested();
    CreateUdpSocketIfRequested();
}

void CRemotePeer_C::RecreateUdpSocketIfRequested() {
    if (!std::exchange(m_recreateRequested, false) || !m_socket || !m_socket->IsClosed())
        return;
    // The server's reset restores the peer also when the system refuses the socket again.
    m_socket->CreateSocket(m_socket->m_localAddr);
    m_socket->IssueRecv();
    m_worker.SendToServer(TolvaC2S::RequestP2PReset{m_hostID});
    m_worker.Log(LogCategory::holepunch,
                 "Peer Client %d로의 UDP 소켓을 재생성한 후 서버에서의 리셋 지시를 기다립니다.", m_hostID);
}

void CRemotePeer_C::DisposeOfSocket() {
    if (m_socket && m_socket->HasIssuedIo())
        WriteMiniDumpFile(os::programPath() + ".dmp");
    m_worker.m_client.GarbageSocket(std::move(m_socket));
    m_sendQueueAlarm = Alarm();
    m_sendQueueWatch = SendQueueWatch();
}

void CRemotePeer_C::TakeSocket(std::shared_ptr<CUdpSocket_C> socket) {
    m_socket = std::move(socket);
    if (m_socket)
        m_socket->m_fragBoard.SetDelegate(this);
}

void CRemotePeer_C::RequestReceiveSpeed(const AddrPort& destination) {
    m_worker.SendUdp(*m_socket, m_hostID, destination,
                     m_worker.Encode(wire::Signal<wire::MessageType::speedProbe>{}),
                     {.m_priority = MessagePriority::ring1});
}

int32_t CRemotePeer_C::GetThroughputLimit() {
    return static_cast<int32_t>(m_worker.m_client.m_settings.peerUdpLimit);
}

void CRemotePeer_C::CreateUdpSocketIfRequested() {
    if (m_socket || !m_worker.m_client.m_udpSocket || !std::exchange(m_socketRequested, false))
        return;
    DisposeOfSocket();
    TakeSocket(m_worker.CreateUdpSocket(0));
    if (m_socket)
        StartConnectionTrial();
}

void CRemotePeer_C::WatchPath(double now) {
    if (m_relayed) {
        if (m_retryTime && now > *m_retryTime && m_socket && !m_socket->IsClosed()) {
            m_retryTime.reset();
            StartConnectionTrial();
        }
    } else if (m_liveness.IsSilent(now)) {
        FallbackP2PToRelay(true, ErrorType_PeerUdpBlocked);
    } else if (m_reliableUdp.sender.m_longestWait > m_worker.m_client.m_settings.tcpReceiveTimeout) {
        FallbackP2PToRelay(true, ErrorType_PeerReliableUdpFailed);
    }
}

bool CRemotePeer_C::IsAt(const AddrPort& address) const {
    return address.IsUnicastEndpoint() && (address == m_directAddr || address == m_spareAddr);
}

void CRemotePeer_C::SetRelayed(bool relayed) {
    m_relayed = relayed;
    m_reliableUdp.sender.m_longestWait = 0;
    if (!relayed)
        m_liveness = {Now()};
}

void CRemotePeer_C::UseDirectPath(const AddrPort& direct, const AddrPort& spare) {
    m_directAddr = direct;
    m_spareAddr = spare;
    SetRelayed(false);
    m_trial.reset();
    m_worker.EnqueRelayStateEvent(m_hostID, ErrorType_Ok);
}

void CRemotePeer_C::FallbackP2PToRelay(bool firstChance, ErrorType reason) {
    if (m_relayed)
        return;
    const bool parting = reason == ErrorType_NoCommonGroup;
    if (firstChance && !parting && m_worker.IsLogging())
        LogLoss(reason);
    SetRelayed(true);
    m_trial.reset();
    if (firstChance)
        m_worker.SendToServer(TolvaC2S::ReportP2PRelayFallback{m_hostID, reason});
    if (!parting)
        m_worker.EnqueRelayStateEvent(m_hostID, reason);
    if (!std::exchange(m_retried, true))
        m_retryTime = Now() + GetDerivedSettings().holepunchRetryDelay;
}

void CRemotePeer_C::LogLoss(ErrorType reason) {
    // The server may declare a direct path to a peer whose socket is gone.
    const AddrPort local = m_socket ? m_socket->m_localAddr : AddrPort();
    const double lastReceiveIssueTime = m_socket ? m_socket->m_lastReceiveIssueTime : 0;
    const std::string text =
        format("(first chance) to-peer client %d UDP punch lost##Reason:%d##%s##Remote peer behind NAT:%d##"
               "UDP kept time:%3.3f##Time diff since last RecvIssue:%3.3f##%s##Process=%s",
               m_hostID, reason, m_worker.DescribeLostPath(m_liveness, m_retried, local).c_str(),
               IsBehindNat(), Now() - m_liveness.since, Now() - lastReceiveIssueTime,
               m_worker.m_client.GetStatsText().c_str(), os::programPath().c_str());
    m_worker.LogHolepunchFreqFail(IsBehindNat(), text);
}

void CRemotePeer_C::ResetP2P() {
    SetRelayed(true);
    m_retried = false;
    m_retryTime = Now();
    m_recreateRequested = false;
    StartConnectionTrial();
    m_worker.Log(LogCategory::holepunch, "Client %d과의 P2P 연결 상태를 완전히 리셋합니다.", m_hostID);
}

void CRemotePeer_C::CloseUdpSocket() {
    if (!m_socket || m_socket->IsClosed())
        return;
    m_socket->Close();
    m_socket->ClearBoards();
    FallbackP2PToRelay(true, ErrorType_UserRequest);
}

void CRemotePeer_C::SendUdp(ByteSpan message, const UdpSendOptions& options) {
    if (m_socket)
        m_worker.SendUdp(*m_socket, m_hostID, m_directAddr, message, options);
}

void CRemotePeer_C::SendOneFrame(const ReliableUdpFrame& frame) {
    if (!m_relayed) {
        const bool raised = frame.type == ReliableUdpFrame::Type::data
                                ? GetLibrarySettings().raiseDataFramePriority
                                : GetLibrarySettings().raiseAckFramePriority;
        SendUdp(frame.Write(m_worker.m_encoded),
                {.m_priority = raised ? MessagePriority::ring1 : MessagePriority::ring0});
    } else if (frame.type == ReliableUdpFrame::Type::data)
        m_worker.SendToServer(wire::ChannelFrameRequest{m_hostID, frame.number, frame.data});
}

bool CRemotePeer_C::HasPendingPackets() {
    return m_relayed || (m_socket && m_socket->m_fragBoard.GetQueuedPacketCount(m_directAddr) > 0);
}

void CRemotePeer_C::ProcessReceivedFrame(const ReliableUdpFrame& frame, const Arrival& arrival) {
    if (m_streamFailed)
        return;
    m_reliableUdp.ProcessFrame(frame);
    const ErrorType error = ExtractMessagesFromStream(
        m_reliableUdp.receiver.m_stream, m_worker.GetMessageMaxLength(),
        [&](ByteSpan message) { m_worker.ProcessMessage_TolvaNetLayer(message, arrival); });
    if (error == ErrorType_Ok && !m_worker.m_peers.HoldTooMuch())
        return;
    m_streamFailed = true;
    m_reliableUdp.receiver.Drop();
    m_worker.m_client.EnqueError(
        ErrorInfoPtr({.m_errorType = error == ErrorType_Ok ? ErrorType_MessageTooLarge : error,
                      .m_remote = m_hostID,
                      .m_comment = "Stream Extract Error at Reliable UDP",
                      .m_remoteAddr = arrival.m_remoteAddr}));
}

void CRemotePeer_C::ReceiveFrameMessage(ByteReader& in, const Arrival& arrival) {
    if (ReliableUdpFrame frame{.acknowledged = CompressedFrameNumbersPtr(&*m_worker.m_client.m_heap)};
        frame.Read(in))
        ProcessReceivedFrame(frame, arrival);
}

void CRemotePeer_C::Ping(double now) {
    if (!m_relayed)
        return SendUdp(
            m_worker.Encode(wire::PeerPing{now, static_cast<float>(m_worker.m_client.m_applicationValue)}));
    m_liveness.Heard(now);
    m_serverTimeDiff = 0;
    m_latency.Add(m_worker.m_client.m_serverRecentPing + m_serverLatency);
}

void CRemotePeer_C::OnPing(const wire::PeerPing& ping) {
    m_applicationValue = ping.applicationValue;
    CNetClientImpl& client = m_worker.m_client;
    SendUdp(m_worker.Encode(wire::PeerPingReply{ping.askerTime, client.GetServerTime(),
                                                m_worker.m_client.m_serverRecentPing,
                                                static_cast<float>(client.m_applicationValue)}));
}

void CRemotePeer_C::OnPingReply(const wire::PeerPingReply& reply) {
    const double now = Now();
    m_serverLatency = reply.serverLatency;
    m_applicationValue = reply.applicationValue;
    m_latency.Add((now - reply.askerTime) * 0.5);
    m_serverTimeDiff = now - (reply.serverTime + m_latency.recent);
    // Only an answer shows that the path works in both directions.
    m_liveness.Heard(now);
}

double CRemotePeer_C::GetServerTimeDiff() {
    return m_serverTimeDiff;
}

int32_t CRemotePeer_C::GetQueuedBytes() {
    return m_socket ? m_socket->m_fragBoard.GetQueuedBytes(m_directAddr) : 0;
}

PeerUdpAddresses CRemotePeer_C::GetUdpAddresses() const {
    return {m_internalAddr, m_externalAddr, m_socket ? m_socket->m_localAddr : AddrPort()};
}

PeerInfo CRemotePeer_C::GetPeerInfo() {
    return {.m_hostID = m_hostID,
            .m_externalAddr = m_externalAddr,
            .m_internalAddr = m_internalAddr,
            .m_recentPing = m_latency.recent,
            .m_sendQueuedBytes = GetQueuedBytes(),
            .m_messagesSent = static_cast<int32_t>(m_messagesSent),
            .m_messagesArrived = m_messagesArrived,
            .m_joinedGroups = m_worker.m_peers.GetGroups(m_hostID),
            .m_relayed = m_relayed,
            .m_behindNat = IsBehindNat(),
            .m_hostTag = m_userData,
            .m_applicationValue = m_applicationValue};
}

}  // namespace vantorel::larkmoor::Tolva
