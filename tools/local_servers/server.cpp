// Connections: accepting, the handshake, the clients' messages and the end.
#include "local_servers/server.h"

#include "local_servers/referee.h"
#include "os/clock.h"

#include <algorithm>

namespace vantorel::servers {
namespace {

using wire::LibraryRmi;
using wire::MessageType;

}  // namespace

double serverClock() {
    static const int64_t start = os::steadyNanoseconds();
    return static_cast<double>(os::steadyNanoseconds() - start) * 1e-9;
}

Server::Server(const wire::Guid& protocol, ServerListener& listener)
    : protocol_(protocol), listener_(listener) {
    os::randomBytes({reinterpret_cast<uint8_t*>(&instance_), sizeof instance_});
}

// Defined here because `Referee` is only forward-declared in the header, and destroying the
// `unique_ptr` needs its full type.
Server::~Server() = default;

bool Server::listen(uint16_t port) {
    listening_ = os::Socket::listenTcp({os::loopbackAddress, port});
    return listening_.isOpen();
}

Referee* Server::openUdp() {
    os::Socket socket = os::Socket::bindUdp({os::loopbackAddress, port()});
    if (!socket.isOpen())
        socket = os::Socket::bindUdp({os::loopbackAddress, 0});
    if (!socket.isOpen())
        return nullptr;
    const auto tell = [this](HostId client, ByteSpan message) { queue(client, message); };
    const auto hear = [this](HostId client, ByteSpan message) {
        // Datagrams can still arrive for a client that is closing, and these are dropped. The
        // others take the same route as TCP messages.
        if (isConnected(client))
            onMessage(clients_.at(client), message);
    };
    referee_ = std::make_unique<Referee>(std::move(socket), tell, hear);
    // Goes out in the hello of later connections only, so UDP must be opened before clients are
    // accepted if all are to get it.
    settings.udpFallbackLevel = 0;
    return referee_.get();
}

void Server::addWaits(std::vector<os::SocketWait>& waits) {
    waits.push_back({&listening_});
    if (referee_)
        waits.push_back({&referee_->port.socket()});
    // A closing client is marked like one with unsent bytes, so that the wait can end and `serve`
    // can drop it even when it stays silent.
    for (auto& [id, client] : clients_)
        waits.push_back({&client.stream.socket(), client.stream.hasUnsent() || client.closing});
}

// Handlers run while `clients_` is being walked, so `disconnect` only marks a client, and entries
// are removed after the reading is done. The flush comes last, so that replies and whatever
// `onLeft` queues for others are sent in the same turn.
void Server::serve() {
    acceptClients();
    for (auto& [id, client] : clients_)
        readClient(client);
    if (referee_)
        referee_->receive(static_cast<int32_t>(settings.messageMaxLength));
    dropClosedClients();
    for (auto& [id, client] : clients_)
        client.stream.flush();
    if (referee_)
        referee_->port.flush();
}

// True means only that the length was accepted: an RMI for an unknown, closing or not yet joined
// receiver is dropped silently.
bool Server::sendRmi(HostId receiver, ByteSpan rmi) {
    if (sizeof(MessageType) + rmi.size() > settings.messageMaxLength)
        return false;
    encoded_.clear();
    // This view points into `encoded_`, so the sends below must use the `queue` overload for ready
    // bytes; the one for message types encodes into the same buffer.
    const ByteSpan message = encoded_.write(MessageType::rmi).append(rmi).bytes();
    if (const auto group = groups_.find(receiver); group != groups_.end()) {
        for (const HostId member : group->second)
            queue(member, message);
    } else if (isConnected(receiver)) {
        queue(receiver, message);
    }
    return true;
}

void Server::disconnect(HostId client) {
    if (const auto found = clients_.find(client); found != clients_.end())
        found->second.closing = true;
}

bool Server::isConnected(HostId client) const {
    const auto found = clients_.find(client);
    return found != clients_.end() && found->second.stage == Stage::joined && !found->second.closing;
}

// Nothing is queued for a closing client, so a refusal has to be queued before `disconnect`.
// Unlike `isConnected`, this accepts clients that are still in the handshake.
void Server::queue(HostId client, ByteSpan message) {
    if (const auto found = clients_.find(client); found != clients_.end() && !found->second.closing)
        found->second.stream.queue(message);
}

void Server::queueUnreliable(HostId client, ByteSpan message) {
    if (!referee_ || !referee_->sendByUdp(client, message))
        queue(client, message);
}

void Server::acceptClients() {
    for (os::Socket socket = listening_.accept(); socket.isOpen(); socket = listening_.accept()) {
        socket.setNoDelay(true);
        const HostId id = nextHost_++;
        clients_.emplace(id, Client{id, net::FrameSocket(std::move(socket)), serverClock()});
        queue(id, wire::ServerHello{.settings = settings});
    }
}

void Server::readClient(Client& client) {
    if (client.stream.receive())
        client.lastHeard = serverClock();
    // The stage is checked anew for each message, since one read may bring the end of the
    // handshake and the first messages after it. Once the client is closing, the rest is left
    // unhandled.
    while (!client.closing) {
        const auto message = client.stream.next(settings.messageMaxLength);
        if (!message)
            break;
        if (client.stage == Stage::joined)
            onMessage(client, *message);
        else
            handshake(client, *message);
    }
    if (serverClock() - client.lastHeard > settings.tcpReceiveTimeout) {
        if (client.stage != Stage::joined)
            queue(client.id, wire::Signal<MessageType::connectTimedOut>{});
        client.closing = true;
    }
    if (client.stream.error() != wire::ErrorType::ok)
        client.closing = true;
}

void Server::dropClosedClients() {
    const auto isClosing = [](const auto& entry) { return entry.second.closing; };
    // A listener that hears of one client's leaving may close others.
    for (auto found = std::ranges::find_if(clients_, isClosing); found != clients_.end();
         found = std::ranges::find_if(clients_, isClosing)) {
        // Taken out of the map first, so that `isConnected` is false and `queue` drops messages
        // for it while the listener is told. The flush is the last attempt to send what was
        // queued.
        Client client = std::move(clients_.extract(found).mapped());
        client.stream.flush();
        for (const auto& [group, members] : groups_)
            leaveGroup(group, client.id);
        if (referee_)
            referee_->forget(client.id);
        // Mirrors `onJoined`: a client that never finished the handshake was not announced, so its
        // end is not either.
        if (client.stage == Stage::joined)
            listener_.onLeft(client.id);
    }
}

void Server::handshake(Client& client, ByteSpan message) {
    if (client.stage == Stage::awaitingPublicKey)
        offerSessionKey(client, message);
    else
        welcome(client, message);
}

void Server::offerSessionKey(Client& client, ByteSpan message) {
    const auto offer = wire::decode<wire::ClientPublicKey>(message);
    const auto publicKey = offer ? wire::parsePublicKeyBlob(offer->blob) : std::nullopt;
    const wire::SessionKey key = wire::randomSessionKey(settings.sessionKeyBits);
    const auto blob = publicKey ? wire::sessionKeyBlob(key, *publicKey) : std::nullopt;
    if (!blob) {
        queue(client.id, wire::Signal<MessageType::connectDenied>{});
        return disconnect(client.id);
    }
    client.cipher = wire::Cipher(key);
    client.stage = Stage::awaitingRequest;
    queue(client.id, wire::SessionKeyOffer{*blob});
}

void Server::welcome(Client& client, ByteSpan message) {
    const auto request = wire::decode<wire::ConnectRequest>(message);
    if (!request || request->protocol != protocol_ || request->version != wire::protocolVersion) {
        queue(client.id, wire::Signal<MessageType::protocolMismatch>{});
        return disconnect(client.id);
    }
    // The stage changes before the listener is told, so that it can send at once; `ConnectSuccess`
    // is queued first and so precedes whatever the listener sends.
    client.stage = Stage::joined;
    queue(client.id,
          wire::ConnectSuccess{
              client.id, instance_, {}, AddrPort::FromNative(client.stream.socket().remoteEndpoint())});
    listener_.onJoined(client.id);
}

// The referee sees each message first, enveloped ones too, since the content of an envelope comes
// back through here one level deeper. What is neither an RMI, a ping, a probe nor an envelope goes
// to `relay`.
void Server::onMessage(Client& client, ByteSpan message, int depth) {
    if (referee_ && referee_->onMessage(client.id, message))
        return;
    const MessageType type = wire::typeOf(message);
    if (type == MessageType::rmi) {
        if (const uint16_t id = wire::rmiIdOf(message); wire::isLibraryRmi(id))
            onLibraryRmi(client, LibraryRmi{id});
        else
            listener_.onRmi(client.id, message.subspan(sizeof type));
    } else if (const auto ping = wire::decode<wire::ServerPing>(message)) {
        queueUnreliable(client.id,
                        wire::encode(encoded_, wire::ServerPingReply{ping->clientTime, serverClock()}));
    } else if (type == MessageType::probe) {
        queueUnreliable(client.id, wire::encode(encoded_, wire::Signal<MessageType::probeReply>{}));
    } else if (!wire::isEnvelope(type)) {
        relay(client.id, message);
    } else if (depth < wire::maxEnvelopeDepth) {
        // Depth starts at 0, so with a limit of 2 an envelope within an envelope is opened, and a
        // third inside them is dropped. One that the client's cipher cannot open is dropped as
        // well.
        if (const auto inner = client.cipher.open(message, settings.messageMaxLength))
            onMessage(client, *inner, depth + 1);
    }
}

void Server::onLibraryRmi(Client& client, LibraryRmi id) {
    // Closing takes two steps: the request is only acknowledged, and the connection ends when the
    // client confirms. Other library RMIs are ignored.
    if (id == LibraryRmi::requestGracefulDisconnect)
        queue(client.id, wire::Signal<LibraryRmi::gracefulDisconnectAck>{});
    else if (id == LibraryRmi::confirmGracefulDisconnect)
        disconnect(client.id);
}

}  // namespace vantorel::servers
