#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "client/net/frame_socket.h"
#include "client/net/work_queue.h"
#include "wire/envelope.h"
#include "wire/messages.h"

namespace vantorel::net {

struct SendOptions {
    bool reliable = true;
    bool encrypted = false;
    bool loopback = true;  ///< Also deliver to this host when it is among the receivers.
    uint8_t priority = 3;
};

/// Supplies the RSA key pair of the handshake; empty when none can be made.
using CryptoSessionFactory = std::optional<os::RsaKeyPair> (*)();

/// The key pair that all connections of the process share.
std::optional<os::RsaKeyPair> makeCryptoApiSession();

/// The client end of one TolvaNet connection. Nothing in it blocks; what happens is queued as
/// `Work`. Peers are reached through the server's relay. One thread at a time may use it.
class TolvaClient {
public:
    explicit TolvaClient(CryptoSessionFactory makeSession = makeCryptoApiSession);

    std::function<void(const std::string&)> logHook;
    /// Seconds on a clock that never goes back.
    std::function<double()> clock;

    /// Drops the present connection and its events, and starts another. The outcome arrives as
    /// a join-complete event. After a failed attempt the next one waits for a second.
    bool connect(std::string host, uint16_t port, const wire::Guid& protocol, ByteSpan userData);
    /// Closes the connection and drops its events; no event tells of it.
    void disconnect();
    /// Ends the connection or the attempt, with an event that carries the code.
    void fail(wire::ErrorType code);

    /// Reads what has arrived, advances the connection and sends what is due.
    void frameMove();
    /// Pings the server if a second has passed since the last ping.
    void keepAlive();
    bool popWork(Work& out) { return work_.pop(out); }

    /// Sends a message, which begins with its type, to the server, peers and groups. False when
    /// not connected, or when the message is empty or more than the server takes.
    bool send(std::span<const HostId> remotes, ByteSpan message, SendOptions options);

    HostId localHost() const { return link_.localHost; }
    double serverTimeSec() const { return clock() + link_.serverTimeOffset; }
    /// The last round trip, in seconds; -1 until it has been measured.
    double serverPingSec() const { return link_.roundTrip; }
    double peerPingSec(HostId peer) const;
    bool isGroupMember(HostId group, HostId host) const {
        const auto found = link_.groups.find(group);
        return found != link_.groups.end() && (host == localHost() || found->second.contains(host));
    }
    /// No peer is ever reached other than through the relay.
    bool anyDirectPath() const { return false; }

    /// Beyond these, the server's member joins are dropped and counted.
    static constexpr size_t mostGroups = 64, mostMembers = 256, mostPeers = 256;
    /// Of the messages that peers have begun to send and not ended, all together. The peer whose
    /// message takes them beyond is not heard any more.
    static constexpr size_t mostHeldPeerBytes = 1 << 20;

    /// Of this connection.
    uint32_t droppedJoins() const { return link_.droppedJoins; }
    uint32_t peersCut() const { return link_.peersCut; }

private:
    static constexpr double unmeasured = -1.0;

    enum class State {
        idle,
        waiting,  ///< For the host's address and the time of the attempt.
        opening,
        awaitingHello,
        awaitingKey,
        awaitingWelcome,
        connected,
    };

    struct Target {
        std::string host;
        uint16_t port = 0;
        wire::Guid protocol;
        Bytes userData;
    };

    struct Peer {
        wire::Cipher cipher;
        uint32_t nextSentFrame = 0;
        uint32_t nextReceivedFrame = 0;
        wire::FrameSplitter reliableStream{};
        double roundTrip = unmeasured;
        bool cut = false;  ///< Held too much of an unfinished message; its stream is ignored.
    };

    /// Everything that lasts for one connection.
    struct Link {
        FrameSocket stream;
        wire::ServerSettings settings;
        wire::Cipher cipher;
        HostId localHost = noHost;
        double lastHeard = 0;
        double nextServerPing = 0;
        double nextPeerPing = 0;
        double roundTrip = unmeasured;
        double serverTimeOffset = 0;
        std::map<HostId, Peer> peers;
        std::map<HostId, std::set<HostId>> groups;
        uint32_t droppedJoins = 0;
        uint32_t peersCut = 0;
        uint32_t unopened = 0;  ///< Envelopes of the server that could not be unpacked.
    };

    void note(const std::string& text) const;
    void close();
    void startAttempt();
    void awaitSocket();
    void readServer();
    void silenced();

    void handshake(ByteSpan message);
    void onHello(ByteSpan message);
    void onSessionKey(ByteSpan message);
    void onWelcome(ByteSpan message);

    void onServerMessage(ByteSpan message, int depth = 0);
    void onServerRmi(ByteSpan message);
    void onPingReply(const wire::ServerPingReply& reply);
    void onMemberJoin(const wire::MemberJoin& join);
    bool hasRoomFor(const wire::MemberJoin& join) const;
    void cutPeer(HostId sender, Peer& peer);
    void onMemberLeave(const wire::MemberLeave& leave);

    void onStreamPiece(HostId sender, uint32_t frameNumber, ByteSpan stream);
    void onPeerMessage(HostId sender, ByteSpan message, int depth = 0);
    void queueRmi(HostId sender, Work::Path path, ByteSpan message);
    void pingPeers();

    void expandReceivers(std::span<const HostId> remotes);
    void sendEncrypted(HostId receiver, ByteSpan message, SendOptions options);
    void relay(std::span<const HostId> peers, ByteSpan message, SendOptions options);
    void queueToServer(const auto& message) { link_.stream.queue(wire::encode(encoded_, message)); }

    std::optional<os::RsaKeyPair> keys_;
    State state_ = State::idle;
    Target target_;
    std::optional<os::HostLookup> lookup_;
    /// After a failed attempt the next one waits, in seconds, twice as long after each failure in a
    /// row, so that a server that turns every attempt away is not hammered.
    static constexpr double firstRetryDelay = 1.0;
    static constexpr double longestRetryDelay = 30.0;
    double nextAttempt_ = 0;
    double retryDelay_ = firstRetryDelay;
    Link link_;
    WorkQueue work_;

    // Kept between sends for their capacity.
    ByteWriter encoded_;
    std::vector<HostId> receivers_;
    std::vector<wire::RelayTarget> relayTargets_;
    Bytes framed_;
};

}  // namespace vantorel::net
