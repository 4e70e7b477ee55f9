#pragma once

#include "larkmoor/netlib/client/client_impl.h"
#include "larkmoor/netlib/client/peer_table.h"
#include "larkmoor/netlib/client/router.h"
#include "larkmoor/netlib/client/server_udp.h"
#include "larkmoor/netlib/transport/tcp_layer.h"

namespace vantorel::larkmoor::Tolva {

/// One connection, from the TCP connect to its end. It is used only under the main lock.
class CNetClientWorker final : public CListNode<CNetClientWorker> {
public:
    /// It only ever moves forward. The handshake runs while `Established`. A `Closed` worker is dropped by
    /// the manager's next walk.
    enum class State { IssueConnect, AwaitConnect, JustConnected, Established, Closing, Closed };

    explicit CNetClientWorker(CNetClientImpl& client);
    ~CNetClientWorker();

    /// Called on every beat.
    void WorkerTurn(double now, double elapsed);
    /// A state that is not beyond the current one is ignored.
    void SetState(State state);
    void LogDisconnectCall();
    /// A live connection asks the server to close it and waits as long; one that is not live yet closes.
    void BeginDisconnect(double gracefulTimeout, ByteSpan comment);
    void Simulate(SimulatedFailure failure);

    State GetState() const { return m_state; }
    ConnectionState GetPublicState() const;
    bool HasJoined() const { return m_client.m_localHostID != noHost && m_state == State::Established; }
    int32_t GetMessageMaxLength() const { return static_cast<int32_t>(m_client.m_settings.messageMaxLength); }

    /// Handles a message, or queues it for the application, whichever road it came by.
    void ProcessMessage_TolvaNetLayer(ByteSpan message, const Arrival& arrival);
    /// Keeps a copy of a message that came in, stamped with the time from which it is due.
    void AppendReceived(ByteSpan message, const Arrival& arrival);
    /// Hands every kept message to the message layer, in the order they came, whatever their times; those
    /// of UDP as having come through `udpSocket`.
    void ProcessReceivedQueue(CUdpSocket_C* udpSocket);
    void OnDatagram(CUdpSocket_C& socket, ByteSpan datagram, const AddrPort& sender);
    /// A send or a receive of the TCP layer has ended; its flag is already cleared.
    void OnTcpCompletion(const CompletionRecord& record);
    void OnSocketWarning(const std::string& text);
    /// The handlers of the library's stubs. `in` stands after the RMI's id.
    void ProcessServerRmi(wire::LibraryRmi id, ByteReader& in);
    void ProcessPeerRmi(wire::LibraryRmi id, ByteReader& in, CRemotePeer_C& peer);

    /// Valid until the next call.
    ByteSpan Encode(const wire::Composite auto& message) { return wire::encode(m_encoded, message); }
    /// One of the library's own messages, over TCP. Its RMIs are refused before the client has joined.
    template <wire::Composite Message>
    bool SendToServer(const Message& message) {
        if constexpr (wire::isRmi<Message>)
            return m_client.m_c2sProxy.Send(wire::encode(m_encodedForServer, message));
        else
            return QueueForServer(message);
    }
    /// The same, also before the client has joined.
    template <wire::Composite Message>
    bool QueueForServer(const Message& message) {
        const ByteSpan bytes = wire::encode(m_encodedForServer, message);
        if (wire::isRmi<Message> && std::ssize(bytes) > GetMessageMaxLength())
            return false;
        m_client.m_tcpLayer->AddToSendQueue(bytes);
        return true;
    }
    void SendUdp(CUdpSocket_C& socket, HostID receiver, const AddrPort& address, ByteSpan message,
                 const UdpSendOptions& options) {
        socket.Send(MakeFilterTag(m_client.m_localHostID, receiver), address, message, options);
    }

    /// On the address of the TCP connection. Null on failure.
    std::shared_ptr<CUdpSocket_C> CreateUdpSocket(uint16_t port);
    int32_t GetGarbageCount() const { return static_cast<int32_t>(m_client.m_garbageSockets.size()); }

    void EnqueRelayStateEvent(HostID peer, ErrorType reason);

    bool IsLogging() const { return m_client.m_verboseLog || m_client.m_settings.logLinesKept > 0; }
    VANTOREL_PRINTF(3, 4) void Log(LogCategory category, const char* pattern, ...);
    /// Reports a lost UDP path, which ranks higher the less a router can be blamed for it.
    void LogHolepunchFreqFail(bool behindNat, const std::string& text);
    std::string DescribeLostPath(const UdpLiveness& liveness, int32_t fallbackCount,
                                 const AddrPort& local) const;

    /// The server, this host (its socket as the server sees it), a peer, or none; none also for an address
    /// that is set and no unicast one.
    HostID GetHostIDByUdpAddress(const AddrPort& address);

    CNetClientImpl& m_client;
    Guid m_serverInstanceTag;
    /// The client's, which it holds while it has this worker.
    CServerUdpState_C& ServerUdp() { return *m_client.m_serverUdp; }
    PeerTable m_peers{*this};
    Router m_router{*this};
    ByteWriter m_encoded;

private:
    void TurnIssueConnect(double now);
    /// Starts the connect to the server's address; a started one answers `none`.
    os::SocketError ConnectTcp();
    void TurnConnecting(double now);
    void TurnJustConnected(double now);
    void TurnDisconnecting(double now);
    /// Why the closing cannot finish yet: 0 when it can.
    int32_t GetUnsafeDisconnectReason() const;
    void WatchHeartbeat(double now);
    void TurnConnected(double now, double elapsed);
    void WatchApplication(double now);
    /// With the log on, tells of a TCP socket that has long had no receive, or no send, issued.
    void WatchTcpIssues(double now);
    void WatchServer(double now);
    /// The messages that the client sent itself, until a graceful disconnect has waited long enough.
    void ProcessLoopback(double now);
    void ServeSockets(double now, double elapsed);
    void StepUdpSocket(CUdpSocket_C& socket, double now);
    void ForEachUdpSocket(const auto& visit);
    void CheckSendQueue(double now);

    // These end the connection. Only the first of them tells the application.
    void FailConnect(os::SocketError error);
    void EnqueConnectFailEvent(ErrorType type, const String& comment = {}, os::SocketError error = {});
    void EnqueDisconnectEvent(ErrorType type, ErrorType detail, const String& comment = {});

    void OnTcpSendCompleted(int32_t bytes);
    void OnTcpRecvCompleted(const CompletionRecord& record);
    void ExtractMessagesFromTcpStream();
    void OnTcpLost(const std::string& comment);
    bool IsTcpReceiving() const;
    void OnTcpRecvIssueFailed(os::SocketError error);

    void ProcessServerHello(ByteReader& in);
    void ProcessSessionKey(ByteReader& in);
    void ProcessConnectSuccess(ByteReader& in);
    void ReportUsage();

    // These answer whether the message was meant to be read to its end.
    bool Dispatch(wire::MessageType type, ByteReader& in, const Arrival& arrival);
    bool DispatchFromServer(wire::MessageType type, ByteReader& in, const Arrival& arrival);
    bool DispatchFromPeer(wire::MessageType type, ByteReader& in, CRemotePeer_C& peer,
                          const Arrival& arrival);
    /// As the server's, whoever passed it on.
    void ProcessForwarded(ByteReader& in, const Arrival& arrival);
    bool ProcessRmi(ByteReader& in, const Arrival& arrival);
    void NoteApplicationMessage(const Arrival& arrival);
    void ProcessEncrypted(ByteReader& in, bool reliable, const Arrival& arrival);
    void OnRelayedFrame(const wire::RelayedReliable& relayed, const Arrival& arrival);
    void OnRelayedUnreliable(const wire::RelayedUnreliable& relayed, const Arrival& arrival);
    void OnForwardOrder(const wire::ForwardOrder& order, const Arrival& arrival);
    void OnSpeedProbe(const Arrival& arrival);
    void OnSpeedProbeAnswer(const wire::SpeedProbeAnswer& answer, const Arrival& arrival);
    void OnGracefulDisconnectAck();

    State m_state = State::IssueConnect;
    int32_t m_turnsInState = 0;
    double m_stateSince = Now();
    bool m_tooLongReported = false;
    /// The server's name is looked up from here on.
    const double m_lookupSince = Now();
    /// When the connect was issued.
    double m_connectStart = 0;
    os::HostLookup m_serverLookup;
    /// The key pair whose public half went to the server with the answer to its hello.
    CCryptoKey m_keyExchangeKey;
    std::optional<double> m_gracefulSince;
    double m_gracefulTimeout = 0;
    ByteWriter m_encodedForServer;
};

}  // namespace vantorel::larkmoor::Tolva
