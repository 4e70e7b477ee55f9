/*
 * Plays the server's side of the wire protocol on a loopback TCP connection, in the same thread as
 * the client. The waits for a connection and for incoming bytes therefore run the client, which
 * could not answer otherwise. A connection has to be accepted, by accept or by greet, before
 * anything is sent or read; welcome then answers the connect request that greet returned.
 */
#include "support/network.h"

#include "os/clock.h"
#include "wire/frames.h"
#include "wire/keys.h"
#include "wire/messages.h"

#include <stdexcept>

namespace vantorel::test {
namespace {

constexpr int64_t patienceMilliseconds = 20'000;
constexpr size_t anyLength = 1 << 20;

bool isRoutine(ByteSpan message) {
    const auto relayed = wire::decode<wire::UnreliableRelayRequest>(message);
    return wire::decode<wire::ServerPing>(message) || wire::decode<wire::MemberJoinAck>(message) ||
           (relayed && wire::decode<wire::PeerPing>(relayed->message));
}

/// The message of the frame that the bytes are, once they are a whole one.
std::optional<Bytes> messageOf(ByteSpan frame) {
    // A new splitter for each call, so an incomplete frame yields nothing and leaves nothing
    // behind.
    wire::FrameSplitter splitter;
    splitter.feed(frame);
    const auto message = splitter.next(anyLength);
    return message ? std::optional(Bytes(message->begin(), message->end())) : std::nullopt;
}

}  // namespace

void repeatUntil(const std::function<bool()>& step) {
    const int64_t start = os::steadyMilliseconds();
    // The time is looked at only after a failed step, so the step runs at least once.
    while (!step())
        if (os::steadyMilliseconds() - start > patienceMilliseconds)
            throw std::runtime_error("what the test waits for does not happen");
}

ScriptedServer::ScriptedServer(std::function<void()> pumpClient)
    : pumpClient_(std::move(pumpClient)), listening_(os::Socket::listenTcp({os::loopbackAddress, 0})) {}

void ScriptedServer::accept() {
    repeatUntil([&] {
        pumpClient_();
        socket_ = listening_.accept();
        return socket_.isOpen();
    });
    socket_.setNoDelay(true);
    pumpClient_();
}

Bytes ScriptedServer::greet() {
    accept();
    sendMessage(wire::encode(wire::ServerHello{.settings = settings}));
    const Bytes offer = nextMessage();
    // value() throws when the client's answer holds no usable key, which ends the handshake here.
    const auto key = wire::parsePublicKeyBlob(wire::decode<wire::ClientPublicKey>(offer).value().blob);
    const Bytes blob = wire::sessionKeyBlob(wire::randomSessionKey(40), key.value()).value();
    sendMessage(wire::encode(wire::SessionKeyOffer{blob}));
    return nextMessage();
}

void ScriptedServer::welcome() {
    sendMessage(wire::encode(wire::ConnectSuccess{.host = clientHost}));
}

void ScriptedServer::sendRaw(ByteSpan bytes) {
    repeatUntil([&] {
        const os::Transfer sent = socket_.send(trickle ? bytes.first(1) : bytes);
        // The socket may take only some of the bytes, or none; the rest is tried again in the next
        // round.
        bytes = bytes.subspan(sent.bytes);
        if (trickle)
            pumpClient_();
        return bytes.empty() || sent.closed;
    });
}

void ScriptedServer::sendMessage(ByteSpan message) {
    Bytes frame;
    wire::appendFrame(frame, message);
    sendRaw(frame);
}

void ScriptedServer::introduce(HostId group, HostId member) {
    sendMessage(wire::encode(wire::MemberJoin{.group = group, .member = member}));
}

Bytes ScriptedServer::nextFrame() {
    Bytes frame;
    repeatUntil([&] {
        uint8_t byte = 0;
        // Read byte by byte, so that nothing of the following frame is taken from the socket and
        // lost.
        if (socket_.receive({&byte, 1}).bytes == 0) {
            pumpClient_();
            return false;
        }
        frame.push_back(byte);
        const auto message = messageOf(frame);
        // An emptied frame makes the step answer false, and the reading goes on with the next one.
        if (message && !keepRoutine && isRoutine(*message))
            frame.clear();
        return message && !frame.empty();
    });
    return frame;
}

void ScriptedServer::discardReceived() {
    std::array<uint8_t, 1024> buffer;
    // Takes only what has arrived by now, as the client is not run here.
    while (socket_.receive(buffer).bytes > 0) {
    }
}

Bytes ScriptedServer::nextMessage() {
    return *messageOf(nextFrame());
}

}  // namespace vantorel::test
