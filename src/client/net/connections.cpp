/*
 * Sets up, connects and tears down the network side of the session, game and messenger clients.
 * Each has an event sink, proxies and stubs inside its own object, with tables installed by
 * address. Setting up creates a net client, gives it the sink and attaches proxies before stubs;
 * openNetClient does this in one go, while the construct and attach functions do it in stages.
 * Closing releases the net client before the parts it was given. connectTo starts a connection
 * with the protocol id from a configuration that guidStatic builds on first use. The functions at
 * the end register replacements by address and describe the tables to the image.
 */
#include "client/net/connections.h"

#include "client/net/proxies.h"
#include "client/net/stub_table.h"
#include "client/net/stubs.h"
#include "client/runtime/c_runtime.h"
#include "client/state/follower.h"

namespace vantorel {
namespace {

using Tolva::INetClientEvent;

// Names storage at a fixed address; the object in it does not exist until guidStatic has run its
// constructor.
constexpr Global<ConnectionConfig> theConnectionConfig{0x9e9e20};
/// Bit 0: the configuration is built.
constexpr Global<uint32_t> connectionConfigGuard{0x9e9e4c};
constexpr Global<Tolva::CriticalSection> connectionConfigLock{0x9e9e50};
/// Set until the configuration is first asked for; only then is the lock taken.
constexpr Global<bool> connectionConfigUnused{0x9e58a0};

// Fills each slot for which a table names no handler of its own.
constexpr Address ignoreEvent = 0x511640;

/// The slots of an event table that lead somewhere.
struct EventTable {
    VirtualTable table;
    SlotTarget deletingDestructor;
    SlotTarget joinComplete = ignoreEvent;
    SlotTarget serverLeft = ignoreEvent;
    SlotTarget memberJoined = ignoreEvent;
};

// The values follow the member order of EventTable, and those left out lead to ignoreEvent. So the
// core and base tables name nothing but a destructor, and the session table ignores joining
// members.
constexpr EventTable coreEvents{{0x6c18c0}, 0x510eb0};
constexpr EventTable baseEvents{{0x6c1880}, 0x510e80};
constexpr EventTable sessionEvents{{0x6c5274}, 0x59c2a0, client::sessionJoinComplete, client::sessionOnLeave};
constexpr EventTable gameEvents{
    {0x6c16f4}, 0x506b30, client::gameJoinComplete, client::gameOnLeave, 0x508bd0};
constexpr EventTable messengerEvents{
    {0x6c299c}, 0x528cd0, client::messengerJoinComplete, client::messengerOnLeave, 0x5331b0};

void describeEvents(ImageBuilder& image, const EventTable& events) {
    constexpr size_t slotCount = 15;
    // Starts with ignoreEvent everywhere and then overwrites four slots: for baseEvents, slot 0
    // gets 0x510e80 and the other 14 still ignore their events. Slot numbers from EventSlots must
    // stay below this count.
    std::vector<SlotTarget> slots(slotCount, ignoreEvent);
    slots[0] = events.deletingDestructor;
    slots[EventSlots::joinComplete.slot] = events.joinComplete;
    slots[EventSlots::serverLeft.slot] = events.serverLeft;
    slots[EventSlots::memberJoined.slot] = events.memberJoined;
    image.virtualTable(events.table, slots);
}

// Leaves the sink with the core table, the last step when events are torn down.
void destroyEventBase(INetClientEvent& events) {
    events.table = coreEvents.table.address;
}

template <class Part>
constexpr bool isProxy = std::is_base_of_v<Tolva::IRmiProxy, Part>;

// Constructs the part first, because attach hands it to the net client. The kind is decided at
// compile time, so a type that derives from IRmiProxy takes the proxy path and any other the stub
// path.
template <class Part>
void attachPart(Tolva::CNetClient& client, Part& part) {
    if constexpr (isProxy<Part>)
        constructProxy(part);
    else
        constructStub(part);
    client.attach(part);
}

template <class Part>
void destroyPart(Part& part) {
    if constexpr (isProxy<Part>)
        tolvaProxyBaseDestroy(part);
    else
        eventSinkFree(part);
}

void open(auto& connection, const EventTable& events, auto&... parts) {
    // Assigns a whole new value, so members not named here go back to their defaults.
    connection.events = {.table = events.table.address};
    // The sink is set before the first part is attached. The fold below runs from left to right,
    // so the order of the arguments is the order of attaching.
    netClientOf(connection) = client::create();
    netClientOf(connection)->setEventSink(&connection.events);
    (attachPart(*netClientOf(connection), parts), ...);
}

void close(auto& connection, auto&... parts) {
    // Must come first: the net client was given the addresses of the sink and the parts, which are
    // taken apart next.
    releaseNetClient(netClientOf(connection));
    (destroyPart(parts), ...);
    destroyEventBase(connection.events);
}

Tolva::ConnectionParam& tolvaConnectionParam(Tolva::ConnectionParam& storage) {
    return *new (&storage) Tolva::ConnectionParam;
}

ConnectionConfig& constructConnectionConfig(ConnectionConfig& storage) {
    return *new (&storage) ConnectionConfig;
}
// guidStatic calls through this address, and the same constant names the row that puts
// constructConnectionConfig there, so the two cannot drift apart.
constexpr ClientFunction<0x67b670, decltype(constructConnectionConfig)> connectionConfigConstructor;

// Takes no argument because atexit calls it, so it finds the object through the global.
void destroyConnectionParam() {
    std::destroy_at(theConnectionConfig.get());
}

}  // namespace

void openNetClient(CSessionClient& session) {
    open(session, sessionEvents, session.proxy, session.stub);
}
void openNetClient(CGameClient& game) {
    open(game, gameEvents, game.proxy, game.peerProxy, game.stub, game.peerStub);
}

// Works from base to final state: the tables set here are replaced by installGameClientTables,
// which therefore has to stay last. The proxies are left to constructGameClientProxies.
void constructGameClientBases(CGameClient& game) {
    constexpr Address gameStubBaseTable = 0x6c176c;
    game.events.table = baseEvents.table.address;
    game.events.flags = 0;
    client::eventSinkInit(game.stub);
    game.stub.table = gameStubBaseTable;
    client::eventSinkInit(game.peerStub);
    installGameClientTables(game);
}

void constructGameClientProxies(CGameClient& game) {
    constructProxy(game.proxy);
    checkProxySignature(game.proxy);
    constructProxy(game.peerProxy);
    checkProxySignature(game.peerProxy);
}

// Unlike openNetClient it constructs no part, so the bases and proxies must be ready before this
// call. The order of attaching is the same in both.
void attachNetClient(CGameClient& game) {
    game.netClient = client::create();
    game.netClient->setEventSink(&game.events);
    game.netClient->attach(game.proxy);
    game.netClient->attach(game.peerProxy);
    game.netClient->attach(game.stub);
    game.netClient->attach(game.peerStub);
}

void installGameClientTables(CGameClient& game) {
    game.events.table = gameEvents.table.address;
    game.stub.table = net::gameStub.table.address;
    game.peerStub.table = net::peerStub.table.address;
}

// Steps back from the game's table to the base table and then the core table, as a chain of C++
// destructors would.
void destroyGameClientEvents(CGameClient& game) {
    game.events.table = baseEvents.table.address;
    destroyEventBase(game.events);
}

// Leaves both proxies alone; they have to be constructed before attachMessengerNetClient attaches
// them.
void beginMessengerParts(CMessengerClient& messenger) {
    messenger.events = {.table = baseEvents.table.address, .flags = 0};
    client::eventSinkInit(messenger.stub);
    client::eventSinkInit(messenger.clanChatStub);
    installMessengerTables(messenger);
}

void attachMessengerNetClient(CMessengerClient& messenger) {
    messenger.messengerNetClient = client::create();
    Tolva::CNetClient& net = *messenger.messengerNetClient;
    net.setEventSink(&messenger.events);
    net.attach(messenger.proxy);
    net.attach(messenger.clanChatProxy);
    net.attach(messenger.stub);
    net.attach(messenger.clanChatStub);
}

void installMessengerTables(CMessengerClient& messenger) {
    messenger.events.table = messengerEvents.table.address;
    messenger.stub.table = net::messengerStub.table.address;
    messenger.clanChatStub.table = net::clanChatStub.table.address;
}

// Reaches the last step through the client's address, for which addTolvanetNetSupport registers
// destroyEventBase; the game's counterpart calls it directly.
void destroyMessengerEvents(CMessengerClient& messenger) {
    constexpr ClientFunction<0x5f6e10, decltype(destroyEventBase)> eventBaseDestructor;
    messenger.events.table = baseEvents.table.address;
    eventBaseDestructor(messenger.events);
}

void closeNetClient(CSessionClient& session) {
    close(session, session.proxy, session.stub);
}
// Within the proxies and within the stubs this is the reverse of opening, but proxies still go
// before stubs.
void closeNetClient(CGameClient& game) {
    close(game, game.peerProxy, game.proxy, game.peerStub, game.stub);
}
void closeNetClient(CMessengerClient& messenger) {
    close(messenger, messenger.clanChatProxy, messenger.proxy, messenger.clanChatStub, messenger.stub);
}

// Takes over `host` and releases it on both paths, so a caller must not release it again.
bool connectTo(Tolva::CNetClient* client, ServerKind server, cstring host, uint16_t port) {
    constexpr ClientFunction<0x5f7670, Tolva::ConnectionParam&(Tolva::ConnectionParam&)> makeParam;
    constexpr ClientFunction<0x5f6fe0, void(Tolva::ByteArray&)> destroyUserBytes;
    constexpr ClientFunction<0x4167d0, cstring&(cstring&, const cstring&)> assignText;
    constexpr ClientFunction<0x416930, Address(cstring&)> releaseText;
    // A game connection closed by force has no network client left: connecting through it would call
    // through a null pointer, so nothing is started, and the host text, which this call owns, is let go.
    if (!client) {
        releaseText(host);
        return false;
    }
    // The client's constructor and destructor look after the parameter, not ours.
    alignas(Tolva::ConnectionParam) std::byte storage[sizeof(Tolva::ConnectionParam)];
    Tolva::ConnectionParam& param = makeParam(*reinterpret_cast<Tolva::ConnectionParam*>(storage));
    param.protocol = protocolIdOf(server, guidStatic().protocol);
    // The address has to be assigned before the host text is let go, as it is taken from it.
    assignText(param.address, host);
    releaseText(host);
    param.port = port;
    const bool started = client->connect(param);
    // The storage is plain bytes, so no destructor runs at the end of the scope. The user data and
    // the address are released by hand, and only after connect has used them.
    destroyUserBytes(param.userData);
    releaseText(param.address);
    return started;
}

// wideString makes a fresh string, and connectTo releases it.
bool connectToServer(CSessionClient& session) {
    return connectTo(session.netClient, ServerKind::session, wideString(session.server.host.view()),
                     session.server.port);
}

bool connectToServer(CMessengerClient& messenger) {
    return connectTo(messenger.messengerNetClient, ServerKind::messenger,
                     wideString(messenger.messengerAddress.view()), messenger.messengerPort);
}

// Does for a session in one pass what the game client does in stages: base tables, final tables,
// proxy, net client, attaching. It returns its argument, as the client's constructors hand back
// their object.
CSessionClient& constructNetEventSink(CSessionClient& session) {
    session.events = {.table = baseEvents.table.address};
    client::eventSinkInit(session.stub);
    session.events.table = sessionEvents.table.address;
    session.stub.table = net::sessionStub.table.address;
    // Stays null while the proxy is constructed, until create() supplies the net client.
    session.netClient = nullptr;
    constructProxy(session.proxy);
    session.nation = 0;
    session.netClient = client::create();
    session.netClient->setEventSink(&session.events);
    session.netClient->attach(session.proxy);
    session.netClient->attach(session.stub);
    return session;
}

const ConnectionConfig& guidStatic() {
    Tolva::CriticalSection& lock = *connectionConfigLock;
    // Kept in a local because the flag is cleared before the end: testing it again there would
    // leave the lock held.
    const bool locked = tolvaLockValid(lock) && *connectionConfigUnused;
    if (locked)
        tolvaLock(lock);
    // Only bit 0 belongs to this object. It is set before the constructor runs, so construction
    // and the atexit entry happen once.
    if ((*connectionConfigGuard & 1) == 0) {
        *connectionConfigGuard |= 1;
        connectionConfigConstructor(*theConnectionConfig);
        crt::atexit(destroyConnectionParam);
    }
    *connectionConfigUnused = false;
    if (locked)
        tolvaUnlock(lock);
    return *theConnectionConfig;
}

// Extrapolates in a straight line from the last sent state: position 100 and velocity 50 give 110
// after 0.2 seconds, if that is below longestExtrapolation. From that limit on, the sent position
// is returned unchanged instead of a guess that drifts ever further.
Vec3& predictPosition(const GameClient& client, Vec3& out, float seconds) {
    const bool believed = seconds < CPositionFollower::longestExtrapolation;
    return out = believed ? client.sentPosition + client.sentVelocity * seconds : client.sentPosition;
}

/// Releases the session's net client, its proxy and its stub.
constexpr auto sessionStubDestructor = static_cast<void (*)(CSessionClient&)>(closeNetClient);

// The cast picks one overload of connectToServer, whose address would otherwise be ambiguous.
void addSessionClientRows(Rows& rows) {
    addRows(rows, {
                      row(0x59c130, constructNetEventSink, "construct_59c130"),
                      row(client::sessionFrameMove, hideMember<CSessionClient>, "hide_member"),
                      row(0x59c900, static_cast<bool (*)(CSessionClient&)>(connectToServer),
                          "session_connect_59c900"),
                  });
}

// The addresses 0x5f6e10 and 0x5f7670 are also called directly, in destroyMessengerEvents and
// connectTo, so a change here has to be made there too.
void addTolvanetNetSupport(Rows& rows) {
    addProxyBase(rows);
    addStubBase(rows);
    addRows(rows,
            {
                row(0x5501a0, predictPosition, "predict_position_5501a0"),
                row(0x550130, static_cast<DistanceSquared*>(distanceSquared), "distance_squared"),
                row(0x59c320, sessionStubDestructor, "session_stub_destructor"),
                row(0x5f6e10, destroyEventBase, "set_deleting_vtable"),
                row(0x5f7670, tolvaConnectionParam, "tolva_connection_param"),
                row(connectionConfigConstructor, constructConnectionConfig, "construct_connection_config"),
            });
    addPositionFollower(rows);
}

void describeNetwork(ImageBuilder& image) {
    describeTolvanetSupport(image);
    describeMessages(image);
    describeProxies(image);
    describeStubs(image);
    // A new event table must be added to this list, or its slots are never described to the image.
    for (const EventTable& events : {coreEvents, baseEvents, sessionEvents, gameEvents, messengerEvents})
        describeEvents(image, events);
}

}  // namespace vantorel
