#pragma once

#include "larkmoor/netlib/base/heaps.h"
#include "larkmoor/netlib/base/random.h"
#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/client/crypto.h"
#include "larkmoor/netlib/client/group_member.h"
#include "larkmoor/netlib/client/holepunch.h"
#include "larkmoor/netlib/client/kept_log.h"
#include "larkmoor/netlib/client/manager.h"
#include "larkmoor/netlib/client/net_core.h"
#include "larkmoor/netlib/client/paths.h"
#include "larkmoor/netlib/client/send_dest.h"
#include "larkmoor/netlib/services/viz_agent.h"
#include "larkmoor/netlib/transport/send_control.h"
#include "larkmoor/netlib/transport/tcp_layer.h"
#include "larkmoor/netlib/transport/udp_socket.h"

namespace vantorel::larkmoor::Tolva {

class CRemotePeer_C;
class CServerUdpState_C;

/// Seconds between the reports of the application's value while connected.
inline double PingAlarmInterval() {
    return 6 * GetLibrarySettings().serverPingInterval;
}

/// The settings a connection holds until the server's hello gives its own: the library's peer UDP limit.
inline wire::ServerSettings DefaultServerSettings() {
    return {.peerUdpLimit = static_cast<uint32_t>(GetLibrarySettings().peerUdpLimit)};
}

/// What outlasts a connection: the application's endpoints and the queue towards its thread. The UDP
/// road to the server, its socket and the server's clock are the client's from Connect until cleanup; the
/// rest of a connection lives and ends with the worker.
/// Each base with operations is one view of the object; the operations of the application's view that
/// the RMI host has too reach the first view's.
class CNetClientImpl final : public CNetCoreImpl,
                             public ISendDest_C,
                             public IP2PGroupMember,
                             public CNetClient,
                             public ITcpLayerOwner_C,
                             public IUdpPacketDefragBoardDg,
                             public IUdpPacketFragBoardDg,
                             public CListNode<CNetClientImpl>,
                             public IVizAgentDg {
public:
    CNetClientImpl();
    ~CNetClientImpl() noexcept override;

    void AttachProxy(IRmiProxy* proxy) override { CNetCoreImpl::AttachProxy(proxy); }
    void AttachStub(IRmiStub* stub) override { CNetCoreImpl::AttachStub(stub); }
    void DetachProxy(IRmiProxy* proxy) override { CNetCoreImpl::DetachProxy(proxy); }
    void DetachStub(IRmiStub* stub) override { CNetCoreImpl::DetachStub(stub); }
    bool Send(std::span<const HostID> remotes, const RmiContext& context,
              const CSendFragRefs& message) override;
    HostID GetLocalHostID() override;
    void NotifyRmiNotImplemented(const char* name) override { CNetCoreImpl::NotifyRmiNotImplemented(name); }
    void PostCheckReadMessage(const CMessage& message, const char* name) override {
        CNetCoreImpl::PostCheckReadMessage(message, name);
    }
    /// As a destination, the client is this host: a message sent to it comes back as a received one. As
    /// a group member too, it is this host.
    HostID GetHostID() override { return GetLocalHostID(); }
    CriticalSection& GetCriticalSection() override { return m_manager->m_lock; }
    void VizNotify(std::span<const HostID> remotes, const MessageSummary& summary) override;
    void ShowError(const ErrorInfoPtr& record) override { EnqueError(record); }
    void VizLog(HostID sender, RmiID id, const char* name, const std::string& parameters) override;

    bool RouteAndSend(std::span<const HostID> remotes, const RmiContext& context, ByteSpan message) override;
    void EnqueError(const ErrorInfoPtr& error) override;
    void EnqueWarning(const ErrorInfoPtr& warning) override;
    bool HasWorker() const override { return m_worker != nullptr; }
    INetClientEvent* GetEventSink() override {
        const CriticalSectionLock lock(GetCriticalSection());
        return m_eventSink;
    }
    bool NextEncryptCount(HostID host, uint16_t& count) override;
    bool GetExpectedDecryptCount(HostID host, uint16_t& count) override;
    bool IncreaseDecryptCount(HostID host) override;
    HostCipher* GetCryptSessionKey(HostID host) override;
    double GetApplicationValue() override {
        const CriticalSectionLock lock(GetCriticalSection());
        return m_applicationValue;
    }

    void SetEventSink(INetClientEvent* sink) override;
    bool Connect(const ConnectionParam& param) override;
    void Disconnect(double gracefulTimeout, ByteSpan comment) override;
    void Disconnect() override { Disconnect(2.0, {}); }
    void FrameMove(FrameMoveResult* result = nullptr) override;
    bool SendUserMessage(std::span<const HostID> remotes, const RmiContext& context,
                         ByteSpan payload) override;
    ConnectionState GetServerConnectionState(bool* serverUdpWorks = nullptr) override;
    int32_t GetMessageMaxLength() override;

    HostIDArray GetLocalJoinedP2PGroups() override;
    HostIDArray GetGroupMembers(HostID group) override;
    HostIDArray GetHostIDsOfSendDestinations(std::span<const HostID> remotes) override;
    std::optional<PeerInfo> GetPeerInfo(HostID peer) override;
    bool SetHostUserData(HostID host, uint32_t word) override;
    /// The word that `SetHostUserData` stored; 0 for an unknown host.
    uint32_t GetHostUserData(HostID host);

    double GetServerTimeDiff() override;
    double GetServerTime() override;
    double GetServerTimeByHost(HostID host) override;
    double GetGroupServerTime(HostID group) override;
    double GetLastPing(HostID host) override;
    double GetRecentPing(HostID host) override;
    void SetPingFrequencyFactor(double factor) override;
    void SetApplicationValue(double value) override;

    AddrPort GetServerAddress() override;
    AddrPort GetServerTcpAddress() override;
    AddrPort GetLocalTcpAddress() override;
    AddrPort GetLocalUdpAddress() override;
    /// This host's UDP address as the server sees it.
    AddrPort GetUdpAddressSeenByServer();
    AddrPort GetLocalUdpAddressForPeer(HostID peer) override;
    PeerUdpAddresses GetPeerUdpAddresses(HostID peer) override;
    PeerUdpAddresses CloseUdpSocketForPeer(HostID peer) override;
    bool RecreateUdpSocketForPeer(HostID peer) override;
    std::optional<bool> IsBehindNat() override;
    String GetNatDeviceName() override;

    ClientStats GetStats() override;
    /// The counters as one line of the log.
    std::string GetStatsText();
    std::optional<ReliableUdpStats> GetPeerReliableUdpStats(HostID peer) override;
    WorkerSnapshot GetWorkerState() override;
    ManagerValues GetManagerValues() override;
    String GetDiagnosticText() override;
    String GetReservedText() override { return {}; }
    uint32_t GetInternalVersion() override { return m_internalVersion; }
    OptionBytes GetOptionBytes() override;
    double GetMeasuredSendSpeed() override;
    bool DumpLogToFile(const std::string& path) override { return m_keptLog.DumpToFile(path); }
    void TestFailure(SimulatedFailure failure) override;
    CVizAgent& CreateVizAgent(const String& serverAddress, uint16_t port, const String& login) override;
    /// The clock of the TCP layer, of the UDP boards and of the monitoring agent, which is interface
    /// operation 56's.
    double GetAbsoluteTime() const override { return Now(); }
    /// Tells the worker's log.
    void OnSocketWarning(CFastSocket& socket, const std::string& text) override;
    void CheckLock() override {}
    CNetClientWorker* GetWorker() override { return m_worker.get(); }
    bool AssociateSocket(CFastSocket& socket) override;
    CNetClientImpl* GetClient() override { return this; }

    // The delegates of the boards of the UDP socket to the server; the reassembling one serves the peers'
    // sockets too.

    /// A warning, naming the peer at that address.
    void OnBrokenPacket(const AddrPort& sender, const char* text) override;
    std::pmr::memory_resource* GetHeap() override { return &*m_heap; }
    HostID GetHostIDByUdpAddress(const AddrPort& address) override;
    /// Asks the server, through the UDP socket while it is open, how fast our datagrams arrive there.
    void RequestReceiveSpeed(const AddrPort& destination) override;
    /// What the server allows a peer, in bytes per second.
    int32_t GetThroughputLimit() override;
    /// The sockets' datagrams go to the worker; with none, nothing is waiting for them.
    void OnDatagram(CUdpSocket_C& socket, ByteSpan datagram, const AddrPort& sender);

    // The rest is for the library, under the main lock.

    using LocalEvent = std::function<void(INetClientEvent&)>;
    void EnqueLocalEvent(LocalEvent event);
    /// The body is what follows the message's type.
    void EnqueRmi(const MessageOrigin& origin, ByteSpan body);
    void EnqueUserMessage(const MessageOrigin& origin, ByteSpan body);
    void NotifyVizOfState();
    /// Ends the connection's life. The events that it has posted stay unless `dropWork` is set.
    void Cleanup(bool dropWork);
    /// Closes the socket now and destroys it once it cannot be in the middle of an operation.
    void GarbageSocket(std::shared_ptr<CUdpSocket_C> socket);
    /// Discards the recycled sockets that no peer took in time, and lets go of the discarded ones that
    /// have no operation in flight.
    void CollectGarbage(double now);
    void DisposeRecycledSockets();
    /// Lets go of the worker, which leaves the manager first when it is done.
    void DropWorker();
    /// Takes the client out of a list of clients that holds it.
    void LeaveClientList();

    /// The library's own RMI families. Attached like the application's, they keep their ids from every
    /// application family; being internal, they call no hooks and are not monitored.
    /// The server as a destination, with the word of the application's that comes with its messages.
    class ServerAsSendDest final : public ISendDest_C {
    public:
        explicit ServerAsSendDest(CNetClientImpl& owner) : m_owner(owner) {}
        HostID GetHostID() override { return serverHost; }

        CNetClientImpl& m_owner;
        uint32_t m_userData = 0;
    };

    class C2SProxy final : public IRmiProxy {
    public:
        C2SProxy();
        /// `rmi` is a whole message of the family, sent reliably through the client.
        bool Send(ByteSpan rmi);
    };

    class C2CProxy final : public IRmiProxy {
    public:
        C2CProxy();
        bool Send(HostID peer, const RmiContext& context, ByteSpan rmi);
    };

    /// Its handlers are the worker's and run as the RMI arrives, on the worker under the main lock. In
    /// `FrameMove` it declines every RMI, so none of the family ever runs on the application's thread.
    class S2CStub final : public IRmiStub {
    public:
        explicit S2CStub(CNetClientImpl& owner);
        /// `in` stands at the RMI's id; it stays there unless the RMI is of this family.
        bool Process(ByteReader& in);

        CNetClientImpl& m_owner;
    };

    class C2CStub final : public IRmiStub {
    public:
        explicit C2CStub(CNetClientImpl& owner);
        bool Process(ByteReader& in, CRemotePeer_C& peer);

        CNetClientImpl& m_owner;
    };

    /// A received message and the time from which it may be handled.
    struct DelayedReceive {
        Arrival arrival;
        Bytes message;
        double deliveryTime = 0;
    };
    /// Scale and offset in seconds of an artificial delay of the received messages, scale times a draw of
    /// the client's generator plus offset. Nothing sets them.
    struct RandomRange {
        double scale = 0;
        double offset = 0;
    };
    /// The library's clock from Connect until cleanup, held at its last reading between connections.
    class CStopwatch {
    public:
        void Restart() { m_stoppedAt.reset(); }
        void Stop() { m_stoppedAt = Read(); }
        bool IsRunning() const { return !m_stoppedAt; }
        /// Seconds.
        double Read() const { return m_stoppedAt.value_or(Now()); }

    private:
        std::optional<double> m_stoppedAt = 0.0;
    };

private:
    struct WorkItem {
        enum class Kind { localEvent, rmi, userMessage };

        Kind kind;
        CReceivedMessage received;
        LocalEvent event;
    };

    /// One item on its way through the handlers.
    struct Delivery {
        INetClientEvent* sink;
        FrameMoveResult& counts;
        HostID sender = noHost;
        uint32_t hostTag = 0;
        FrameMoveFlags flags;

        void Call(FrameMoveFlags& handler, const auto& call);
    };

    std::optional<WorkItem> PopWorkItem(Delivery& delivery);
    void Deliver(WorkItem& item, Delivery& delivery);
    void DeliverRmi(CReceivedMessage& received, Delivery& delivery);
    void DeliverUserMessage(CReceivedMessage& received, Delivery& delivery);

    /// Asks the connection or a peer under the main lock; without one, answers the result type's default.
    auto AskWorker(const auto& question);
    auto AskPeer(HostID peer, const auto& question);
    uint32_t* FindHostUserData(HostID host);

    // The members, in the order of the object; each ends in the reverse of it.

    /// Of the core's part: made on request, deleted by the destructor outside the main lock.
    std::unique_ptr<CVizAgent> m_vizAgent;

public:
    /// Of the reports of the application's value to the server. The server-ping upkeep gives it its
    /// interval before it is first read, so its first one, 10 seconds, never counts.
    Countdown m_pingAlarm{PingAlarmInterval()};
    /// When the UDP sockets' packet queues were last given the time, at most every 5 ms.
    double m_lastSocketServiceTime = 0;
    /// The keys and counts of the encryption of the messages the client sends itself; from the handshake
    /// until cleanup.
    HostCipher m_selfSessionKey;
    /// Made at the constructor's end, once the manager's lock is known, and ended after every member that
    /// allocates from it.
    std::optional<CFastHeapImpl> m_heap;
    /// The connect-failure or the leave event of this connection has been posted: it gets only one.
    bool m_leaveEventPosted = false;
    /// The pings sent to the server; nothing reads the count.
    int32_t m_pingsSent = 0;
    /// The local clock less the server's, and half a round trip to the server, smoothed and last, in
    /// seconds; 0 until measured.
    double m_serverTimeDiff = 0;
    double m_serverRecentPing = 0;
    double m_serverLastPing = 0;
    /// Sent to the server by UDP, counted by the sends that ask for it.
    uint32_t m_udpMessagesSent = 0;
    /// When the UDP delivery counts were last reported.
    double m_deliveryReportTime = Now() + GetLibrarySettings().deliveryReportInterval;

private:
    CriticalSection m_connectLock;  ///< Taken before the main lock.
    int32_t m_disconnectCallCount = 0;
    int32_t m_connectCallCount = 0;

public:
    /// When the last ping went to the server; restarted by Connect.
    Alarm m_lastPingTime;
    std::unique_ptr<CNetClientWorker> m_worker;
    const std::shared_ptr<CNetClientManager> m_manager = CNetClientManager::GetInstance();
    /// The groups that the server has put the client into, by id, with their members.
    CFastMap<HostID, std::vector<HostID>> m_groups;
    /// When a peer's latency last went to the server; restarted by Connect and by the join.
    double m_lastPeerPingReport = 0;
    /// The pace of the connection trials, which follows the number of trials at once.
    ScaledIntervals m_scaledIntervals;
    /// The router's name has gone to the server in this connection.
    bool m_routerNameSent = false;
    /// Zeroed by Connect and cleanup.
    TrafficCounters m_stats;
    /// Zeroed by Connect and cleanup; nothing reads or counts it.
    int32_t m_statsCounter = 0;
    /// The version of the library's own protocol, which the connect request names.
    const uint32_t m_internalVersion = GetLibrarySettings().protocolVersion;
    /// The server's, from its hello; the defaults after cleanup.
    wire::ServerSettings m_settings{DefaultServerSettings()};
    /// Zeroed by cleanup; nothing reads or counts them.
    int32_t m_cleanupCounters = 0;
    std::pmr::list<DelayedReceive> m_delayedReceives;
    /// The keys and counts of the encryption of the server's messages; from the handshake until cleanup.
    HostCipher m_serverSessionKey;
    CRandom m_random;
    /// From the first time the server asks for it until cleanup.
    std::shared_ptr<CUdpSocket_C> m_udpSocket;
    /// The UDP socket's creation was tried in this connection and failed, so it is not tried again.
    bool m_udpSetupTried = false;
    /// Messages that the client sent itself, on their way back.
    std::pmr::list<CMessage> m_loopbackQueue;
    ServerAsSendDest m_serverAsSendDest{*this};
    /// From Connect until cleanup.
    std::shared_ptr<CServerUdpState_C> m_serverUdp;
    RandomRange m_randomRange;
    /// Given by the server when the client joins; none from Connect and after cleanup.
    HostID m_localHostID = noHost;

private:
    INetClientEvent* m_eventSink = nullptr;

public:
    /// What Connect was given, its address trimmed; the defaults after cleanup.
    ConnectionParam m_connectParam;
    /// The connection to the server, from Connect until cleanup, which hands it to the manager while it
    /// still has a send or a receive outstanding.
    std::shared_ptr<CTcpLayer_C> m_tcpLayer;

private:
    std::pmr::list<WorkItem> m_workQueue;
    std::pmr::list<WorkItem> m_postponedQueue;

public:
    CStopwatch m_clock;
    /// Empty once the application has been warned that it does not call `FrameMove`.
    std::optional<double> m_lastFrameMoveTime;
    /// The other clients that share a group with this one.
    CFastMap<HostID, CRemotePeer_C> m_remotePeers;
    /// Sockets closed in this connection that may still have a send or a receive in flight.
    std::vector<std::shared_ptr<CUdpSocket_C>> m_garbageSockets;
    /// By port. The punched socket of a peer that has left keeps its hole open in case the peer returns.
    CFastMap<uint16_t, std::shared_ptr<CUdpSocket_C>> m_recycledUdpSockets;
    /// The worker's alarm of the sockets' 1-second service, restarted by Connect and cleanup.
    Countdown m_socketServiceCountdown;
    /// The server wants the log.
    bool m_verboseLog = false;
    double m_pingFrequencyFactor = 1.0;
    /// The check of what waits to go to the server, restarted by cleanup.
    Alarm m_sendQueueAlarm;
    SendQueueWatch m_sendQueueWatch;
    KeptLog m_keptLog;
    C2CProxy m_c2cProxy;
    C2CStub m_c2cStub{*this};
    C2SProxy m_c2sProxy;
    S2CStub m_s2cStub{*this};
    /// Seconds between the upkeep alarm's sends, taken by Connect.
    double m_upkeepInterval = GetLibrarySettings().defaultUpkeepInterval;

private:
    uint32_t m_localUserData = 0;

public:
    double m_applicationValue = 0;
    /// The worker's alarm of the sockets' upkeep, restarted by Connect and cleanup.
    Countdown m_upkeepCountdown;
    /// Of the keep-alive of the UDP path to the server: the library's off value while the server has it
    /// off; restarted by Connect.
    Countdown m_udpPingCountdown;
    /// When Connect ran, and then when the last TCP receive ended; 0 after cleanup.
    double m_connectTime = 0;

private:
    OptionBytes m_optionBytes;
};

}  // namespace vantorel::larkmoor::Tolva
