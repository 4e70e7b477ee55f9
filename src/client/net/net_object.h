// What lies behind a network client's two interfaces. Game code includes net_client.h instead.
#pragma once

#include "client/net/net_client.h"
#include "client/net/tolva_client.h"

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

    bool pumping = false;
    bool destroyPending = false;  ///< Destroyed by one of its own events; the pump frees it.

    /// The game lock that stands for the lock record is dropped with the object: otherwise every freed
    /// object would leave its host lock behind, and a later object at the same address would inherit it.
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

    bool trace = false;  ///< [Debug] net_trace.
};
NetRegistry& netRegistry();

bool isOurs(const Tolva::IRmiHost& host);

/// The size of each side's virtual table.
template <class Side>
inline constexpr uint32_t slotCount = std::is_same_v<Side, Tolva::IRmiHost> ? 26 : 57;
/// Whether a slot of that table only logs that it is not implemented and answers 0.
template <class Side>
bool isNotImplemented(uint32_t slot);

void frameMove(Tolva::CNetClient& side);
[[noreturn]] void keepAliveThread();

bool sendMessage(NetObject& object, const Tolva::CMessage& message, const Tolva::SendOpt& options,
                 const HostId* remotes, int32_t count);

using RmiSend = bool(Tolva::IRmiProxy&, const HostId* remotes, int32_t count, const Tolva::RmiContext&,
                     const Tolva::CMessage&, Ptr32<const char16_t> name, uint16_t id);
inline constexpr ClientFunction<0x5d5ac0, RmiSend> rmiSendHandle;
RmiSend rmiSend;
/// What the registration of `rmiSend` answered: the send for hosts that are not network objects.
extern RmiSend* previousSend;

}  // namespace vantorel::net
