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
    /// The application's own value, which the answers to peers' pings carry.
    double applicationValue = 0;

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

    enum class Phase { disconnected, connecting, connected };
    Phase phase() const;
    /// Queues an event of the client's own, such as an error or a warning for the sink.
    void post(Work work, ByteSpan payload = {}) { work_.push(std::move(work), payload); }

    HostId localHost() const { return link_.localHost; }
    double serverTimeSec() const { return clock() + link_.serverTimeOffset; }
    /// The server's clock minus ours, in seconds; 0 until the first ping has been answered.
    double serverTimeOffset() const { return link_.serverTimeOffset; }
    /// The longest message that the server takes, wrapping included.
    uint32_t messageMaxLength() const { return link_.settings.messageMaxLength; }
    /// Of the TCP connection to the server, while it stands.
    std::optional<os::Endpoint> serverEndpoint() const;
    std::optional<os::Endpoint> localEndpoint() const;
    uint64_t bytesSent() const { return link_.stream.bytesSent(); }
    uint64_t bytesReceived() const { return link_.stream.bytesReceived(); }

    bool isPeer(HostId host) const { return link_.peers.contains(host); }
    size_t peerCount() const { return link_.peers.size(); }
    /// The groups that this host is in, in order.
    std::vector<HostId> groups() const;
    /// Empty for a group that this host is not in.
    std::vector<HostId> groupMembers(HostId group) const;
    /// The known hosts that a send to these ids reaches, each once and in order: groups stand for
    /// their members.
    std::vector<HostId> sendDestinations(std::span<const HostId> remotes) const;
    /// That of the server or of a peer, whose counters number the encrypted messages; null for others.
    wire::Cipher* cipherOf(HostId host);
    /// The last round trip, in seconds; -1 until it has been measured.
    double serverPingSec() const { return link_.roundTrip; }
    double peerPingSec(HostId peer) const;
    /// As the peer's last answer to a ping told it; 0 until then.
    double peerApplicationValue(HostId peer) const;
    /// That of the server or a peer, or the mean of those measured among a group's members; -1 when
    /// nothing is measured.
    double pingSec(HostId host) const;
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
        double applicationValue = 0;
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

    void expandReceivers(std::span<const HostId> remotes) { expand(remotes, receivers_); }
    void expand(std::span<const HostId> remotes, std::vector<HostId>& into) const;
    void sendEncrypted(HostId receiver, ByteSpan message, SendOptions options);
    void relay(std::span<const HostId> peers, ByteSpan message, SendOptions options);
    void queueToServer(const auto& message) { link_.stream.queue(wire::encode(encoded_, message)); }

    std::optional<os::RsaKeyPair> keys_;
    State state_ = State::idle;
    Target target_;
    std::optional<os::HostLookup> lookup_;
    double nextAttempt_ = 0;
    Link link_;
    WorkQueue work_;

    // Kept between sends for their capacity.
    ByteWriter encoded_;
    std::vector<HostId> receivers_;
    std::vector<wire::RelayTarget> relayTargets_;
    Bytes framed_;
};

}  // namespace vantorel::net
