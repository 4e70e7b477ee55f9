// Every received message passes here. Who sent it decides what it may be: a stranger can only punch a hole,
// a peer cannot speak for the server, and only the server steers the connection.
#include "larkmoor/netlib/client/worker.h"

namespace vantorel::larkmoor::Tolva {
namespace {

using wire::LibraryRmi;
using wire::MessageType;

/// Room for a forwarded or relayed message that is encrypted and compressed. Without a limit, a sender that
/// wraps a message in itself thousands of times would use up the worker's stack.
constexpr int32_t deepestNesting = 4;

template <class Message>
Message Read(ByteReader& in) {
    Message message;
    wire::get(in, message);
    return message;
}

/// Reads the handler's kind of message and calls it. A message that is cut short is dropped, but an RMI
/// runs with the defaults of its missing parameters.
template <class Owner, class Message, class... Extra>
void Handle(ByteReader& in, Owner& owner, void (Owner::*handler)(const Message&, const Extra&...),
            const Extra&... extra) {
    const auto message = Read<Message>(in);
    if (in.ok() || wire::isRmi<Message>)
        (owner.*handler)(message, extra...);
}

bool IsServerRmi(LibraryRmi id) {
    return id >= LibraryRmi::memberJoin && id <= LibraryRmi::replyCreateUdpSocket;
}

bool IsPeerRmi(LibraryRmi id) {
    return id == LibraryRmi::notifyHolepunchTrialEnd || id == LibraryRmi::notifyPeerReceivedCount;
}

/// Of another sender, such a message is consumed and does nothing.
bool IsServerOnly(MessageType type) {
    switch (type) {
    case MessageType::connectTimedOut:
    case MessageType::serverHello:
    case MessageType::sessionKey:
    case MessageType::protocolMismatch:
    case MessageType::connectDenied:
    case MessageType::connectSuccess:
    case MessageType::serverHolepunchStart:
    case MessageType::serverHolepunchAck:
    case MessageType::serverUdpConfirmed:
    case MessageType::peerServerHolepunchAck:
    case MessageType::relayedReliable:
    case MessageType::relayedUnreliable:
    case MessageType::relayedChannelFrame:
    case MessageType::serverPingReply:
    case MessageType::forwardOrder: return true;
    default: return false;
    }
}

}  // namespace

void CNetClientWorker::ProcessMessage_TolvaNetLayer(ByteSpan message, const Arrival& arrival) {
    if (arrival.m_depth > deepestNesting)
        return;
    ByteReader in(message);
    const auto type = in.read<MessageType>();
    // A datagram from an address that is neither the server's nor a peer's could otherwise play the server
    // (end the connection, switch UDP on, set the clock): only hole punching is taken from a stranger.
    if (arrival.m_remoteHostID == noHost && type != MessageType::peerHolepunch &&
        type != MessageType::peerHolepunchAck)
        return;
    try {
        if (!Dispatch(type, in, arrival) || in.position() == message.size())
            return;
        m_client.EnqueError(
            ErrorInfoPtr({.m_errorType = ErrorType_InvalidPacketFormat,
                          .m_remote = arrival.m_remoteHostID,
                          .m_comment = format("%s위치에서 MessageType:%d",
                                              "Tolva::CNetClientWorker::ProcessMessage_TolvaNetLayer",
                                              static_cast<int>(type)),
                          .m_bytes = {message.begin(), message.end()}}));
    } catch (const std::exception& failure) {
        // A message has been lost, perhaps from a reliable stream: going on, the connection would deliver
        // what follows the gap as if nothing were missing.
        EnqueDisconnectEvent(ErrorType_LocalDisconnected, ErrorType_Unexpected, failure.what());
    }
}

bool CNetClientWorker::Dispatch(MessageType type, ByteReader& in, const Arrival& arrival) {
    switch (type) {
    case MessageType::rmi: return ProcessRmi(in, arrival);
    case MessageType::user:
        m_client.EnqueUserMessage(arrival, in.rest());
        NoteApplicationMessage(arrival);
        return true;
    case MessageType::encryptedReliable:
    case MessageType::encryptedUnreliable:
        ProcessEncrypted(in, type == MessageType::encryptedReliable, arrival);
        return false;
    case MessageType::compressed: {
        const auto plain = DecompressMessage(in, GetMessageMaxLength());
        if (plain)
            ProcessMessage_TolvaNetLayer(plain->GetData(), arrival.Inside());
        return plain.has_value();
    }
    case MessageType::peerHolepunch:
        Handle(in, m_peers, &PeerTable::OnPeerHolepunch, arrival);
        if (!in.ok())
            Log(LogCategory::holepunch, "Holepunch1 실패: %s(%d)", "RemotePeer",
                static_cast<int>(in.position()));

        return in.ok();
    case MessageType::peerHolepunchAck:
        Handle(in, m_peers, &PeerTable::OnPeerHolepunchAck, arrival);
        return in.ok();
    case MessageType::probeReply: return true;
    case MessageType::speedProbe: OnSpeedProbe(arrival); return true;
    case MessageType::speedProbeAnswer:
        Handle(in, *this, &CNetClientWorker::OnSpeedProbeAnswer, arrival);
        return true;
    default: break;
    }
    if (arrival.IsFromServer())
        return DispatchFromServer(type, in, arrival);
    CRemotePeer_C* peer = m_peers.Find(arrival.m_remoteHostID);
    return peer ? DispatchFromPeer(type, in, *peer, arrival) : IsServerOnly(type);
}

bool CNetClientWorker::DispatchFromServer(MessageType type, ByteReader& in, const Arrival& arrival) {
    switch (type) {
    case MessageType::serverHello: ProcessServerHello(in); break;
    case MessageType::sessionKey: ProcessSessionKey(in); break;
    case MessageType::connectSuccess: ProcessConnectSuccess(in); break;
    case MessageType::connectTimedOut: EnqueConnectFailEvent(ErrorType_ConnectTimedOut); break;
    case MessageType::protocolMismatch: EnqueConnectFailEvent(ErrorType_ProtocolMismatch); break;
    case MessageType::connectDenied: EnqueConnectFailEvent(ErrorType_ServerDenied); break;
    case MessageType::serverHolepunchStart:
        Handle(in, ServerUdp(), &CServerUdpState_C::OnHolepunchStart);
        break;
    case MessageType::serverHolepunchAck:
        Handle(in, ServerUdp(), &CServerUdpState_C::OnHolepunchAck, arrival);
        break;
    case MessageType::serverUdpConfirmed: Handle(in, ServerUdp(), &CServerUdpState_C::OnUdpConfirmed); break;
    case MessageType::serverPingReply: Handle(in, ServerUdp(), &CServerUdpState_C::OnPingReply); break;
    case MessageType::peerServerHolepunchAck:
        Handle(in, m_peers, &PeerTable::OnServerHolepunchAck, arrival);
        break;
    // The two have the same fields.
    case MessageType::relayedReliable:
    case MessageType::relayedChannelFrame:
        Handle(in, *this, &CNetClientWorker::OnRelayedFrame, arrival);
        break;
    case MessageType::relayedUnreliable:
        Handle(in, *this, &CNetClientWorker::OnRelayedUnreliable, arrival);
        break;
    case MessageType::forwardOrder: Handle(in, *this, &CNetClientWorker::OnForwardOrder, arrival); break;
    // No peer has the server's address: a frame is skipped, a ping does nothing, a ping's reply is read.
    case MessageType::reliableUdpFrame: in.skip(in.rest().size()); break;
    case MessageType::peerPing: break;
    case MessageType::peerPingReply: Read<wire::PeerPingReply>(in); break;
    case MessageType::forwarded: ProcessForwarded(in, arrival); break;
    default: return false;
    }
    return true;
}

bool CNetClientWorker::DispatchFromPeer(MessageType type, ByteReader& in, CRemotePeer_C& peer,
                                        const Arrival& arrival) {
    // Frames and pings are the peer's when they come from its address, alone or inside a datagram of its
    // own; what the server relays has no address.
    const bool atAddress = peer.IsAt(arrival.m_remoteAddr);
    switch (type) {
    case MessageType::reliableUdpFrame:
        if (atAddress && !peer.HasFailedStream())
            peer.ReceiveFrameMessage(in, arrival.Inside());
        else
            in.skip(in.rest().size());
        return true;
    case MessageType::peerPing:
        if (atAddress)
            Handle(in, peer, &CRemotePeer_C::OnPing);
        return true;
    case MessageType::peerPingReply:
        if (atAddress)
            Handle(in, peer, &CRemotePeer_C::OnPingReply);
        else
            Read<wire::PeerPingReply>(in);
        return true;
    case MessageType::forwarded: ProcessForwarded(in, arrival); return true;
    // Only the server may say what the server says; other types have no handler and are not handled.
    default: return IsServerOnly(type);
    }
}

void CNetClientWorker::ProcessForwarded(ByteReader& in, const Arrival& arrival) {
    // What a peer passes on does not speak for the server.
    Arrival asServer = arrival.RelayedFrom(serverHost);
    asServer.m_forwarded = !arrival.IsFromServer();
    ProcessMessage_TolvaNetLayer(Read<wire::Forwarded>(in).payload, asServer);
}

bool CNetClientWorker::ProcessRmi(ByteReader& in, const Arrival& arrival) {
    const ByteSpan body = ByteReader(in).rest();
    CRemotePeer_C* peer = m_peers.Find(arrival.m_remoteHostID);
    if (arrival.IsFromServer() && m_client.m_s2cStub.Process(in))
        return true;
    if (peer && m_client.m_c2cStub.Process(in, *peer))
        return true;
    // Of any other sender the library's stubs' RMIs are dropped: a peer cannot speak for the server.
    if (const auto id = ByteReader(in).read<LibraryRmi>(); !IsServerRmi(id) && !IsPeerRmi(id)) {
        m_client.EnqueRmi(arrival, body);
        NoteApplicationMessage(arrival);
    }
    return false;
}

void CNetClientWorker::ProcessServerRmi(LibraryRmi id, ByteReader& in) {
    switch (id) {
    case LibraryRmi::memberJoin: return Handle(in, m_peers, &PeerTable::OnMemberJoin);
    case LibraryRmi::memberJoinUnencrypted:
        return m_peers.OnMemberJoin(Read<TolvaS2C::P2PGroup_MemberJoin_Unencrypted>(in));
    case LibraryRmi::memberLeave: return Handle(in, m_peers, &PeerTable::OnMemberLeave);
    case LibraryRmi::notifyDirectP2PResult: return Handle(in, m_peers, &PeerTable::OnDirectP2PResult);
    case LibraryRmi::notifyPeerHolepunchStart: return Handle(in, m_peers, &PeerTable::OnPeerHolepunchStart);
    case LibraryRmi::notifyP2PRelayFallback: return Handle(in, m_peers, &PeerTable::OnRelayFallback);
    case LibraryRmi::notifyDirectP2PEstablished:
        return Handle(in, m_peers, &PeerTable::OnDirectP2PEstablished);
    case LibraryRmi::notifyP2PReset: return Handle(in, m_peers, &PeerTable::OnP2PReset);
    case LibraryRmi::requestP2PConnection: return Handle(in, m_peers, &PeerTable::OnRequestP2PConnection);
    case LibraryRmi::requestCreateUdpSocket:
        return Handle(in, ServerUdp(), &CServerUdpState_C::OnRequestCreateUdpSocket);
    case LibraryRmi::replyCreateUdpSocket:
        return Handle(in, ServerUdp(), &CServerUdpState_C::OnReplyCreateUdpSocket);
    case LibraryRmi::enablePeriodicProbe:
        return Handle(in, ServerUdp(), &CServerUdpState_C::OnEnablePeriodicProbe);
    case LibraryRmi::checkServerUdpLiveness: return ServerUdp().CheckServerUdpLiveness();
    case LibraryRmi::gracefulDisconnectAck: return OnGracefulDisconnectAck();
    case LibraryRmi::autoPrune:
        return EnqueDisconnectEvent(ErrorType_RemoteDisconnected, ErrorType_TcpConnectionFailure,
                                    "Autoprune");
    case LibraryRmi::enableSendSpeedMeasurement:
        return m_client.m_manager->EnableSendSpeedMeasurement(
            Read<TolvaS2C::EnableSendSpeedMeasurement>(in).value);
    case LibraryRmi::enableLog:
    case LibraryRmi::disableLog: m_client.m_verboseLog = id == LibraryRmi::enableLog; return;
    default: return;
    }
}

void CNetClientWorker::ProcessPeerRmi(LibraryRmi id, ByteReader& in, CRemotePeer_C& peer) {
    if (id == LibraryRmi::notifyHolepunchTrialEnd)
        return peer.m_trial.reset();
    peer.m_messagesArrived = Read<TolvaC2C::NotifyPeerReceivedCount>(in).value;
    SendToServer(TolvaC2S::ReportP2PMessageCounts{peer.m_hostID, static_cast<int32_t>(peer.m_messagesSent),
                                                  peer.m_messagesArrived});
}

void CNetClientWorker::NoteApplicationMessage(const Arrival& arrival) {
    if (CRemotePeer_C* peer = m_peers.FindWantingDirectPath(arrival.m_remoteHostID))
        peer->m_messagesReceived += !arrival.m_relayed;
}

void CNetClientWorker::ProcessEncrypted(ByteReader& in, bool reliable, const Arrival& arrival) {
    // By guessing at the count a peer could put the server's stream out of step.
    if (reliable && arrival.m_forwarded)
        return;
    // A sender that has no key with us fails as one whose key is empty does.
    const HostCipher keyless;
    const HostID sender = arrival.m_remoteHostID;
    const HostCipher* cipher = m_client.GetCryptSessionKey(sender);
    std::string fault;
    std::optional<CMessage> plain = (cipher ? *cipher : keyless).DecryptMessage(in, fault);
    if (plain && reliable) {
        uint16_t count = 0, expected = 0;
        if (!plain->Read(count))
            fault = "decryptCount1 read failed!!";
        else if (!m_client.GetExpectedDecryptCount(sender, expected))
            fault = "GetExpectedDecryptCount failed!!";
        else if (count != expected)
            fault = format("decryptCount1(%d) != decryptCount2(%d)", count, expected);
        else
            m_client.IncreaseDecryptCount(sender);
    }
    if (plain && fault.empty())
        ProcessMessage_TolvaNetLayer(plain->GetUnread(), arrival.Inside());
    else if (!fault.empty())
        m_client.EnqueError(ErrorInfoPtr::From(ErrorType_DecryptionFailed, sender, fault));
}

void CNetClientWorker::OnRelayedFrame(const wire::RelayedReliable& relayed, const Arrival& arrival) {
    Arrival inner = arrival.RelayedFrom(relayed.peer);
    inner.m_socket = nullptr;
    if (CRemotePeer_C* peer = m_peers.Find(relayed.peer))
        peer->ProcessReceivedFrame({.number = relayed.frameNumber, .data = relayed.stream}, inner);
}

void CNetClientWorker::OnRelayedUnreliable(const wire::RelayedUnreliable& relayed, const Arrival& arrival) {
    if (m_peers.Find(relayed.peer))
        ProcessMessage_TolvaNetLayer(relayed.message, arrival.RelayedFrom(relayed.peer));
}

void CNetClientWorker::OnForwardOrder(const wire::ForwardOrder& order, const Arrival& arrival) {
    const UdpSendOptions options{MessagePriority{order.priority}, order.uniqueId.value};
    // A priority beyond the last would index past the send queues of the peers' sockets.
    for (size_t i = 0; i < order.targets.size() && options.m_priority <= MessagePriority::holepunch; ++i) {
        if (CRemotePeer_C* peer = m_peers.Find(order.targets[i]); peer && !peer->IsRelayed())
            peer->SendUdp(Encode(wire::Forwarded{order.message}), options);
    }
    ProcessMessage_TolvaNetLayer(order.message, arrival.Inside());
}

void CNetClientWorker::OnSpeedProbe(const Arrival& arrival) {
    const double speed =
        arrival.m_socket ? arrival.m_socket->m_defragBoard.GetReceiveSpeed(arrival.m_remoteAddr) : 0;
    if (speed <= 0)
        return;
    const ByteSpan answer = Encode(wire::SpeedProbeAnswer{speed});
    if (CRemotePeer_C* peer = m_peers.Find(arrival.m_remoteHostID))
        peer->SendUdp(answer);
    else if (m_client.m_udpSocket)
        SendUdp(*m_client.m_udpSocket, serverHost, ServerUdp().m_serverAddr, answer, {});
}

void CNetClientWorker::OnSpeedProbeAnswer(const wire::SpeedProbeAnswer& answer, const Arrival& arrival) {
    if (CRemotePeer_C* peer = m_peers.Find(arrival.m_remoteHostID); peer && peer->m_socket)
        peer->m_socket->m_fragBoard.SetReportedReceiveSpeed(peer->m_directAddr, answer.bytesPerSecond);
    else if (arrival.IsFromServer() && m_client.m_udpSocket)
        m_client.m_udpSocket->m_fragBoard.SetReportedReceiveSpeed(ServerUdp().m_serverAddr,
                                                                  answer.bytesPerSecond);
}

}  // namespace vantorel::larkmoor::Tolva
