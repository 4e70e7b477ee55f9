#pragma once

#include "client/net/frame_socket.h"
#include "wire/envelope.h"
#include "wire/messages.h"

#include <map>
#include <set>

namespace vantorel::servers {

class Referee;

/// What a server does for its clients. Its functions may call the server freely.
class ServerListener {
public:
    virtual void onJoined(HostId client) = 0;
    /// The client has already been taken out of its groups.
    virtual void onLeft(HostId client) = 0;
    /// `rmi` is the id, then the arguments.
    virtual void onRmi(HostId client, ByteSpan rmi) = 0;

protected:
    ~ServerListener() = default;
};

/// The server end of the protocol on one loopback port: handshake, pings, groups and the relay.
/// It knows nothing of the game.
class Server {
public:
    explicit Server(const wire::Guid& protocol, ServerListener& listener);
    ~Server();

    /// Told to every client; changes reach those that connect afterwards.
    wire::ServerSettings settings{.udpFallbackLevel = 2, .enableNagle = false, .enableUpnp = false};

    /// Port 0 takes any free port. False when the port is taken.
    bool listen(uint16_t port);
    uint16_t port() const { return listening_.localEndpoint().port; }
    /// After `listen`: opens a UDP port, with the same number if that is free, for clients that can use
    /// one, and lets the members of a group connect directly. Null when there is no port to be had.
    Referee* openUdp();

    /// Adds the sockets whose readiness calls for `serve`.
    void addWaits(std::vector<os::SocketWait>& waits);
    /// Does all that can be done without waiting.
    void serve();

    /// Queues an RMI (its id, then its arguments) for a client or for every member of a group. False when
    /// it is longer than a client accepts.
    bool sendRmi(HostId receiver, ByteSpan rmi);
    /// Closes a client's connection after what was queued for it; `onLeft` follows from `serve`.
    void disconnect(HostId client);
    bool isConnected(HostId client) const;

    /// The members of a group can reach one another, and one message to its id reaches them all.
    HostId createGroup();
    void joinGroup(HostId group, HostId client);
    void leaveGroup(HostId group, HostId client);
    void destroyGroup(HostId group);

private:
    enum class Stage { awaitingPublicKey, awaitingRequest, joined };

    struct Client {
        HostId id;
        net::FrameSocket stream;
        double lastHeard;
        Stage stage = Stage::awaitingPublicKey;
        bool closing = false;
        wire::Cipher cipher{};
    };

    void acceptClients();
    void readClient(Client& client);
    void dropClosedClients();

    void handshake(Client& client, ByteSpan message);
    void offerSessionKey(Client& client, ByteSpan message);
    void welcome(Client& client, ByteSpan message);

    void onMessage(Client& client, ByteSpan message, int depth = 0);
    void onLibraryRmi(Client& client, wire::LibraryRmi id);
    void relay(HostId sender, ByteSpan request);
    bool shareGroup(HostId a, HostId b) const;

    void queue(HostId client, ByteSpan message);
    void queue(HostId client, const wire::Composite auto& message) {
        queue(client, wire::encode(encoded_, message));
    }
    /// By UDP where the client has a path.
    void queueUnreliable(HostId client, ByteSpan message);

    wire::Guid protocol_;
    wire::Guid instance_;
    ServerListener& listener_;
    os::Socket listening_;
    std::unique_ptr<Referee> referee_;
    std::map<HostId, Client> clients_;
    std::map<HostId, std::set<HostId>> groups_;
    HostId nextHost_ = serverHost + 1;  ///< Clients and groups share one numbering.
    int32_t nextEvent_ = 1;
    ByteWriter encoded_;
};

/// Seconds on the servers' clock.
double serverClock();

}  // namespace vantorel::servers
