// The networking library's operations that the game does not call itself: what a client knows of its
// connection, its peers and groups, its error queue, its encryption serials and its settings.
#include "client/net/net_object.h"

#include "client/host/game_folder.h"
#include "os/text.h"

namespace vantorel {
namespace net {
namespace {

using Tolva::AddrPort;
using Tolva::CNetClient;
using Tolva::IRmiHost;
using Phase = TolvaClient::Phase;

/// The library's own version number, which its diagnostics report.
constexpr uint32_t internalVersion = 0x30069;

/// Answers under the object's section.
template <class Side>
auto ask(Side& side, const auto& question) {
    NetObject& object = NetObject::of(side);
    const std::lock_guard guard(object.section);
    return question(object);
}

std::span<const HostId> hostsOf(const HostId* remotes, int32_t count) {
    return remotes && count > 0 ? std::span(remotes, static_cast<size_t>(count)) : std::span<const HostId>();
}

/// In the library's form: the address in network byte order, the port as it is.
AddrPort addressOf(const std::optional<os::Endpoint>& endpoint) {
    AddrPort address;
    if (endpoint) {
        const uint32_t ip = endpoint->address;
        address.address = (ip >> 24) | (ip >> 8 & 0xff00) | (ip << 8 & 0xff0000) | (ip << 24);
        address.port = endpoint->port;
    }
    return address;
}

/// No UDP socket is ever made: peers and the server are reached over the server's TCP connection.
AddrPort noUdpAddress() {
    return {};
}

bool isKnownHost(const NetObject& object, HostId host) {
    const TolvaClient& client = object.client;
    return client.phase() == Phase::connected &&
           (host == serverHost || host == client.localHost() || client.isPeer(host));
}

void enqueue(NetObject& object, Work::Kind kind, const Tolva::ErrorInfo& error) {
    const std::lock_guard guard(object.section);
    object.client.post({.kind = kind,
                        .code = error.code,
                        .sender = error.remote,
                        .detail = error.detail,
                        .socketError = error.socketError,
                        .comment = std::u16string(error.comment.view())},
                       error.lastMessage.bytes());
}

// Both sides.

template <class Side>
HostId getLocalHostId(Side& side) {
    return ask(side, [](NetObject& object) { return object.client.localHost(); });
}

/// The sink hears of the error on the next frame, as of every other event.
template <class Side>
void showError(Side& side, Ptr32<Tolva::SharedBlock> record) {
    if (record && record->object)
        enqueue(NetObject::of(side), Work::Kind::error,
                *static_cast<const Tolva::ErrorInfo*>(record->object.get()));
    sharedRelease(record);
}

template <class Side>
void getHostIdsOfSendDestinations(Side& side, const HostId* remotes, int32_t count, Tolva::HostIdArray& out) {
    out.assign(ask(
        side, [&](NetObject& object) { return object.client.sendDestinations(hostsOf(remotes, count)); }));
}

/// There is no monitoring agent to make, and null is what callers take for none, as when the library
/// cannot make one.
template <class Side>
Tolva::VizAgent* createVizAgent(Side&, const cstring&, uint16_t, const cstring&) {
    return nullptr;
}

template <class Side>
void serveBothSides() {
    using Slots = HostSlots<Side>;
    serve(Slots::getLocalHostId, getLocalHostId<Side>);
    serve(Slots::showError, showError<Side>);
    serve(Slots::getHostIdsOfSendDestinations, getHostIdsOfSendDestinations<Side>);
    serve(Slots::createVizAgent, createVizAgent<Side>);
}

// The proxies' and stubs' side.

/// The serials of the encrypted messages to and from a host, or null for a host that is none of the
/// server, this host and its peers.
struct Serials {
    uint16_t* sealed = nullptr;
    uint16_t* opened = nullptr;
};

Serials serialsOf(NetObject& object, HostId host) {
    if (object.client.phase() == Phase::connected && host == object.client.localHost())
        return {&object.connection.localSealCount, &object.connection.localOpenCount};
    wire::Cipher* cipher = object.client.cipherOf(host);
    return cipher ? Serials{&cipher->sealCount(), &cipher->openCount()} : Serials{};
}

bool nextEncryptCount(IRmiHost& side, HostId host, uint16_t* count) {
    return ask(side, [&](NetObject& object) {
        const Serials serials = serialsOf(object, host);
        if (!serials.sealed)
            return false;
        if (count)
            *count = *serials.sealed;
        ++*serials.sealed;
        return true;
    });
}

bool getExpectedDecryptCount(IRmiHost& side, HostId host, uint16_t* count) {
    return ask(side, [&](NetObject& object) {
        const Serials serials = serialsOf(object, host);
        if (serials.opened && count)
            *count = *serials.opened;
        return serials.opened != nullptr;
    });
}

bool increaseDecryptCount(IRmiHost& side, HostId host) {
    return ask(side, [&](NetObject& object) {
        const Serials serials = serialsOf(object, host);
        if (!serials.opened)
            return false;
        ++*serials.opened;
        return true;
    });
}

/// The session keys are RC4 keys inside the protocol client; no system key handle exists that a shared
/// pointer could hold, so the answer is the empty pointer, as for a host without a key.
Ptr32<Tolva::SharedBlock> getCryptSessionKey(IRmiHost&, HostId) {
    return nullptr;
}

void serveHostSide() {
    using Slots = RmiHostSlots;
    serve(Slots::routeAndSend, routeAndSend);
    serve(Slots::enqueError, [](IRmiHost& side, const Tolva::ErrorInfo& error) {
        enqueue(NetObject::of(side), Work::Kind::error, error);
    });
    serve(Slots::enqueWarning, [](IRmiHost& side, const Tolva::ErrorInfo& warning) {
        enqueue(NetObject::of(side), Work::Kind::warning, warning);
    });
    serve(Slots::hasWorker, [](IRmiHost& side) {
        return ask(side, [](NetObject& object) { return object.client.phase() != Phase::disconnected; });
    });
    serve(Slots::getEventSink,
          [](IRmiHost& side) { return ask(side, [](NetObject& object) { return object.sink; }); });
    serve(Slots::nextEncryptCount, nextEncryptCount);
    serve(Slots::getExpectedDecryptCount, getExpectedDecryptCount);
    serve(Slots::increaseDecryptCount, increaseDecryptCount);
    serve(Slots::getCryptSessionKey, getCryptSessionKey);
    serve(Slots::getMessageMaxLength, [](IRmiHost& side) {
        return ask(side,
                   [](NetObject& object) { return static_cast<int32_t>(object.client.messageMaxLength()); });
    });
    serve(Slots::applicationValue, [](IRmiHost& side) {
        return ask(side, [](NetObject& object) { return object.client.applicationValue; });
    });
}

// The connection's side.

/// Peers never tell us their clocks (they are reached only through the relay), so the server's time as
/// we know it stands for theirs, and for a group's.
double serverTimeFor(CNetClient& side, HostId) {
    return ask(side, [](NetObject& object) { return object.client.serverTimeSec(); });
}

void getStats(CNetClient& side, Tolva::ClientStats& out) {
    out = ask(side, [](NetObject& object) {
        return Tolva::ClientStats{.tcpReceivedBytes = object.client.bytesReceived(),
                                  .tcpSentBytes = object.client.bytesSent(),
                                  .peerCount = static_cast<int32_t>(object.client.peerCount())};
    });
}

/// Without UDP sockets none of the three addresses is known, which the library answers with false.
bool getPeerUdpAddresses(CNetClient&, HostId, AddrPort& internal, AddrPort& external, AddrPort& local) {
    internal = external = local = AddrPort();
    return false;
}

bool getPeerInfo(CNetClient& side, HostId peer, Tolva::PeerInfo& out) {
    std::vector<HostId> groups;
    const bool known = ask(side, [&](NetObject& object) {
        const TolvaClient& client = object.client;
        if (!client.isPeer(peer))
            return false;
        out.host = peer;
        out.externalAddress = out.internalAddress = AddrPort();
        out.recentPing = client.peerPingSec(peer);
        out.queuedBytes = out.messagesSent = out.messagesArrived = 0;
        out.relayed = true;
        out.behindNat = false;
        const auto word = object.connection.userData.find(peer);
        out.userData = word == object.connection.userData.end() ? 0 : word->second;
        out.applicationValue = client.peerApplicationValue(peer);
        for (const HostId group : client.groups())
            if (client.isGroupMember(group, peer))
                groups.push_back(group);
        return true;
    });
    if (known)
        out.groups.assign(groups);
    return known;
}

bool setHostUserData(CNetClient& side, HostId host, uint32_t word) {
    return ask(side, [&](NetObject& object) {
        auto& words = object.connection.userData;
        std::erase_if(words, [&](const auto& entry) { return !isKnownHost(object, entry.first); });
        if (!isKnownHost(object, host))
            return false;
        words[host] = word;
        return true;
    });
}

Tolva::ConnectionState getServerConnectionState(CNetClient& side, bool* serverUdpWorks) {
    if (serverUdpWorks)
        *serverUdpWorks = false;
    switch (ask(side, [](NetObject& object) { return object.client.phase(); })) {
    case Phase::connecting: return Tolva::ConnectionState::connecting;
    case Phase::connected: return Tolva::ConnectionState::connected;
    case Phase::disconnected: break;
    }
    return Tolva::ConnectionState::disconnected;
}

/// Only the loss of the TCP connection can be played: there is no UDP to lose.
void testFailure(CNetClient& side, int32_t kind) {
    constexpr int32_t tcpLost = 1;
    ask(side, [&](NetObject& object) {
        if (kind == tcpLost && object.client.phase() == Phase::connected)
            object.client.fail(wire::ErrorType::remoteDisconnected);
        return 0;
    });
}

/// The library throws for a factor not above 0, which would end the game; the misuse is logged instead,
/// and the factor kept.
void setPingFrequencyFactor(CNetClient& side, double factor) {
    if (!(factor > 0))
        return tolvaError("Invalid parameter!");
    ask(side, [&](NetObject& object) { return object.pingFrequencyFactor = factor; });
}

/// Without UDP sockets the address that the server sees is the local one.
bool isBehindNat(CNetClient& side, bool* behindNat) {
    const bool connected =
        ask(side, [](NetObject& object) { return object.client.phase() == Phase::connected; });
    if (connected && behindNat)
        *behindNat = false;
    return connected;
}

void getManagerValues(CNetClient&, int32_t* connections, int32_t* disconnects) {
    NetRegistry& registry = netRegistry();
    const std::lock_guard guard(registry.mutex);
    int32_t active = 0;
    for (NetObject* object : registry.objects) {
        const std::lock_guard objectGuard(object->section);
        active += object->client.phase() != Phase::disconnected;
    }
    if (connections)
        *connections = active;
    if (disconnects)
        *disconnects = registry.disconnectCalls;
}

/// The library keeps log lines only of its UDP paths, which this client has none of, so the file holds no
/// line: only the byte order mark of UTF-16.
bool dumpLogToFile(CNetClient&, const char16_t* path) {
    constexpr std::array<uint8_t, 2> byteOrderMark{0xff, 0xfe};
    return path && *path && writeGameFile(toUtf8(path), byteOrderMark);
}

/// The library's two option values are 0 from its construction on, and nothing here changes them.
void getOptionBytes(CNetClient&, uint16_t* word, uint8_t* byte) {
    if (word)
        *word = 0;
    if (byte)
        *byte = 0;
}

void serveClientSide() {
    using Slots = NetClientSlots;
    const auto noText = [](CNetClient&) { return cstring(); };
    const auto notMeasured = [](CNetClient&) { return 0.0; };
    const auto serverAddress = [](CNetClient& side) {
        return ask(side, [](NetObject& object) { return addressOf(object.client.serverEndpoint()); });
    };
    const auto messageMaxLength = [](CNetClient& side) {
        return RmiHostSlots::getMessageMaxLength(NetObject::of(side).hostSide);
    };

    serve(Slots::getDiagnosticText, noText);
    serve(Slots::getGroupMembers, [](CNetClient& side, HostId group, Tolva::HostIdArray& out) {
        out.assign(ask(side, [&](NetObject& object) { return object.client.groupMembers(group); }));
    });
    serve(Slots::getServerTimeByHost, serverTimeFor);
    serve(Slots::getNatDeviceName, noText);
    serve(Slots::getLocalJoinedGroups, [](CNetClient& side, Tolva::HostIdArray& out) {
        out.assign(ask(side, [](NetObject& object) { return object.client.groups(); }));
    });
    serve(Slots::getStats, getStats);
    serve(Slots::getGroupServerTime, serverTimeFor);
    serve(Slots::getLocalUdpAddressForPeer, [](CNetClient&, HostId) { return noUdpAddress(); });
    serve(Slots::getPeerUdpAddresses, getPeerUdpAddresses);
    serve(Slots::getServerAddress, serverAddress);
    serve(Slots::getPeerInfo, getPeerInfo);
    serve(Slots::setHostUserData, setHostUserData);
    serve(Slots::getServerTimeDiff, [](CNetClient& side) {
        return -ask(side, [](NetObject& object) { return object.client.serverTimeOffset(); });
    });
    serve(Slots::getServerConnectionState, getServerConnectionState);
    serve(Slots::getLastPing, [](CNetClient& side, HostId host) {
        return ask(side, [&](NetObject& object) { return object.client.pingSec(host); });
    });
    serve(Slots::closeUdpSocketForPeer, getPeerUdpAddresses);
    serve(Slots::recreateUdpSocketForPeer, [](CNetClient& side, HostId peer) {
        return ask(side, [&](NetObject& object) { return object.client.isPeer(peer); });
    });
    serve(Slots::testFailure, testFailure);
    serve(Slots::setPingFrequencyFactor, setPingFrequencyFactor);
    serve(Slots::getPeerReliableUdpStats,
          [](CNetClient&, HostId, Tolva::ReliableUdpStats&) { return false; });
    serve(Slots::isBehindNat, isBehindNat);
    serve(Slots::getMeasuredSendSpeed, notMeasured);
    serve(Slots::getInternalVersion, [](CNetClient&) { return internalVersion; });
    serve(Slots::getMessageMaxLength, messageMaxLength);
    serve(Slots::getServerTcpAddress, serverAddress);
    serve(Slots::getManagerValues, getManagerValues);
    serve(Slots::setApplicationValue, [](CNetClient& side, double value) {
        ask(side, [&](NetObject& object) { return object.client.applicationValue = value; });
    });
    serve(Slots::sendUserMessage, sendUserMessage);
    serve(Slots::dumpLogToFile, dumpLogToFile);
    serve(Slots::getLocalTcpAddress, [](CNetClient& side) {
        return ask(side, [](NetObject& object) { return addressOf(object.client.localEndpoint()); });
    });
    serve(Slots::getLocalUdpAddress, [](CNetClient&) { return noUdpAddress(); });
    serve(Slots::getReservedText, noText);
    serve(Slots::getOptionBytes, getOptionBytes);
    serve(Slots::getAbsoluteTime, [](CNetClient& side) {
        return ask(side, [](NetObject& object) { return object.client.clock(); });
    });
}

}  // namespace

void serveLibraryOperations() {
    serveBothSides<IRmiHost>();
    serveBothSides<CNetClient>();
    serveHostSide();
    serveClientSide();
}

}  // namespace net
}  // namespace vantorel
