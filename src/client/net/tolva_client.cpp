// The life of a connection: connecting, the handshake, the server's messages and the end.
#include "client/net/tolva_client.h"

#include <cmath>

#include "os/clock.h"
#include "os/text.h"

namespace vantorel::net {
namespace {

using wire::ErrorType;
using wire::LibraryRmi;
using wire::MessageType;

// In seconds, like every time that clock() gives.
constexpr double serverPingInterval = 1.0;

std::string codeText(ErrorType code) {
    return "error " + std::to_string(static_cast<uint32_t>(code));
}

}  // namespace

// The keys are generated on the first call and every later call returns a copy of that result, so
// clients made with this factory share one key pair.
std::optional<os::RsaKeyPair> makeCryptoApiSession() {
    static const auto keys = os::RsaKeyPair::generate(wire::exchangeKeyBits);
    return keys;
}

// The steady clock does not jump when the system time is set, which the timeouts and the round
// trip measurement depend on.
TolvaClient::TolvaClient(CryptoSessionFactory makeSession)
    : clock([] { return static_cast<double>(os::steadyNanoseconds()) * 1e-9; }), keys_(makeSession()) {}

// Returns before anything is joined; the outcome arrives later as a joinComplete item in work_.
// The retry delay of an earlier failure is kept, so the first attempt may still have to wait for
// nextAttempt_.
bool TolvaClient::connect(std::string host, uint16_t port, const wire::Guid& protocol, ByteSpan userData) {
    disconnect();
    target_ = {std::move(host), port, protocol, {userData.begin(), userData.end()}};
    lookup_.emplace(target_.host);
    state_ = State::waiting;
    startAttempt();
    return true;
}

// Unlike fail, this queues no serverLeft, and it also throws away work that was not yet collected.
void TolvaClient::disconnect() {
    close();
    work_.clear();
}

void TolvaClient::fail(ErrorType code) {
    // Keeps one connection from being reported as failed twice, since close() below leaves the
    // state idle.
    if (state_ == State::idle)
        return;
    const std::string server = target_.host + ':' + std::to_string(target_.port);
    if (state_ == State::connected) {
        note("lost " + server + " (" + codeText(code) + ')');
        work_.push({.kind = Work::Kind::serverLeft, .code = code});
    } else {
        note(vantorel::format("could not join %s (%s); next attempt in %g s", server.c_str(),
                              codeText(code).c_str(), retryDelay_));
        work_.push({.kind = Work::Kind::joinComplete, .code = code});
        // The current delay is used first and doubled afterwards: a delay of 2 s holds back the
        // next attempt for 2 s and the one after for 4 s, up to longestRetryDelay. frameMove
        // starts nothing from the idle state, so the wait takes effect at the next connect().
        nextAttempt_ = clock() + retryDelay_;
        retryDelay_ = std::min(retryDelay_ * 2, longestRetryDelay);
    }
    // Comes last because it resets the state and target link that the branches above still
    // describe.
    close();
}

// The steps are separate tests, not alternatives, so a single call can go from waiting through an
// open socket to reading the first message.
void TolvaClient::frameMove() {
    if (state_ == State::waiting)
        startAttempt();
    if (state_ == State::opening)
        awaitSocket();
    // Relies on the order of the State enumerators: the handshake states and connected must come
    // after opening, idle and waiting before it.
    if (state_ > State::opening)
        readServer();
    if (state_ == State::connected)
        pingPeers();
    keepAlive();
    link_.stream.flush();
}

void TolvaClient::keepAlive() {
    if (state_ != State::connected)
        return;
    const double now = clock();
    if (now < link_.nextServerPing)
        return;
    // Counted from now and not from the planned time, so a long pause is followed by one ping and
    // not by a burst of overdue ones.
    link_.nextServerPing = now + serverPingInterval;
    // Sends half the round trip as the one-way delay: 0.08 s gives 0.04 s. A negative round trip
    // is sent as 0.
    queueToServer(wire::ServerPing{now, std::max(link_.roundTrip / 2, 0.0)});
    link_.stream.flush();
}

void TolvaClient::note(const std::string& text) const {
    if (logHook)
        logHook(text);
}

void TolvaClient::close() {
    if (link_.droppedJoins + link_.peersCut + link_.unopened > 0)
        note(vantorel::format("%u member joins were dropped, %u peers cut and %u messages not unpacked on "
                              "this connection",
                              link_.droppedJoins, link_.peersCut, link_.unopened));
    // Queued data gets its last chance to leave here, since the next line discards the stream.
    // That line also clears the counters noted above, the cipher and the agreed settings, so the
    // next connection starts from the defaults.
    link_.stream.flush();
    link_ = {};
    lookup_.reset();
    state_ = State::idle;
}

void TolvaClient::startAttempt() {
    // Called again each frame until both conditions hold. It needs lookup_ to be set, which
    // connect() ensures before it enters the waiting state and close() ends together with that
    // state.
    if (clock() < nextAttempt_ || !lookup_->finished())
        return;
    const auto address = lookup_->address();
    if (!address)
        return fail(ErrorType::unknownAddress);
    link_.stream = FrameSocket(os::Socket::connectTcp({*address, target_.port}));
    // Nothing has been heard yet; this marks the start of connecting, from which awaitSocket
    // measures its timeout.
    link_.lastHeard = clock();
    state_ = State::opening;
}

void TolvaClient::awaitSocket() {
    using Progress = os::Socket::Progress;
    const Progress progress = link_.stream.socket().connectProgress();
    if (progress == Progress::connected) {
        // Racing signals are small and urgent, whatever the server thinks of gathering them.
        link_.stream.socket().setNoDelay(true);
        // Starts the silence timer afresh, so that time spent on connecting does not shorten the
        // wait for the hello.
        link_.lastHeard = clock();
        state_ = State::awaitingHello;
    } else if (progress == Progress::failed || clock() - link_.lastHeard > link_.settings.tcpReceiveTimeout) {
        fail(ErrorType::tcpConnectionFailure);
    }
}

void TolvaClient::readServer() {
    // Reading comes before the test for silence: the caller may have been away for long. Only a whole
    // message counts as heard, so a frame that never ends is silence too.
    link_.stream.receive();
    // The limit is read again on each turn, because a hello handled in this loop can change it for
    // the messages behind it.
    while (const auto message = link_.stream.next(link_.settings.messageMaxLength)) {
        link_.lastHeard = clock();
        // An empty message has no type to read, but it still counts as a sign of life.
        if (message->empty())
            continue;
        if (state_ == State::connected)
            onServerMessage(*message);
        else
            handshake(*message);
        // Handling the message may have failed the connection, and close() has then replaced the
        // stream that this loop reads.
        if (state_ == State::idle)
            return;
    }
    if (link_.stream.error() != ErrorType::ok)
        fail(link_.stream.error());
    else if (clock() - link_.lastHeard > link_.settings.tcpReceiveTimeout)
        silenced();
}

void TolvaClient::silenced() {
    note(vantorel::format("no whole message from the server for %g s%s", link_.settings.tcpReceiveTimeout,
                          link_.stream.hasPartial() ? ", though a message has begun" : ""));
    fail(ErrorType::connectTimedOut);
}

// The three messages that advance the handshake check the current step themselves, while a refusal
// ends it at any step. Other types are ignored until the connection is joined.
void TolvaClient::handshake(ByteSpan message) {
    switch (wire::typeOf(message)) {
    case MessageType::serverHello: return onHello(message);
    case MessageType::sessionKey: return onSessionKey(message);
    case MessageType::connectSuccess: return onWelcome(message);
    case MessageType::connectTimedOut: return fail(ErrorType::connectTimedOut);
    case MessageType::protocolMismatch: return fail(ErrorType::protocolMismatch);
    case MessageType::connectDenied: return fail(ErrorType::serverDenied);
    default: break;
    }
}

void TolvaClient::onHello(ByteSpan message) {
    const auto hello = wire::decode<wire::ServerHello>(message);
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // timeouts; a test for <= 0 would let NaN through and the silence test would never fire.
    if (!hello || state_ != State::awaitingHello || !(hello->settings.tcpReceiveTimeout > 0))
        return fail(ErrorType::protocolMismatch);
    if (!keys_)
        return fail(ErrorType::invalidSessionKey);
    // What the server asks for is brought within local bounds before use, and the note below tells
    // when that changed a value.
    link_.settings = wire::SettingBounds{}.apply(hello->settings);
    if (link_.settings.messageMaxLength != hello->settings.messageMaxLength ||
        link_.settings.tcpReceiveTimeout != hello->settings.tcpReceiveTimeout)
        note(vantorel::format(
            "the server asks for messages of up to %u bytes and %g s of silence; %u and %g taken",
            hello->settings.messageMaxLength, hello->settings.tcpReceiveTimeout,
            link_.settings.messageMaxLength, link_.settings.tcpReceiveTimeout));
    queueToServer(wire::ClientPublicKey{wire::publicKeyBlob(keys_->publicKey())});
    state_ = State::awaitingKey;
}

void TolvaClient::onSessionKey(ByteSpan message) {
    const auto offer = wire::decode<wire::SessionKeyOffer>(message);
    // The state test also keeps a second key offer from replacing a cipher already in use.
    if (!offer || state_ != State::awaitingKey)
        return fail(ErrorType::protocolMismatch);
    auto key = wire::parseSessionKeyBlob(offer->blob, *keys_);
    if (!key)
        return fail(ErrorType::decryptionFailed);
    link_.cipher = wire::Cipher(std::move(*key));
    queueToServer(wire::ConnectRequest{target_.userData, target_.protocol});
    state_ = State::awaitingWelcome;
}

void TolvaClient::onWelcome(ByteSpan message) {
    if (state_ != State::awaitingWelcome)
        return fail(ErrorType::protocolMismatch);
    const auto welcome = wire::decode<wire::ConnectSuccess>(message);
    // serverHost marks messages that come from the server itself, so neither it nor an id below it
    // can be accepted as this client's own.
    if (!welcome || welcome->host <= serverHost)
        return fail(ErrorType::invalidPacketFormat);
    link_.localHost = welcome->host;
    state_ = State::connected;
    // Reset only after a complete join, so a server that accepts the socket but refuses the
    // handshake still meets growing delays.
    retryDelay_ = firstRetryDelay;
    note("joined " + target_.host + ':' + std::to_string(target_.port) + " as host " +
         std::to_string(welcome->host));
    work_.push({.kind = Work::Kind::joinComplete});
}

// Each decode gives nothing for a message of another kind, so the first match decides. Unwrapped
// messages come back here one level deeper: with a maxEnvelopeDepth of 2, envelopes at depths 0
// and 1 are opened and one at depth 2 is ignored, which bounds the recursion.
void TolvaClient::onServerMessage(ByteSpan message, int depth) {
    const MessageType type = wire::typeOf(message);
    const bool mayUnwrap = depth < wire::maxEnvelopeDepth;
    if (type == MessageType::rmi) {
        onServerRmi(message);
    } else if (const auto signal = wire::decode<wire::RelayedUnreliable>(message)) {
        onPeerMessage(signal->peer, signal->message);
    } else if (const auto piece = wire::decode<wire::RelayedReliable>(message)) {
        onStreamPiece(piece->peer, piece->frameNumber, piece->stream);
    } else if (const auto frame = wire::decode<wire::RelayedChannelFrame>(message)) {
        onStreamPiece(frame->peer, frame->frameNumber, frame->stream);
    } else if (const auto reply = wire::decode<wire::ServerPingReply>(message)) {
        onPingReply(*reply);
    } else if (const auto order = wire::decode<wire::ForwardOrder>(message); order && mayUnwrap) {
        onServerMessage(order->message, depth + 1);
    } else if (wire::isEnvelope(type) && mayUnwrap) {
        // The length limit applies to the unpacked message too. Only the first failure is noted at
        // once; close() reports the total.
        if (const auto inner = link_.cipher.open(message, link_.settings.messageMaxLength))
            onServerMessage(*inner, depth + 1);
        else if (link_.unopened++ == 0)
            note("a message of the server could not be unpacked; others that cannot are only counted");
    }
}

void TolvaClient::onServerRmi(ByteSpan message) {
    const uint16_t id = wire::rmiIdOf(message);
    // RMIs outside the library's range wait in work_ for their handlers; the library's own are
    // acted on at once below, and those not recognised or not decodable are dropped.
    if (!wire::isLibraryRmi(id))
        return queueRmi(serverHost, Work::Path::server, message);

    if (const auto join = wire::decode<wire::MemberJoin>(message))
        onMemberJoin(*join);
    else if (const auto plainJoin = wire::decode<wire::MemberJoinUnencrypted>(message))
        onMemberJoin(*plainJoin);
    else if (const auto leave = wire::decode<wire::MemberLeave>(message))
        onMemberLeave(*leave);
    else if (LibraryRmi{id} == LibraryRmi::requestCreateUdpSocket)
        queueToServer(wire::UdpSocketCreated{false});
    else if (LibraryRmi{id} == LibraryRmi::gracefulDisconnectAck)
        queueToServer(wire::Signal<LibraryRmi::confirmGracefulDisconnect>{});
    else if (LibraryRmi{id} == LibraryRmi::autoPrune)
        fail(ErrorType::remoteDisconnected);
}

void TolvaClient::onPingReply(const wire::ServerPingReply& reply) {
    const double now = clock();
    const double roundTrip = now - reply.clientTime;
    // One test covers every bad input: NaN fails isfinite although it is not below 0, and so does
    // an infinite server time.
    if (roundTrip < 0 || !std::isfinite(roundTrip + reply.serverTime))
        return;
    link_.roundTrip = roundTrip;
    // Assumes that the reply took half the round trip. Sent at 100.0, received at 100.2 with a
    // server time of 500, the offset is 500 + 0.1 - 100.2 = 399.9, to be added to the local clock.
    link_.serverTimeOffset = reply.serverTime + roundTrip / 2 - now;
}

// The leading message type is cut off, so the queued bytes start with what follows it. The message
// must be at least that long.
void TolvaClient::queueRmi(HostId sender, Work::Path path, ByteSpan message) {
    work_.push(
        {.kind = Work::Kind::rmi, .sender = sender, .relayed = path == Work::Path::tcpRelay, .path = path},
        message.subspan(sizeof(MessageType)));
}

}  // namespace vantorel::net
