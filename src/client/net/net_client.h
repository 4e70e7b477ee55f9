// A network client as the game sees it: an object in the game heap, used through its virtual table.
#pragma once

#include "client/net/message.h"
#include "client/net/rmi.h"

namespace vantorel {
namespace Tolva {

struct ConnectionParam {
    cstring address;
    uint16_t port = 0;
    wire::Guid protocol{};
    ByteArray userData{};
    uint64_t reserved = 0;
};
CLIENT_OFFSET(ConnectionParam, protocol, 8);
CLIENT_OFFSET(ConnectionParam, reserved, 56);

/// What the join-complete, server-left, error and warning events carry.
struct ErrorInfo {
    wire::ErrorType code = wire::ErrorType::ok;
    int32_t detail = 0;       ///< 0 when not given.
    int32_t socketError = 0;  ///< 0 when not given.
    HostId remote = noHost;
    cstring comment{};
    AddrPort remoteAddress{};
    ByteArray lastMessage{};
    CLIENT_GAP(60, 76){};

    bool ok() const { return code == wire::ErrorType::ok; }
};
CLIENT_OFFSET(ErrorInfo, remote, 12);
CLIENT_OFFSET(ErrorInfo, lastMessage, 32);
CLIENT_SIZE(ErrorInfo, 76);

/// How a ready message is to travel.
struct SendOpt {
    uint32_t reliable = 1;
    CLIENT_GAP(4, 32){};
    uint8_t priority = 3;
    uint32_t encryption = 0;
    CLIENT_GAP(40, 44){};
    bool loopback = true;
};
CLIENT_OFFSET(SendOpt, encryption, 36);

using HostIdArray = FastArray<HostId>;

/// Traffic since the connection began, and what the peers are now.
struct ClientStats {
    uint64_t tcpReceivedBytes = 0;
    uint64_t tcpSentBytes = 0;
    uint64_t udpSentCount = 0;
    uint64_t udpSentBytes = 0;
    uint64_t udpReceivedCount = 0;
    uint64_t udpReceivedBytes = 0;
    int32_t peerCount = 0;
    bool serverUdpWorks = false;
    int32_t directPeerCount = 0;  ///< Not relayed.
};
CLIENT_OFFSET(ClientStats, peerCount, 48);
CLIENT_OFFSET(ClientStats, directPeerCount, 56);
CLIENT_SIZE(ClientStats, 64);

/// What is known of one peer. Its addresses are those of its UDP socket, as it and the server see it.
struct PeerInfo {
    HostId host = noHost;
    AddrPort externalAddress{};
    AddrPort internalAddress{};
    double recentPing = 0;
    int32_t queuedBytes = 0;
    int32_t messagesSent = 0;     ///< Directly.
    int32_t messagesArrived = 0;  ///< Of those, as the peer last reported.
    HostIdArray groups;
    bool relayed = true;
    bool behindNat = false;
    uint32_t userData = 0;
    double applicationValue = 0;  ///< The peer's own, as its pings tell.
};
CLIENT_OFFSET(PeerInfo, internalAddress, 16);
CLIENT_OFFSET(PeerInfo, recentPing, 32);
CLIENT_OFFSET(PeerInfo, groups, 52);
CLIENT_OFFSET(PeerInfo, relayed, 80);
CLIENT_OFFSET(PeerInfo, userData, 84);
CLIENT_OFFSET(PeerInfo, applicationValue, 88);
CLIENT_SIZE(PeerInfo, 96);

/// The public state of a connection.
enum class ConnectionState : int32_t { disconnected, connecting, connected, disconnecting };

struct VizAgent;
struct ReliableUdpStats;

/// The side of a network client that its proxies and stubs see.
struct IRmiHost {
    VirtualTable table;
};

/// The side of a network client that its connection object uses. For the main thread only.
struct CNetClient {
    VirtualTable table;

    void setEventSink(INetClientEvent* sink);
    void attach(IRmiProxy& proxy);
    void attach(IRmiStub& stub);

    /// Only starts the attempt; the outcome is a join-complete event.
    bool connect(const ConnectionParam& param);
    void disconnect();
    /// Delivers the events and RMIs that have arrived.
    void frameMove();

    double serverTime();
    bool usesUdp();
    /// The last round trip to the server or a peer, in seconds; negative until measured.
    double recentPing(HostId host);
};

}  // namespace Tolva

/// The slots that both sides of a network client have.
template <class Side>
struct HostSlots {
    using Name = Ptr32<const char16_t>;

    static constexpr VirtualMethod<0, Side*(Side&, uint32_t deleteFlags)> destroy{};
    static constexpr VirtualMethod<1, bool(Side&, Tolva::IRmiProxy&)> attachProxy{};
    static constexpr VirtualMethod<2, bool(Side&, Tolva::IRmiStub&)> attachStub{};
    static constexpr VirtualMethod<3, bool(Side&, Tolva::IRmiProxy&)> detachProxy{};
    static constexpr VirtualMethod<4, bool(Side&, Tolva::IRmiStub&)> detachStub{};
    static constexpr VirtualMethod<5, bool(Side&, const Tolva::CMessage&, const Tolva::SendOpt&,
                                           const HostId* remotes, int32_t count)>
        sendMessage{};
    static constexpr VirtualMethod<6, HostId(Side&)> getLocalHostId{};
    /// Takes over the caller's reference to an error record.
    static constexpr VirtualMethod<7, void(Side&, Ptr32<Tolva::SharedBlock> error)> showError{};
    static constexpr VirtualMethod<8, void(Side&, Name)> rmiNotHandled{};
    static constexpr VirtualMethod<9, void(Side&, const Tolva::CMessage&, Name)> argumentsRead{};
    static constexpr VirtualMethod<10,
                                   void(Side&, const HostId* remotes, int32_t count, Tolva::HostIdArray& out)>
        getHostIdsOfSendDestinations{};
    static constexpr VirtualMethod<11, Tolva::CriticalSection&(Side&)> lockRecord{};
    static constexpr VirtualMethod<12, Tolva::VizAgent*(Side&, const cstring& server, uint16_t port,
                                                        const cstring& login)>
        createVizAgent{};
    static constexpr VirtualMethod<13, void(Side&)> sendNotice{};
    static constexpr VirtualMethod<14, void(Side&, HostId, uint16_t id, Name, const char16_t* text)>
        callNotice{};
};

/// What only the proxies' and stubs' side has: routing, the error queue and the encryption counters.
struct RmiHostSlots : HostSlots<Tolva::IRmiHost> {
    using Host = Tolva::IRmiHost;

    static constexpr VirtualMethod<15, bool(Host&, const Tolva::SendFragments&, const Tolva::SendOpt&,
                                            const HostId* remotes, int32_t count)>
        routeAndSend{};
    static constexpr VirtualMethod<16, void(Host&, const Tolva::ErrorInfo&)> enqueError{};
    static constexpr VirtualMethod<17, void(Host&, const Tolva::ErrorInfo&)> enqueWarning{};
    static constexpr VirtualMethod<18, bool(Host&)> hasWorker{};
    static constexpr VirtualMethod<19, Tolva::INetClientEvent*(Host&)> getEventSink{};
    static constexpr VirtualMethod<20, bool(Host&, HostId, uint16_t* count)> nextEncryptCount{};
    static constexpr VirtualMethod<21, bool(Host&, HostId, uint16_t* count)> getExpectedDecryptCount{};
    static constexpr VirtualMethod<22, bool(Host&, HostId)> increaseDecryptCount{};
    static constexpr VirtualMethod<23, Ptr32<Tolva::SharedBlock>(Host&, HostId)> getCryptSessionKey{};
    static constexpr VirtualMethod<24, int32_t(Host&)> getMessageMaxLength{};
    static constexpr VirtualMethod<25, double(Host&)> applicationValue{};
};

struct NetClientSlots : HostSlots<Tolva::CNetClient> {
    using Client = Tolva::CNetClient;

    using Address = Tolva::AddrPort;

    static constexpr VirtualMethod<15, bool(Client&, const Tolva::ConnectionParam&)> connect{};
    static constexpr VirtualMethod<16, void(Client&)> disconnectAlso{};
    static constexpr VirtualMethod<17, void(Client&)> disconnect{};
    static constexpr VirtualMethod<18, cstring(Client&)> getDiagnosticText{};
    static constexpr VirtualMethod<19, void(Client&)> frameMove{};
    static constexpr VirtualMethod<20, void(Client&, HostId group, Tolva::HostIdArray& out)>
        getGroupMembers{};
    static constexpr VirtualMethod<21, double(Client&, HostId)> getServerTimeByHost{};
    static constexpr VirtualMethod<22, cstring(Client&)> getNatDeviceName{};
    static constexpr VirtualMethod<23, void(Client&, Tolva::HostIdArray& out)> getLocalJoinedGroups{};
    static constexpr VirtualMethod<24, void(Client&, Tolva::ClientStats& out)> getStats{};
    static constexpr VirtualMethod<25, double(Client&, HostId group)> getGroupServerTime{};
    static constexpr VirtualMethod<26, Address(Client&, HostId)> getLocalUdpAddressForPeer{};
    static constexpr VirtualMethod<27, bool(Client&, HostId, Address& internal, Address& external,
                                            Address& local)>
        getPeerUdpAddresses{};
    static constexpr VirtualMethod<28, Address(Client&)> getServerAddress{};
    static constexpr VirtualMethod<29, bool(Client&, HostId, Tolva::PeerInfo& out)> getPeerInfo{};
    static constexpr VirtualMethod<30, bool(Client&, HostId, uint32_t word)> setHostUserData{};
    /// Our clock minus the server's, in seconds.
    static constexpr VirtualMethod<31, double(Client&)> getServerTimeDiff{};
    static constexpr VirtualMethod<32, double(Client&)> serverTime{};
    static constexpr VirtualMethod<33, bool(Client&, bool* out)> usesUdp{};
    static constexpr VirtualMethod<34, Tolva::ConnectionState(Client&, bool* serverUdpWorks)>
        getServerConnectionState{};
    static constexpr VirtualMethod<35, void(Client&, Tolva::INetClientEvent*)> setEventSink{};
    static constexpr VirtualMethod<36, double(Client&, HostId)> getLastPing{};
    static constexpr VirtualMethod<37, double(Client&, HostId)> recentPing{};
    static constexpr VirtualMethod<38, bool(Client&, HostId, Address& internal, Address& external,
                                            Address& local)>
        closeUdpSocketForPeer{};
    static constexpr VirtualMethod<39, bool(Client&, HostId)> recreateUdpSocketForPeer{};
    static constexpr VirtualMethod<40, void(Client&, int32_t kind)> testFailure{};
    static constexpr VirtualMethod<41, void(Client&, double)> setPingFrequencyFactor{};
    static constexpr VirtualMethod<42, bool(Client&, HostId, Tolva::ReliableUdpStats& out)>
        getPeerReliableUdpStats{};
    static constexpr VirtualMethod<43, bool(Client&, bool* behindNat)> isBehindNat{};
    static constexpr VirtualMethod<44, double(Client&)> getMeasuredSendSpeed{};
    static constexpr VirtualMethod<45, uint32_t(Client&)> getInternalVersion{};
    static constexpr VirtualMethod<46, int32_t(Client&)> getMessageMaxLength{};
    static constexpr VirtualMethod<47, Address(Client&)> getServerTcpAddress{};
    static constexpr VirtualMethod<48, void(Client&, int32_t* connections, int32_t* disconnects)>
        getManagerValues{};
    static constexpr VirtualMethod<49, void(Client&, double)> setApplicationValue{};
    static constexpr VirtualMethod<50, bool(Client&, const HostId* remotes, int32_t count,
                                            const Tolva::RmiContext&, const uint8_t* payload, int32_t length)>
        sendUserMessage{};
    static constexpr VirtualMethod<51, bool(Client&, const char16_t* path)> dumpLogToFile{};
    static constexpr VirtualMethod<52, Address(Client&)> getLocalTcpAddress{};
    static constexpr VirtualMethod<53, Address(Client&)> getLocalUdpAddress{};
    static constexpr VirtualMethod<54, cstring(Client&)> getReservedText{};
    static constexpr VirtualMethod<55, void(Client&, uint16_t* word, uint8_t* byte)> getOptionBytes{};
    static constexpr VirtualMethod<56, double(Client&)> getAbsoluteTime{};
};

struct EventSlots {
    using Sink = Tolva::INetClientEvent;

    static constexpr VirtualMethod<1, void(Sink&, const Tolva::ErrorInfo&)> error{};
    static constexpr VirtualMethod<2, void(Sink&, const Tolva::ErrorInfo&)> warning{};
    static constexpr VirtualMethod<7, void(Sink&, const Tolva::ErrorInfo&, const Tolva::ByteArray&)>
        joinComplete{};
    static constexpr VirtualMethod<8, void(Sink&, const Tolva::ErrorInfo&)> serverLeft{};
    static constexpr VirtualMethod<9, void(Sink&, HostId member, HostId group, uint32_t members,
                                           const Tolva::ByteArray&)>
        memberJoined{};
    static constexpr VirtualMethod<10, void(Sink&, HostId member, HostId group, uint32_t members)>
        memberLeft{};
};

namespace net {
/// The networking library's client factory: a new network object, seen from its `CNetClient` side.
Tolva::CNetClient* create();
}  // namespace net
/// Destroys the client, if there is one, and clears the field. Safe inside one of its own events.
void releaseNetClient(Ptr32<Tolva::CNetClient>& client);
/// Ends the connection as if it had been lost: its event sink hears that the server left.
void dropConnection(Tolva::CNetClient& client);

// The game's own additions to the game server's RMIs: an id from this range, then bytes.
inline constexpr uint16_t firstExtensionId = 0xfcd0;
inline constexpr uint16_t lastExtensionId = 0xfce3;

/// Sends reliably to the server that last sent an extension message. False when none has.
bool sendGameExtension(uint16_t id, ByteSpan body);

using ExtensionHandler = void (*)(uint16_t id, ByteSpan body);
/// Names the function that gets the server's extension messages, and answers the previous one.
ExtensionHandler setExtensionHandler(ExtensionHandler handler);

void installOwnNet();

}  // namespace vantorel
