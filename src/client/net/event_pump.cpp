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

namespace vantorel {
namespace net {
namespace {

constexpr uint32_t keepAliveMilliseconds = 500;

ExtensionHandler extensionHandler = nullptr;

const char* pathText(Work::Path path) {
    constexpr std::array texts{"server", "TCP relay", "UDP relay", "direct", "loopback"};
    const auto index = static_cast<size_t>(path);
    return index < texts.size() ? texts[index] : "?";
}

/// VANTOREL_TEST_DROP_GAME=N cuts the game connection once, N seconds into a race.
void dropForTest(NetObject& object) {
    static std::optional<std::string> seconds = os::environment("VANTOREL_TEST_DROP_GAME");
    static uint32_t raceSince = 0;
    if (!seconds || netRegistry().gameConnection != &object)
        return;
    if (!app().raceRunning) {
        raceSince = 0;
    } else if (raceSince == 0) {
        raceSince = GetTickCount() | 1;
    } else if (GetTickCount() - raceSince > int64_t{1000} * leadingInt(*seconds)) {
        seconds.reset();
        log("own_net: test: the game connection dropped");
        object.client.fail(wire::ErrorType::connectSuccessful);
    }
}

void deliverExtension(NetObject& object, uint16_t id, ByteSpan body) {
    if (std::exchange(netRegistry().gameConnection, &object) != &object)
        gameConnectionKnown();
    if (extensionHandler)
        extensionHandler(id, body);
}

bool offerToStubs(NetObject& object, const Work& work) {
    Tolva::CReceivedMessage received{
        .message = Tolva::CMessage(work.payload), .sender = work.sender, .relayed = work.relayed};
    {
        const std::lock_guard guard(object.section);
        object.offeredStubs = object.attachedStubs;
    }
    for (Tolva::IRmiStub* stub : object.offeredStubs) {
        received.message.readBit = 0;
        received.message.writeBit = 0;
        if (processReceivedMessage(*stub, received, 0))
            return true;
    }
    return false;
}

void deliverRmi(NetObject& object, const Work& work) {
    ByteReader payload(work.payload);
    const auto id = payload.read<uint16_t>();
    if (netRegistry().trace && payload.ok())
        log("own_net: port %u: RMI %u from %u (%s, %zu bytes)", object.port, id, work.sender,
            pathText(work.path), work.payload.size());

    if (work.sender == serverHost && id >= firstExtensionId && id <= lastExtensionId)
        deliverExtension(object, id, payload.rest());
    else if (!offerToStubs(object, work) && payload.ok())
        log("own_net: RMI %u from %u not handled", id, work.sender);
}

/// The outcome of a join or a leave, with the client's shared empty text for its comment.
Tolva::ErrorInfo resultOf(const Work& work) {
    stringManager();
    return {.code = work.code};
}

void deliverEvent(Tolva::INetClientEvent& sink, const Work& work) {
    const Tolva::ByteArray noUserData;
    if (work.kind == Work::Kind::joinComplete)
        EventSlots::joinComplete(sink, resultOf(work), noUserData);
    else if (work.kind == Work::Kind::serverLeft)
        EventSlots::serverLeft(sink, resultOf(work));
    else if (work.kind == Work::Kind::memberJoined)
        EventSlots::memberJoined(sink, work.member, work.group, work.value, noUserData);
    else
        EventSlots::memberLeft(sink, work.member, work.group, work.value);
}

bool takeEvent(NetObject& object) {
    const std::lock_guard guard(object.section);
    return object.client.popWork(object.event);
}

}  // namespace

void frameMove(Tolva::CNetClient& side) {
    NetObject& object = NetObject::of(side);
    if (std::exchange(object.pumping, true))
        return;
    // What the servers and peers send is theirs to repeat; a trace that the player switched on keeps it all.
    const RemoteInput remote(!netRegistry().trace);
    {
        const std::lock_guard guard(object.section);
        dropForTest(object);
        object.client.frameMove();
    }
    while (!object.destroyPending && takeEvent(object)) {
        if (object.event.kind == Work::Kind::rmi)
            deliverRmi(object, object.event);
        else if (object.sink)
            deliverEvent(*object.sink, object.event);
    }
    object.pumping = false;
    if (object.destroyPending)
        gameDelete(&object);
}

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

ExtensionHandler setExtensionHandler(ExtensionHandler handler) {
    return std::exchange(net::extensionHandler, handler);
}

}  // namespace vantorel
