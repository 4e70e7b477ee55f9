// What lies behind a network client's two interfaces. Game code includes net_client.h instead.
#pragma once

#include "client/net/net_client.h"
#include "client/net/tolva_client.h"

#include <map>
#include <mutex>

namespace vantorel::net {

struct NetObject {
    Tolva::IRmiHost hostSide;
    CLIENT_GAP(4, 76);
    Tolva::CNetClient clientSide;
    Tolva::CriticalSection lock;  ///< Held by proxies around a send; taken before `section`.

    /// Guards the members below against the keep-alive thread. Never held while game code runs.
    std::mutex section;
    TolvaClient client;
    Tolva::INetClientEvent* sink = nullptr;
    std::vector<Tolva::IRmiProxy*> attachedProxies;
    std::vector<Tolva::IRmiStub*> attachedStubs;
    uint16_t port = 0;
    double pingFrequencyFactor = 1;

    /// What lasts for one connection besides what `client` keeps.
    struct Connection {
        /// The application's words for the server, this host and its peers.
        std::map<HostId, uint32_t> userData;
        /// This host's own encryption serials. Nothing is encrypted to oneself, but they count as the
        /// library's do.
        uint16_t localSealCount = 0;
        uint16_t localOpenCount = 0;
    } connection;

    bool pumping = false;
    bool destroyPending = false;  ///< Destroyed by one of its own events; the pump frees it.

    // Kept for their capacity.
    Work event;
    std::vector<Tolva::IRmiStub*> offeredStubs;
    ByteWriter outgoing;

    ~NetObject() { destroyLock(lock); }

    static NetObject& of(Tolva::IRmiHost& side) { return reinterpret_cast<NetObject&>(side); }
    static NetObject& of(Tolva::CNetClient& side) {
        return *reinterpret_cast<NetObject*>(reinterpret_cast<uint8_t*>(&side) -
                                             offsetof(NetObject, clientSide));
    }
};
CLIENT_OFFSET(NetObject, clientSide, 76);
CLIENT_OFFSET(NetObject, lock, 80);

struct NetRegistry {
    /// Guards `objects` and `gameConnection`; taken before an object's `section`.
    std::mutex mutex;
    std::set<NetObject*> objects;
    NetObject* gameConnection = nullptr;

    bool trace = false;           ///< [Debug] net_trace.
    int32_t disconnectCalls = 0;  ///< By every object, since the program started.
};
NetRegistry& netRegistry();

bool isOurs(const Tolva::IRmiHost& host);

/// The size of each side's virtual table.
template <class Side>
inline constexpr uint32_t slotCount = std::is_same_v<Side, Tolva::IRmiHost> ? 26 : 57;

/// Puts a host function into a slot of one side's table.
template <class Side>
void setSlot(uint32_t slot, uint32_t handle);

template <uint32_t Slot, class Result, class Side, class... Args>
void serve(VirtualMethod<Slot, Result(Side&, Args...)>,
           std::type_identity_t<Result (*)(Side&, Args...)> host) {
    static_assert(Slot < slotCount<Side>);
    setSlot<Side>(Slot, CodePointer<Result(Side&, Args...)>(host).value);
}

/// The library's queries, its error queue, its counters and the sends beside the proxies'.
void serveLibraryOperations();

void frameMove(Tolva::CNetClient& side);
[[noreturn]] void keepAliveThread();

bool sendMessage(NetObject& object, const Tolva::CMessage& message, const Tolva::SendOpt& options,
                 const HostId* remotes, int32_t count);
/// Sends the fragments as one message.
bool routeAndSend(Tolva::IRmiHost& side, const Tolva::SendFragments& fragments, const Tolva::SendOpt& options,
                  const HostId* remotes, int32_t count);
/// Sends a user message, the payload behind its type and length, through the client's send slot.
bool sendUserMessage(Tolva::CNetClient& side, const HostId* remotes, int32_t count,
                     const Tolva::RmiContext& context, const uint8_t* payload, int32_t length);

using RmiSend = bool(Tolva::IRmiProxy&, const HostId* remotes, int32_t count, const Tolva::RmiContext&,
                     const Tolva::CMessage&, Ptr32<const char16_t> name, uint16_t id);
inline constexpr ClientFunction<0x5d5ac0, RmiSend> rmiSendHandle;
RmiSend rmiSend;

}  // namespace vantorel::net
