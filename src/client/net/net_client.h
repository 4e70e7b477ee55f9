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

/// What the join-complete and server-left events carry.
struct ErrorInfo {
    wire::ErrorType code = wire::ErrorType::ok;
    CLIENT_GAP(4, 16){};
    cstring comment{};
    AddrPort remoteAddress{};
    ByteArray lastMessage{};
    CLIENT_GAP(60, 76){};

    bool ok() const { return code == wire::ErrorType::ok; }
};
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
    static constexpr VirtualMethod<8, void(Side&, Name)> rmiNotHandled{};
    static constexpr VirtualMethod<9, void(Side&, const Tolva::CMessage&, Name)> argumentsRead{};
    static constexpr VirtualMethod<11, Tolva::CriticalSection&(Side&)> lockRecord{};
    static constexpr VirtualMethod<13, void(Side&)> sendNotice{};
    static constexpr VirtualMethod<14, void(Side&, HostId, uint16_t id, Name, const char16_t* text)>
        callNotice{};
};

struct NetClientSlots : HostSlots<Tolva::CNetClient> {
    using Client = Tolva::CNetClient;

    static constexpr VirtualMethod<15, bool(Client&, const Tolva::ConnectionParam&)> connect{};
    static constexpr VirtualMethod<16, void(Client&)> disconnectAlso{};
    static constexpr VirtualMethod<17, void(Client&)> disconnect{};
    static constexpr VirtualMethod<19, void(Client&)> frameMove{};
    static constexpr VirtualMethod<32, double(Client&)> serverTime{};
    static constexpr VirtualMethod<33, bool(Client&, bool* out)> usesUdp{};
    static constexpr VirtualMethod<35, void(Client&, Tolva::INetClientEvent*)> setEventSink{};
    static constexpr VirtualMethod<37, double(Client&, HostId)> recentPing{};
};

struct EventSlots {
    using Sink = Tolva::INetClientEvent;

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
namespace client {
/// The factory where the connection objects reach it.
inline constexpr ClientFunction<0x5f59b0, Tolva::CNetClient*()> create;
}  // namespace client
/// Destroys the client, if there is one, and clears the field. Safe inside one of its own events.
void releaseNetClient(Ptr32<Tolva::CNetClient>& client);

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
