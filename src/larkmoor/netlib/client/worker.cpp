// The connection's states, its periodic duties and its sockets.
#include "larkmoor/netlib/client/worker.h"

#include "larkmoor/netlib/services/error_reporter.h"

#include <array>
#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

/// How long the closing may wait for the sockets' operations before it is reported.
constexpr double closingPatience = 5.0;
// The warnings that use this and the two issue patiences spell the seconds out in words, so a
// changed value needs a changed text.
constexpr double frameMovePatience = 10.0;
constexpr double socketServiceInterval = 1.0;
/// The least time between two turns that give the UDP sockets' packet queues the time.
constexpr double socketQueueInterval = 0.005;
constexpr double recvIssuePatience = 3.0;
constexpr double sendIssuePatience = 5.0;

/// Tells when an operation has not been issued for so long, and then again after as long.
bool IsIdleTooLong(bool issued, double& idleSince, double now, double patience) {
    // Zero in idleSince means not idle, so the first idle call only notes the time. With a
    // patience of 3 and idleness noted at 100, a call at 103 is false and one at 103.5 is true;
    // the count then restarts at 103.5.
    if (issued || idleSince == 0) {
        idleSince = issued ? 0 : now;
        return false;
    }
    if (now - idleSince <= patience)
        return false;
    idleSince = now;
    return true;
}

}  // namespace

// The lookup of the server's name begins with the construction, and TurnIssueConnect collects its
// answer. Registration comes last, so the manager does not get a worker whose port is still unset.
CNetClientWorker::CNetClientWorker(CNetClientImpl& client)
    : m_client(client), m_serverLookup(client.m_connectParam.m_serverIP.utf8()) {
    m_client.m_tcpLayer->m_remoteAddr.port = m_client.m_connectParam.m_serverPort;
    m_client.m_manager->Register(*this);
}

// The worker should be closed and unregistered by now. If not, that is reported and the
// destruction goes on.
CNetClientWorker::~CNetClientWorker() {
    CNetClientManager& manager = *m_client.m_manager;
    const bool closed = m_state == State::Closed;
    const bool unregistered = !manager.IsRegistered(*this);
    if (!closed || !unregistered)
        ReportError(format("CNetClientManager.dtor assert fail: %d %d", closed, unregistered));
    // The manager's lock covers both reading the owning list and the removal from it.
    const CriticalSectionLock lock(manager.m_lock);
    if (CListOwner* list = GetListOwner())
        list->Erase(this);
}

// States only move forward, by the order of their values. A second move to Closing is therefore
// ignored and does not restart m_stateSince, from which the closing's patience is measured.
void CNetClientWorker::SetState(State state) {
    if (state <= m_state)
        return;
    m_turnsInState = 0;
    m_state = state;
    m_stateSince = m_client.m_manager->GetAbsoluteTime();
    m_tooLongReported = false;
}

// The two final states are handled first, so the comparison with JustConnected has only the
// earlier ones left to divide.
ConnectionState CNetClientWorker::GetPublicState() const {
    if (m_state == State::Closed)
        return ConnectionState::disconnected;
    if (m_state == State::Closing)
        return ConnectionState::disconnecting;
    return m_state < State::JustConnected ? ConnectionState::connecting : ConnectionState::connected;
}

// Runs the turn of the current state, then serves the sockets, and at the upkeep interval issues
// sends. The state is read once, so a state entered during a turn gets its own turn on the next
// call.
void CNetClientWorker::WorkerTurn(double now, double elapsed) {
    WatchHeartbeat(now);
    switch (m_state) {
    case State::IssueConnect: TurnIssueConnect(now); break;
    case State::AwaitConnect: TurnConnecting(now); break;
    case State::JustConnected: TurnJustConnected(now); break;
    case State::Established: TurnConnected(now, elapsed); break;
    case State::Closing: TurnDisconnecting(now); break;
    case State::Closed: break;
    }
    ServeSockets(now, elapsed);
    if (!m_client.m_upkeepCountdown.Fires(elapsed, m_client.m_upkeepInterval))
        return;
    // The disconnecting turn's cleanup lets go of the TCP layer before this upkeep: asking it to send then
    // would reach a null layer.
    if (m_client.m_tcpLayer)
        m_client.m_tcpLayer->ConditionalIssueSend();
    ForEachUdpSocket([](CUdpSocket_C& socket, HostID) { socket.IssueSend(); });
}

void CNetClientWorker::TurnJustConnected(double now) {
    SetState(State::Established);
    // This starts the chain of receives; each completion issues the next one. A failure here is
    // still reported as a failed join, not as a leave.
    if (const os::SocketError error = m_client.m_tcpLayer->IssueRecv(); error != os::SocketError::none)
        EnqueConnectFailEvent(ErrorType_TcpConnectionFailure, {}, error);
    m_client.CollectGarbage(now);
}

// Repeated on each turn until no socket operation is outstanding. SetState zeroes the turn count,
// so the closing of the sockets and the removal of the peers happen on the first turn alone.
void CNetClientWorker::TurnDisconnecting(double now) {
    ++m_turnsInState;
    m_client.LeaveClientList();
    if (m_turnsInState == 1) {
        if (m_client.m_udpSocket)
            m_client.m_udpSocket->Close();
        m_peers.RemoveAllPeers();
        if (m_client.m_tcpLayer)
            m_client.m_tcpLayer->Close();
    }
    m_client.CollectGarbage(now);
    // Overlapped operations may still write to buffers that belong to these objects, so nothing is
    // cleaned up until they have ended.
    if (const int32_t reason = GetUnsafeDisconnectReason(); reason != 0) {
        // The exchange is reached only after the patience has run out, so a stuck closing is
        // reported once and then goes on waiting.
        if (now - m_stateSince > closingPatience && !std::exchange(m_tooLongReported, true))
            ReportError(
                format("Too long time elapsed since disconnecting mode! unsafeDisconnectReason=%d", reason));
        return;
    }
    if (m_client.m_clock.IsRunning())
        m_client.m_clock.Stop();
    // Closed follows the cleanup, so whoever sees that state finds the cleanup done.
    m_client.Cleanup(false);
    SetState(State::Closed);
}

// Gives 0 when the cleanup may proceed, otherwise the first obstacle: 1 for sockets in the
// garbage, 2 for the client's UDP socket, 3 for the TCP layer. The number appears in the report of
// a slow closing.
int32_t CNetClientWorker::GetUnsafeDisconnectReason() const {
    if (!m_client.m_garbageSockets.empty())
        return 1;
    if (m_client.m_udpSocket && m_client.m_udpSocket->HasOverlappedIo())
        return 2;
    return m_client.m_tcpLayer && m_client.m_tcpLayer->HasOverlappedIo() ? 3 : 0;
}

void CNetClientWorker::TurnIssueConnect(double now) {
    // The name is looked up beside the worker: a name server that is slow to answer would otherwise hold
    // the main lock, and with it every client and the application's FrameMove, for as long.
    if (!m_serverLookup.finished() && now - m_lookupSince <= GetLibrarySettings().tcpConnectTimeout)
        return;
    // Past the timeout the turn goes on without a finished lookup; no address then ends the
    // attempt as hostNotFound.
    const auto address = m_serverLookup.address();
    if (!address)
        return FailConnect(os::SocketError::hostNotFound);
    Log(LogCategory::system, "클라이언트 NetWorker thread 시작");
    CFastSocket& socket = m_client.m_tcpLayer->m_socket;
    if (!socket.Bind()) {
        m_client.EnqueError(ErrorInfoPtr::From(ErrorType_TcpConnectionFailure, serverHost,
                                               "Cannot bind TCP socket to a local address!"));
        return FailConnect(os::lastSocketError());
    }
    m_client.m_tcpLayer->RefreshLocalAddress();
    m_client.m_tcpLayer->m_remoteAddr =
        AddrPort::FromNative({*address, m_client.m_connectParam.m_serverPort});
    // The connect gets a full timeout of its own. With a timeout of 10, a lookup that took 9 still
    // leaves 10 for connecting.
    m_connectStart = now;
    // Must precede the connect, which would otherwise block the turn until the server answered.
    socket.SetBlockingMode(false);
    if (const os::SocketError error = ConnectTcp(); error != os::SocketError::none)
        return FailConnect(error);
    SetState(State::AwaitConnect);
}

os::SocketError CNetClientWorker::ConnectTcp() {
    // The server's name was looked up beside the worker: the socket is given its dotted address, which it
    // reads without asking a name server. A lookup here, under the main lock, would hold every connection
    // of the process and every call of the application until the name server answered.
    const os::Endpoint server = m_client.m_tcpLayer->m_remoteAddr.ToNative();
    const os::SocketError error =
        m_client.m_tcpLayer->m_socket.Connect(String(os::addressText(server.address)), server.port);
    // On a non-blocking socket wouldBlock means that the connect is under way, so it counts as
    // success here. TurnConnecting polls for the outcome.
    return error == os::SocketError::wouldBlock ? os::SocketError::none : error;
}

// The timeout is tested before the result, so a connection that is found complete too late still
// fails.
void CNetClientWorker::TurnConnecting(double now) {
    if (now - m_connectStart > GetLibrarySettings().tcpConnectTimeout)
        return FailConnect(os::SocketError::timedOut);
    CFastSocket& socket = m_client.m_tcpLayer->m_socket;
    const os::SocketError result = socket.GetConnectResult();
    if (result == os::SocketError::wouldBlock)
        return;
    if (result != os::SocketError::none) {
        // A refused or failed attempt is made again until the connect times out.
        if (const os::SocketError error = ConnectTcp(); error != os::SocketError::none)
            FailConnect(error);
        return;
    }
    // Undoes the non-blocking mode of the connect phase; FailConnect does the same on the failing
    // road.
    socket.SetBlockingMode(true);
    // Once connected, the socket has the local address by which it reaches the server.
    // CreateUdpSocket binds the UDP sockets to it.
    m_client.m_tcpLayer->RefreshLocalAddress();
    if (!m_client.m_tcpLayer->m_localAddr.HasUnicastAddress())
        ShowUserMisuseError(u"서버와 TCP 연결이 되었는데도 로컬 소켓 주소를 얻을 수 없다니!");
    SetState(State::JustConnected);
}

// The watches run before the joined test because WatchServer may start the closing. Loopback
// messages are handled last, and whether or not the client has joined.
void CNetClientWorker::TurnConnected(double now, double elapsed) {
    m_client.CollectGarbage(now);
    WatchApplication(now);
    WatchTcpIssues(now);
    WatchServer(now);
    if (HasJoined()) {
        m_peers.Heartbeat(now, elapsed);
        ServerUdp().Heartbeat(now, elapsed);
        m_peers.PingPeers(now, elapsed);
        ServerUdp().CheckServerUdpLiveness();
        m_peers.ReportToServer(now);
        CheckSendQueue(now);
        // The exchange is evaluated only for a name that is not empty, so the flag stays clear
        // until the router is known, and the name is sent once.
        if (const String router = m_client.m_manager->GetNatDeviceName();
            !router.IsEmpty() && !std::exchange(m_client.m_routerNameSent, true))
            SendToServer(TolvaC2S::ReportNatDeviceName{router.view()});
    }
    ProcessLoopback(now);
}

// A message leaves the queue only after its processing. The graceful wait is tested before the
// queue, so it is checked on each connected turn even when there is nothing to loop back, and
// again between messages. With a timeout of 0, any later time closes the connection.
void CNetClientWorker::ProcessLoopback(double now) {
    for (;; m_client.m_loopbackQueue.pop_front()) {
        if (m_gracefulSince && now - *m_gracefulSince > m_gracefulTimeout)
            return SetState(State::Closing);
        if (m_client.m_loopbackQueue.empty() || m_state == State::Closing)
            return;
        AppendReceived(m_client.m_loopbackQueue.front().GetData(),
                       {{.m_remoteHostID = m_client.m_localHostID}});
        ProcessReceivedQueue(nullptr);
    }
}

void CNetClientWorker::AppendReceived(ByteSpan message, const Arrival& arrival) {
    const double delay =
        m_client.m_randomRange.scale * m_client.m_random.GetFraction() + m_client.m_randomRange.offset;
    // The bytes are copied, so the entry does not depend on the buffer behind the span.
    m_client.m_delayedReceives.push_back(
        {arrival, Bytes(message.begin(), message.end()), m_client.m_manager->GetAbsoluteTime() + delay});
}

// Empties the queue in order of arrival. Callers append and then process at once, so the socket
// given here is the one that the waiting messages came through, or null for TCP and loopback.
void CNetClientWorker::ProcessReceivedQueue(CUdpSocket_C* udpSocket) {
    while (!m_client.m_delayedReceives.empty()) {
        // Processing works on a copy, so it does not rely on a reference into a queue to which
        // handlers may lead more messages.
        CNetClientImpl::DelayedReceive received = m_client.m_delayedReceives.front();
        received.arrival.m_socket = udpSocket;
        ProcessMessage_TolvaNetLayer(received.message, received.arrival);
        m_client.m_delayedReceives.pop_front();
    }
}

void CNetClientWorker::WatchApplication(double now) {
    // Without a noted time the difference is 0 and nothing is reported. The reset below thus
    // limits the warning to one until a new time is noted.
    if (now - m_client.m_lastFrameMoveTime.value_or(now) > frameMovePatience) {
        Log(LogCategory::system,
            "**WARNING** CNetClient.FrameMove is not called in ten seconds. Is this your intention?");
        m_client.m_lastFrameMoveTime.reset();
    }
}

void CNetClientWorker::WatchHeartbeat(double now) {
    const auto interval = m_client.m_manager->GetStarvedBeatInterval(now);
    if (!interval)
        return;
    const std::string text = format("%lf average Heartbeat Elapsedtime", *interval);
    Log(LogCategory::system, "%s", text.c_str());
    m_client.EnqueWarning(ErrorInfoPtr::From(ErrorType_HeartbeatTooSlow, m_client.m_localHostID, text));
}

void CNetClientWorker::WatchTcpIssues(double now) {
    // With logging off the idle times are not followed either, so the patience is first measured
    // from a call made with logging on.
    if (!IsLogging() || !m_client.m_tcpLayer)
        return;
    CTcpLayer_C& tcp = *m_client.m_tcpLayer;
    if (IsIdleTooLong(tcp.m_recvIssued, tcp.m_recvIdleSince, now, recvIssuePatience))
        Log(LogCategory::system, "**WARNING** Recvissue is not called in three seconds.");
    if (IsIdleTooLong(tcp.m_sendIssued, tcp.m_sendIdleSince, now, sendIssuePatience))
        Log(LogCategory::system, "**WARNING** SendIssue is not called in five seconds.");
}

void CNetClientWorker::WatchServer(double now) {
    // Despite its name the time is renewed by each TCP receive, in ExtractMessagesFromTcpStream.
    // With a timeout of 30, a stream last heard at 100 is given up after 130. UDP traffic does not
    // extend it.
    if (now - m_client.m_connectTime <= m_client.m_settings.tcpReceiveTimeout)
        return;
    Log(LogCategory::system,
        "default timeouttime:%lf,Client %d: 오랫동안 TCP 수신이 없어서 연결해제 모드로 전환합니다.",
        m_client.m_settings.tcpReceiveTimeout, m_client.m_localHostID);
    EnqueDisconnectEvent(ErrorType_LocalDisconnected, ErrorType_ConnectTimedOut);
}

// Adds what waits for the server on both roads: 3000 bytes in the TCP queue and 500 in the UDP
// board count as 3500. Bytes that the UDP board holds for other addresses are left out.
void CNetClientWorker::CheckSendQueue(double now) {
    if (!m_client.m_sendQueueAlarm.Fires(now, GetLibrarySettings().sendQueueCheckInterval))
        return;
    const int32_t udpBytes =
        m_client.m_udpSocket ? m_client.m_udpSocket->m_fragBoard.GetQueuedBytes(ServerUdp().m_serverAddr) : 0;
    const int32_t bytes = m_client.m_tcpLayer->GetQueuedBytes() + udpBytes;
    if (m_client.m_sendQueueWatch.NeedsWarning(now, bytes, GetLibrarySettings().sendQueueWarningInterval))
        m_client.EnqueWarning(ErrorInfoPtr::From(ErrorType_SendQueueTooLong, serverHost,
                                                 format("%d bytes in send queue", bytes)));
}

/// `visit` is given each socket with the host that it serves.
void CNetClientWorker::ForEachUdpSocket(const auto& visit) {
    if (m_client.m_udpSocket)
        visit(*m_client.m_udpSocket, serverHost);
    for (auto& [id, peer] : m_client.m_remotePeers) {
        if (peer.m_socket)
            visit(*peer.m_socket, id);
    }
}

void CNetClientWorker::ServeSockets(double now, double elapsed) {
    if (now - m_client.m_lastSocketServiceTime >= socketQueueInterval) {
        m_client.m_lastSocketServiceTime = now;
        ForEachUdpSocket([&](CUdpSocket_C& socket, HostID) { socket.m_fragBoard.RebuildReadyList(now); });
    }
    if (!m_client.m_socketServiceCountdown.Fires(elapsed, socketServiceInterval))
        return;
    // As the upkeep: the layer may be gone with the cleanup of this turn.
    if (m_client.m_tcpLayer)
        m_client.m_tcpLayer->FrameMove(now);
    ForEachUdpSocket([&](CUdpSocket_C& socket, HostID) { StepUdpSocket(socket, now); });
}

void CNetClientWorker::StepUdpSocket(CUdpSocket_C& socket, double now) {
    socket.m_defragBoard.FrameMove(now);
    socket.m_fragBoard.FrameMove(now);
}

// Port 0 leaves the choice to the system. Failure has two forms, which callers must both handle:
// an exception when TCP has no usable local address, and null when the socket cannot be created.
std::shared_ptr<CUdpSocket_C> CNetClientWorker::CreateUdpSocket(uint16_t port) {
    // The UDP socket takes the address on which the server reached us.
    if (!m_client.m_tcpLayer->m_localAddr.HasUnicastAddress())
        throw Exception(u"UDP 소켓을 생성하기 전에 TCP 연결이 이미 되어있는 상태이어야 하는데!");
    auto socket = std::make_shared<CUdpSocket_C>(*m_client.m_manager->GetCompletionPort(), m_client,
                                                 m_client.m_stats, m_client, m_client);
    return socket->CreateSocket(wire::AddrPort{m_client.m_tcpLayer->m_localAddr.address, port})
               ? std::move(socket)
               : nullptr;
}

void CNetClientWorker::OnTcpCompletion(const CompletionRecord& record) {
    if (record.kind == CompletionKind::send)
        OnTcpSendCompleted(record.bytes);
    else
        OnTcpRecvCompleted(record);
}

void CNetClientWorker::OnTcpSendCompleted(int32_t bytes) {
    // A negative count ends the connection, and no further send is issued.
    if (bytes < 0)
        return OnTcpLost("compdatalength < 0 sendcomplete");
    // A failed send is left to the receiving side, which first reads what the server last said.
    if (bytes > 0) {
        m_client.m_tcpLayer->OnSendCompleted(bytes);
        m_client.m_stats.m_tcpSendBytes += static_cast<uint64_t>(bytes);
    }
    // Asking again from the completion lets a queue larger than one send drain without waiting for
    // the upkeep.
    m_client.m_tcpLayer->ConditionalIssueSend();
}

void CNetClientWorker::OnTcpRecvCompleted(const CompletionRecord& record) {
    // Zero bytes mean that the server has closed its side; a negative count is a failed receive.
    // Both end the connection.
    if (record.bytes <= 0) {
        OnTcpLost(format("compeltedlength < 0 recvcomplete errorcode:%d", static_cast<int>(record.error)));
    } else {
        m_client.m_tcpLayer->AppendReceived(record.bytes);
        m_client.m_stats.m_tcpReceiveBytes += static_cast<uint64_t>(record.bytes);
        ExtractMessagesFromTcpStream();
    }
    // Tested after the messages are processed, since one of them may have started the closing. A
    // new receive issued then would be one more operation for the closing to wait for.
    if (!IsTcpReceiving() || !m_client.m_tcpLayer)
        return;
    if (const os::SocketError error = m_client.m_tcpLayer->IssueRecv(); error != os::SocketError::none)
        OnTcpRecvIssueFailed(error);
}

void CNetClientWorker::ExtractMessagesFromTcpStream() {
    // Feeds the timeout in WatchServer.
    m_client.m_connectTime = Now();
    const ErrorType error = ExtractMessagesFromStream(
        m_client.m_tcpLayer->m_receiveQueue, GetMessageMaxLength(),
        [this](ByteSpan message) { AppendReceived(message, {{.m_remoteHostID = serverHost}}); });
    // Messages that were complete before the stream broke are still delivered; the error is dealt
    // with afterwards.
    ProcessReceivedQueue(nullptr);
    if (error == ErrorType_Ok)
        return;
    m_client.EnqueError(
        ErrorInfoPtr::From(error, serverHost, "Received stream from TCP server became inconsistent!"));
    // After a bad length the next message boundary cannot be found, so the connection is ended by
    // the same road as a simulated loss.
    Simulate(SimulatedFailure::tcpLoss);
}

void CNetClientWorker::OnTcpLost(const std::string& comment) {
    EnqueDisconnectEvent(ErrorType_RemoteDisconnected, ErrorType_TcpConnectionFailure, comment);
}

bool CNetClientWorker::IsTcpReceiving() const {
    return m_state < State::Closing;
}

void CNetClientWorker::OnTcpRecvIssueFailed(os::SocketError error) {
    EnqueDisconnectEvent(ErrorType_TcpConnectionFailure, ErrorType_Unexpected,
                         format("%d Tcp issueRecv Failed SocketErrorCode", static_cast<int>(error)));
}

HostID CNetClientWorker::GetHostIDByUdpAddress(const AddrPort& address) {
    constexpr std::array<uint8_t, 4> zero{};
    // An address such as broadcast belongs to no host. The all-zero address is let through to the
    // comparisons below.
    if (address.address != zero && !address.HasUnicastAddress())
        return noHost;
    // The order decides when addresses coincide: the server first, then this host, then the peers.
    if (address == ServerUdp().m_serverAddr)
        return serverHost;
    // Our own socket, as the server sees it, is the local host.
    if (const CUdpSocket_C* own = m_client.m_udpSocket.get();
        own && own->m_hereAtServer.IsUnicastEndpoint() && address == own->m_hereAtServer)
        return m_client.m_localHostID;
    const CRemotePeer_C* peer = m_peers.FindByAddress(address);
    return peer ? peer->m_hostID : noHost;
}

void CNetClientWorker::OnDatagram(CUdpSocket_C& socket, ByteSpan datagram, const AddrPort& sender) {
    // Empty until the datagram completes a packet, so a lone fragment goes no further.
    ByteSpan packet = socket.m_defragBoard.PushDatagram(datagram, sender);
    if (packet.empty())
        return;
    const HostID host = GetHostIDByUdpAddress(sender);
    const double now = Now();
    // Noted before the packet is split, so even a malformed one shows that the path works. The
    // socket is compared too, because a datagram through a peer's socket says nothing about the
    // server's path.
    if (host == serverHost && &socket == m_client.m_udpSocket.get())
        ServerUdp().m_liveness.Heard(now);
    // A packet that breaks anywhere delivers none of its messages.
    std::vector<ByteSpan> messages;
    const ErrorType error = SplitStreamFrames(packet, GetMessageMaxLength(),
                                              [&](ByteSpan message) { messages.push_back(message); });
    // Unlike a broken TCP stream this costs one packet and a warning, as the next packet is framed
    // on its own.
    if (error != ErrorType_Ok)
        return m_client.EnqueWarning(ErrorInfoPtr::From(error, m_client.m_localHostID,
                                                        "ExtractMessageFromUdpRecvQueue : addedCount < 0"));
    for (const ByteSpan message : messages)
        AppendReceived(message, {{host, sender}, &socket});
    // Every UDP socket of the client processes its messages at once, a peer's as the server's.
    ProcessReceivedQueue(&socket);
}

void CNetClientWorker::LogDisconnectCall() {
    Log(LogCategory::system, "Client %d: CNetClient.Disconnect를 사용자가 콜 하였습니다.",
        m_client.m_localHostID);
}

// Before the connection is established there is nobody to take leave of, so it closes at once;
// when it is already closing nothing happens. Otherwise the server is asked, and ProcessLoopback
// closes once the timeout has passed.
void CNetClientWorker::BeginDisconnect(double gracefulTimeout, ByteSpan comment) {
    if (m_state < State::Established)
        return SetState(State::Closing);
    if (m_state != State::Established)
        return;
    m_gracefulSince = Now();
    m_gracefulTimeout = gracefulTimeout;
    QueueForServer(TolvaC2S::RequestGracefulDisconnect{comment});
}

void CNetClientWorker::OnGracefulDisconnectAck() {
    // The answer restarts the wait: with a timeout of 3, begun at 100 and answered at 102, closing
    // comes after 105 instead of 103. A timeout of 0 is not prolonged.
    if (m_gracefulSince && m_gracefulTimeout != 0)
        m_gracefulSince = Now();
    SendToServer(TolvaC2S::ConfirmGracefulDisconnect{});
}

// The TCP case is also the real ending of a broken stream. It reports the loss itself and does not
// wait for a completion.
void CNetClientWorker::Simulate(SimulatedFailure failure) {
    if (failure == SimulatedFailure::tcpLoss) {
        m_client.m_tcpLayer->m_socket.CloseSocket();
        OnTcpLost("close socket completion");
    } else if (failure == SimulatedFailure::serverUdpLoss) {
        // Has no effect on the server's path while UDP is off; the peers are sent back to the
        // relay regardless.
        ServerUdp().ServerUdpLost(ErrorType_UserRequest);
        m_peers.FallbackAllPeersToRelay(ErrorType_UserRequest);
    } else {
        // A closed socket makes SendUnreliable fall back to TCP, although UDP still counts as
        // enabled.
        ForEachUdpSocket([](CUdpSocket_C& socket, HostID) { socket.Close(); });
    }
}

void CNetClientWorker::FailConnect(os::SocketError error) {
    m_client.m_tcpLayer->m_socket.SetBlockingMode(true);
    EnqueConnectFailEvent(ErrorType_TcpConnectionFailure, {}, error);
}

void CNetClientWorker::EnqueConnectFailEvent(ErrorType type, const String& comment, os::SocketError error) {
    SetState(State::Closing);
    // The flag is shared with EnqueDisconnectEvent, so whichever comes first is the one ending
    // that the application hears of. The state is changed before this test and so moves to Closing
    // in either case.
    if (std::exchange(m_client.m_leaveEventPosted, true))
        return;
    const ErrorInfoPtr info = ErrorInfoPtr::From(type, serverHost, comment);
    info->m_socketError = error;
    // Copied now, because the event runs later, when the cleanup may have let go of the TCP layer.
    info->m_remoteAddr = m_client.m_tcpLayer->m_remoteAddr;
    m_client.EnqueLocalEvent([info](INetClientEvent& sink) { sink.OnJoinServerComplete(*info, {}); });
}

void CNetClientWorker::EnqueDisconnectEvent(ErrorType type, ErrorType detail, const String& comment) {
    SetState(State::Closing);
    if (std::exchange(m_client.m_leaveEventPosted, true))
        return;
    const ErrorInfoPtr info = ErrorInfoPtr::From(type, serverHost, comment);
    // The main type tells which side ended the connection or what failed; the detail gives the
    // cause, such as ConnectTimedOut for a silent server.
    info->m_detailType = detail;
    m_client.EnqueLocalEvent([info](INetClientEvent& sink) { sink.OnLeaveServer(*info); });
    m_client.NotifyVizOfState();
}

void CNetClientWorker::EnqueRelayStateEvent(HostID peer, ErrorType reason) {
    const ErrorInfoPtr info = ErrorInfoPtr::From(reason, peer);
    m_client.EnqueLocalEvent(
        [peer, info](INetClientEvent& sink) { sink.OnChangeP2PRelayState(peer, info->m_errorType); });
}

}  // namespace vantorel::larkmoor::Tolva
