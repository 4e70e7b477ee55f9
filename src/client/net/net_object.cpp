/*
 * Fills two virtual tables with functions that recover the one NetObject behind whichever side was
 * called, take its `section` and forward to its TolvaClient. Slots without such a function keep a
 * stub that logs and returns 0. `installOwnNet` must fill the tables before it replaces the
 * factory, because `create` hands out objects that hold nothing but the tables' addresses. Objects
 * also sit in a shared registry, which `create` and `destroy` change under its own mutex.
 */
#include "client/net/net_object.h"

#include "client/host/log.h"
#include "client/host/patches.h"
#include "client/host/settings.h"
#include "client/net/peer_groups.h"
#include "client/runtime/memory.h"
#include "os/text.h"

#include <algorithm>

namespace vantorel {
namespace net {
namespace {

using Tolva::CNetClient;
using Tolva::IRmiHost;

constexpr Global<uint8_t> lookasideGuard{0x9ea508};

using ThreadStart = uint32_t (*)(void* argument);
constexpr Import<0x6b61c8, void*(void* attributes, size_t stackSize, ThreadStart start, void* argument,
                                 uint32_t flags, uint32_t* threadId)>
    createThread;

// `keepAliveThread` is declared noreturn, so no exit code is needed although the signature
// promises one.
uint32_t keepAliveStart(void*) {
    keepAliveThread();
}

/// The handles of the host functions behind one side.
template <class Side>
std::array<uint32_t, slotCount<Side>> slots;

/// What each slot holds before a function of its own is served there.
template <class Side>
std::array<uint32_t, slotCount<Side>> notImplementedSlots;

// An object stores just this address, so all objects of a side share one array, and `isOurs` can
// recognise them by it.
template <class Side>
VirtualTable tableOf() {
    return {arenaAddress(slots<Side>.data())};
}

/// The entries of the library's two interfaces that the game never calls, each of which only says once
/// that it was called. The game reaches a network object through `HostSlots` and `NetClientSlots` alone:
/// its connection classes destroy (0), attach (1, 2), connect (15), disconnect (16, 17), pump (19), set
/// their event sink (35) and ask for the server's time (32), direct paths (33) and pings (37); its
/// proxies send (5) under the lock record (11); its stubs report through 8, 9 and 14. Detaching (3, 4)
/// and the send notice (13) have work of their own though the game does not use them. Nothing calls
/// `IRmiHost` 6, 7, 10, 12 and 15 to 25, nor `CNetClient` 6, 7, 10, 12, 18, 20 to 31, 34, 36 and 38 to 56,
/// and every end-to-end test fails on the line one of them writes.
template <class Side, uint32_t Slot>
uint32_t notImplemented() {
    // Each pair of side and slot is its own instantiation with its own flag, so one noisy slot
    // does not silence another. The log shows the byte offset: slot 6 appears as 0x18.
    static bool logged = false;
    if (!std::exchange(logged, true))
        log("own_net: %s slot 0x%x called (not implemented, 0 returned)",
            std::is_same_v<Side, IRmiHost> ? "IRmiHost" : "CNetClient", Slot * 4);
    return 0;
}

// Takes the object out of the registry first, so nobody can find it there while it is torn down.
// The registry guard ends before `section` is taken. The returned pointer is just an address once
// the object has been freed.
template <class Side>
Side* destroy(Side& side, uint32_t deleteFlags) {
    NetObject& object = NetObject::of(side);
    {
        NetRegistry& registry = netRegistry();
        const std::lock_guard guard(registry.mutex);
        registry.objects.erase(&object);
        if (registry.gameConnection == &object)
            registry.gameConnection = nullptr;
    }
    {
        // This scope has to close before `gameDelete`, because the mutex being held is a member of
        // the object.
        const std::lock_guard guard(object.section);
        object.client.disconnect();
        // Proxies and stubs can outlive the object. With a null host, a later send through such a
        // proxy returns false instead of following a stale pointer.
        for (Tolva::IRmiProxy* proxy : object.attachedProxies)
            proxy->host = nullptr;
        for (Tolva::IRmiStub* stub : object.attachedStubs)
            stub->host = nullptr;
    }
    // While the pump runs, its caller still uses the object, so freeing is left to the pump.
    // Without `alsoFree` the memory stays with the caller.
    if ((deleteFlags & alsoFree) && object.pumping)
        object.destroyPending = true;
    else if (deleteFlags & alsoFree)
        gameDelete(&object);
    return &side;
}

// Overloading on the endpoint type picks the list, which lets `attach` and `detach` be one
// template for proxies and stubs.
auto& attachedLike(NetObject& object, const Tolva::IRmiProxy&) {
    return object.attachedProxies;
}
auto& attachedLike(NetObject& object, const Tolva::IRmiStub&) {
    return object.attachedStubs;
}

// The endpoint is given the host side even when the call came through the client side, since
// endpoints only know an `IRmiHost`. Attaching twice leaves a single list entry.
template <class Side, class Endpoint>
bool attach(Side& side, Endpoint& endpoint) {
    NetObject& object = NetObject::of(side);
    const std::lock_guard guard(object.section);
    endpoint.host = &object.hostSide;
    auto& attached = attachedLike(object, endpoint);
    if (std::ranges::find(attached, &endpoint) == attached.end())
        attached.push_back(&endpoint);
    return true;
}

// The host is cleared even if the endpoint was not in the list.
template <class Side, class Endpoint>
bool detach(Side& side, Endpoint& endpoint) {
    NetObject& object = NetObject::of(side);
    const std::lock_guard guard(object.section);
    std::erase(attachedLike(object, endpoint), &endpoint);
    endpoint.host = nullptr;
    return true;
}

bool connect(CNetClient& side, const Tolva::ConnectionParam& param) {
    NetObject& object = NetObject::of(side);
    // The address is converted before the lock is taken, so `section` is held only for the
    // connection itself.
    const std::string host = toCodePage(ansiCodePage(), param.address.view());
    const std::lock_guard guard(object.section);
    object.port = param.port;
    log("own_net: Connect %s:%u", host.c_str(), param.port);
    return object.client.connect(host, param.port, param.protocol, {});
}

void disconnect(CNetClient& side) {
    NetObject& object = NetObject::of(side);
    const std::lock_guard guard(object.section);
    log("own_net: Disconnect (port %u)", object.port);
    object.client.disconnect();
}

double serverTime(CNetClient& side) {
    NetObject& object = NetObject::of(side);
    const std::lock_guard guard(object.section);
    return object.client.serverTimeSec();
}

// The answer goes both to the return value and to `out`, which may be null. The lock is released
// before `out` is written.
bool usesUdp(CNetClient& side, bool* out) {
    NetObject& object = NetObject::of(side);
    const bool direct = [&] {
        const std::lock_guard guard(object.section);
        return object.client.anyDirectPath();
    }();
    if (out)
        *out = direct;
    return direct;
}

void setEventSink(CNetClient& side, Tolva::INetClientEvent* sink) {
    NetObject& object = NetObject::of(side);
    const std::lock_guard guard(object.section);
    object.sink = sink;
}

double recentPing(CNetClient& side, HostId host) {
    NetObject& object = NetObject::of(side);
    const std::lock_guard guard(object.section);
    return host == serverHost ? object.client.serverPingSec() : object.client.peerPingSec(host);
}

// `type_identity_t` keeps the second parameter out of deduction, so the slot's declaration alone
// fixes the signature. That is what selects the right instantiation when a template such as
// `attach` or a generic lambda is passed.
template <uint32_t Slot, class Result, class Side, class... Args>
void serve(VirtualMethod<Slot, Result(Side&, Args...)>,
           std::type_identity_t<Result (*)(Side&, Args...)> host) {
    slots<Side>[Slot] = CodePointer<Result(Side&, Args...)>(host).value;
}

/// For the notices that only a monitoring tool would want.
template <uint32_t Slot, class... Args>
void ignore(VirtualMethod<Slot, void(Args...)> notice) {
    serve(notice, [](Args...) {});
}

template <class Side>
void buildHostSlots() {
    // Instantiates one stub for each slot number from 0 to `slotCount` - 1. This array stays
    // unchanged afterwards, as `isNotImplemented` compares against it.
    notImplementedSlots<Side> = []<uint32_t... Slot>(std::integer_sequence<uint32_t, Slot...>) {
        return std::array{CodePointer<uint32_t()>(notImplemented<Side, Slot>).value...};
    }
    (std::make_integer_sequence<uint32_t, slotCount<Side>>());
    // Has to come before the `serve` calls, since it overwrites the whole table.
    slots<Side> = notImplementedSlots<Side>;

    using Slots = HostSlots<Side>;
    serve(Slots::destroy, destroy);
    serve(Slots::attachProxy, attach);
    serve(Slots::attachStub, attach);
    serve(Slots::detachProxy, detach);
    serve(Slots::detachStub, detach);
    serve(Slots::sendMessage,
          [](Side& side, const auto& message, const auto& options, auto remotes, auto count) {
              return sendMessage(NetObject::of(side), message, options, remotes, count);
          });
    serve(
        Slots::lockRecord, [](Side & side) -> auto& { return NetObject::of(side).lock; });
    ignore(Slots::rmiNotHandled);
    ignore(Slots::argumentsRead);
    ignore(Slots::sendNotice);
    ignore(Slots::callNotice);
}

// The client's own slots are served after `buildHostSlots<CNetClient>`, which would otherwise
// reset them to stubs.
void buildTables() {
    buildHostSlots<IRmiHost>();
    buildHostSlots<CNetClient>();
    serve(NetClientSlots::connect, connect);
    serve(NetClientSlots::disconnectAlso, disconnect);
    serve(NetClientSlots::disconnect, disconnect);
    serve(NetClientSlots::frameMove, frameMove);
    serve(NetClientSlots::serverTime, serverTime);
    serve(NetClientSlots::usesUdp, usesUdp);
    serve(NetClientSlots::setEventSink, setEventSink);
    serve(NetClientSlots::recentPing, recentPing);
}

}  // namespace

RmiSend* previousSend = nullptr;

NetRegistry& netRegistry() {
    // Never destroyed: the keep-alive thread outlives every static object.
    static NetRegistry& registry = *new NetRegistry;
    return registry;
}

bool isOurs(const IRmiHost& host) {
    return toPtr(host.table.address) == slots<IRmiHost>.data();
}

// The range check comes first so that a number past the table is not read: slot 26 of `IRmiHost`
// answers false, as its last slot is 25.
template <class Side>
bool isNotImplemented(uint32_t slot) {
    return slot < slotCount<Side> && slots<Side>[slot] == notImplementedSlots<Side>[slot];
}
// The template's body is in this source file, so other files can link only against the sides
// instantiated here.
template bool isNotImplemented<IRmiHost>(uint32_t slot);
template bool isNotImplemented<CNetClient>(uint32_t slot);

}  // namespace net

// This and the following members go through the slots of the client's own table rather than
// calling the functions above directly.
void Tolva::CNetClient::setEventSink(INetClientEvent* sink) {
    NetClientSlots::setEventSink(*this, sink);
}
void Tolva::CNetClient::attach(IRmiProxy& proxy) {
    NetClientSlots::attachProxy(*this, proxy);
}
void Tolva::CNetClient::attach(IRmiStub& stub) {
    NetClientSlots::attachStub(*this, stub);
}
bool Tolva::CNetClient::connect(const ConnectionParam& param) {
    return NetClientSlots::connect(*this, param);
}
void Tolva::CNetClient::disconnect() {
    NetClientSlots::disconnect(*this);
}
void Tolva::CNetClient::frameMove() {
    NetClientSlots::frameMove(*this);
}
double Tolva::CNetClient::serverTime() {
    return NetClientSlots::serverTime(*this);
}
bool Tolva::CNetClient::usesUdp() {
    return NetClientSlots::usesUdp(*this, nullptr);
}
double Tolva::CNetClient::recentPing(HostId host) {
    return NetClientSlots::recentPing(*this, host);
}

// Unlike the members above, this reaches straight into the NetObject without a slot, so the client
// must be one that `net::create` made.
bool isGroupMember(Tolva::CNetClient* client, HostId group, HostId host) {
    if (!client)
        return false;
    net::NetObject& object = net::NetObject::of(*client);
    const std::lock_guard guard(object.section);
    return object.client.isGroupMember(group, host);
}

// The object enters the registry last, when its tables, lock and log hook are ready for other
// threads. The caller gets the client side, 76 bytes into the object, and `NetObject::of`
// subtracts that again.
Tolva::CNetClient* net::create() {
    net::NetObject* object = gameNew<net::NetObject>();
    object->hostSide.table = net::tableOf<Tolva::IRmiHost>();
    object->clientSide.table = net::tableOf<Tolva::CNetClient>();
    constructLock(object->lock);
    object->client.logHook = [](const std::string& text) { log("own_net: %s", text.c_str()); };

    net::NetRegistry& registry = net::netRegistry();
    const std::lock_guard guard(registry.mutex);
    registry.objects.insert(object);
    return &object->clientSide;
}

// The caller's pointer is nulled before the object is destroyed, so a second release, even one
// made during the destruction, does nothing.
void releaseNetClient(Ptr32<Tolva::CNetClient>& client) {
    if (Tolva::CNetClient* released = std::exchange(client, nullptr))
        NetClientSlots::destroy(*released, alsoFree);
}

void installOwnNet() {
    net::buildTables();
    void* const previous =
        replaceQuiet(row(net::rmiSendHandle, "6a ff 68 da f0 69 00", net::rmiSend, nullptr));
    net::previousSend = reinterpret_cast<net::RmiSend*>(codeAddress(reinterpret_cast<uintptr_t>(previous)));
    void* const factory = replaceQuiet(row(client::create, "6a ff 68 2b 2d 6a 00", net::create, nullptr));
    // Both replacements are required. Otherwise the keep-alive thread is not started.
    if (!previous || !factory)
        return log("own_net: not installed");
    // Set before the thread starts, because `trace` is not covered by the registry's mutex.
    net::netRegistry().trace = settingInt("Debug", "net_trace", 0) != 0;
    log("own_net: on; TolvaNet's lookaside allocator %s",
        *net::lookasideGuard & 1 ? "was already used" : "unused");
    net::createThread(nullptr, 0, net::keepAliveStart, nullptr, 0, nullptr);
}

}  // namespace vantorel
