// Hands a network client's events to the game, and keeps its connection alive between frames.
#include "client/net/client_reports.h"
#include "client/net/net_object.h"

#include "client/host/log.h"
#include "client/host/system.h"
#include "client/net/stubs.h"
#include "client/net/tolva_support.h"
#include "client/runtime/memory.h"
#include "client/state/app.h"
#include "os/clock.h"
#include "os/process.h"

#include <cstring>

namespace vantorel {
namespace net {
namespace {

// The pause between two rounds of keepAliveThread; the time that a round itself takes comes on
// top.
constexpr uint32_t keepAliveMilliseconds = 500;

ExtensionHandler extensionHandler = nullptr;

// The texts follow the order of the Path values, so a new path needs its text at the same
// position. A value past the end gives "?" instead of reading outside the array.
const char* pathText(Work::Path path) {
    constexpr std::array texts{"server", "TCP relay", "UDP relay", "direct", "loopback"};
    const auto index = static_cast<size_t>(path);
    return index < texts.size() ? texts[index] : "?";
}

/// VANTOREL_TEST_DROP_GAME=N cuts the game connection once, N seconds into a race.
void dropForTest(NetObject& object) {
    // Read once, on the first call. The reset further down empties it, which is what limits the
    // cut to one for the whole run.
    static std::optional<std::string> seconds = os::environment("VANTOREL_TEST_DROP_GAME");
    static uint32_t raceSince = 0;
    if (!seconds || netRegistry().gameConnection != &object)
        return;
    if (!app().raceRunning) {
        // 0 stands for "no race is being timed", so the next race starts its own count.
        raceSince = 0;
    } else if (raceSince == 0) {
        raceSince = GetTickCount() | 1;
    } else if (GetTickCount() - raceSince > 1000u * static_cast<uint32_t>(leadingInt(*seconds))) {
        seconds.reset();
        log("own_net: test: the game connection dropped");
        object.client.fail(wire::ErrorType::connectSuccessful);
    }
}

void deliverExtension(NetObject& object, uint16_t id, ByteSpan body) {
    // The object that delivers an extension message becomes the game connection, and
    // gameConnectionKnown runs only when that changes the registered one.
    if (std::exchange(netRegistry().gameConnection, &object) != &object)
        gameConnectionKnown();
    if (extensionHandler)
        extensionHandler(id, body);
}

// Builds a received message in raw storage through the client's own functions and shows it to the
// stubs in order until one takes it. The result is false when none did, also when no stub is
// attached.
bool offerToStubs(NetObject& object, const Work& work) {
    alignas(Tolva::CReceivedMessage) std::array<uint8_t, 64> storage{};
    Tolva::CReceivedMessage& received =
        Tolva::receivedMessageInitHandle(*reinterpret_cast<Tolva::CReceivedMessage*>(storage.data()));
    // The buffer has to be there before the append, which reports a null array for a message that
    // has none.
    Tolva::useInternalBufferHandle(received.message);
    if (!work.payload.empty())
        Tolva::checkedHostCallHandle(received.message, work.payload.data(),
                                     static_cast<int32_t>(work.payload.size()));
    received.sender = work.sender;
    received.relayed = work.relayed;

    // The list is copied under the lock and walked without it, so a stub's handler runs unlocked
    // and may change the attached stubs without disturbing this loop.
    const std::vector<Tolva::IRmiStub*> offered = [&] {
        const std::lock_guard guard(object.section);
        return object.attachedStubs;
    }();
    bool taken = false;
    for (Tolva::IRmiStub* stub : offered) {
        // A stub that declined may have moved the positions, so the next one starts again at the
        // message's first bit.
        received.message.readBit = 0;
        received.message.writeBit = 0;
        if ((taken = processReceivedMessage(*stub, received, 0)))
            break;
    }
    // The storage is a plain byte array, so no destructor runs by itself; without this call the
    // buffer slot would leak.
    Tolva::hostHolderDestructorHandle(received.message);
    return taken;
}

// The payload begins with the 16-bit id. An extension handler gets the bytes after it, while the
// stubs get the whole payload, id included. A payload too short for an id still goes to the stubs,
// but is not logged if they decline it.
void deliverRmi(NetObject& object, const Work& work) {
    ByteReader payload(work.payload);
    const auto id = payload.read<uint16_t>();
    if (netRegistry().trace && payload.ok())
        log("own_net: port %u: RMI %u from %u (%s, %zu bytes)", object.port, id, work.sender,
            pathText(work.path), work.payload.size());

    // An id in the extension range counts only when the server sent it; the same id from a peer
    // goes to the stubs.
    if (payload.ok() && work.sender == serverHost && id >= firstExtensionId && id <= lastExtensionId)
        deliverExtension(object, id, payload.rest());
    else if (!offerToStubs(object, work) && payload.ok())
        log("own_net: RMI %u from %u not handled", id, work.sender);
}

/// Holds the client's shared empty text, which a result's comment takes.
constexpr Global<Address> sharedEmptyText{0x9e5f94};

/// The outcome of a join or a leave takes the client's shared empty text for its comment.
void takeEmptyComment(Tolva::ErrorInfo& result) {
    stringManagerHandle();
    const Address empty = *sharedEmptyText;
    // The address is written over the comment's bytes, so the string's own assignment does not
    // run.
    std::memcpy(static_cast<void*>(&result.comment), &empty, sizeof empty);
}

void deliverEvent(Tolva::INetClientEvent& sink, const Work& work) {
    const Tolva::ByteArray noUserData;
    if (work.kind == Work::Kind::joinComplete || work.kind == Work::Kind::serverLeft) {
        Tolva::ErrorInfo result{.code = work.code};
        takeEmptyComment(result);
        if (work.kind == Work::Kind::joinComplete)
            EventSlots::joinComplete(sink, result, noUserData);
        else
            EventSlots::serverLeft(sink, result);
    } else if (work.kind == Work::Kind::memberJoined) {
        EventSlots::memberJoined(sink, work.member, work.group, work.value, noUserData);
    } else {
        EventSlots::memberLeft(sink, work.member, work.group, work.value);
    }
}

// Holds the lock just for the pop, so that the event is delivered without it.
bool takeEvent(NetObject& object, Work& event) {
    const std::lock_guard guard(object.section);
    return object.client.popWork(event);
}

}  // namespace

void frameMove(Tolva::CNetClient& side) {
    NetObject& object = NetObject::of(side);
    // A handler that pumps the same connection again returns here at once; the outer call goes on
    // with the queue.
    if (std::exchange(object.pumping, true))
        return;
    // What the servers and peers send is theirs to repeat; a trace that the player switched on keeps it all.
    const RemoteInput remote(!netRegistry().trace);
    {
        const std::lock_guard guard(object.section);
        dropForTest(object);
        object.client.frameMove();
    }
    // The flag is tested before each pop, so once a handler asks for the object's destruction, the
    // events still queued are not delivered.
    for (Work event; !object.destroyPending && takeEvent(object, event); event = {}) {
        if (event.kind == Work::Kind::rmi)
            deliverRmi(object, event);
        else if (object.sink)
            deliverEvent(*object.sink, event);
    }
    object.pumping = false;
    // Deletion waits until the loop is done with the object, and nothing may touch the object
    // after it.
    if (object.destroyPending)
        gameDelete(&object);
}

// Runs without end, so it needs a thread of its own. It locks the registry first and then one
// object at a time; code that needs both locks must take them in that order, or the two sides can
// deadlock.
void keepAliveThread() {
    NetRegistry& registry = netRegistry();
    while (true) {
        os::sleepMilliseconds(keepAliveMilliseconds);
        const std::lock_guard registryGuard(registry.mutex);
        for (NetObject* object : registry.objects) {
            const std::lock_guard guard(object->section);
            object->client.keepAlive();
        }
    }
}

}  // namespace net

// Answers the handler that was set before, so a caller can put it back. With a null handler,
// extension messages are dropped without a log line.
ExtensionHandler setExtensionHandler(ExtensionHandler handler) {
    return std::exchange(net::extensionHandler, handler);
}

}  // namespace vantorel
