#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vantorel::os {

/// An IPv4 address and a port, both in host byte order.
/// A host entry in the layout of the players' system, whose type and length are 16 bits wide.
struct HostEntry {
    char* name;
    char** aliases;
    int16_t addressType;
    int16_t length;
    char** addresses;
};

struct Endpoint {
    uint32_t address = 0;
    uint16_t port = 0;

    bool operator==(const Endpoint&) const = default;
};

inline constexpr uint32_t loopbackAddress = 0x7f000001;

/// The dotted form of an address, such as "127.0.0.1".
std::string addressText(uint32_t address);

/// Of this machine.
std::string hostName();

/// A dotted address such as "127.0.0.1", read without asking a name server.
std::optional<uint32_t> parseDottedAddress(const std::string& text);

/// The first address of a host name or dotted address. May wait for a name server.
std::optional<uint32_t> resolveHost(const std::string& name);

/// The addresses of this machine's network interfaces, but for the loopback.
std::vector<uint32_t> localAddresses();

/// Keeps the system's networking started while it lives. Sockets start it on their own when they need it,
/// unless their maker starts it itself (`NetworkingStartBy::caller`).
class NetworkingStart {
public:
    NetworkingStart();
    /// Asks for a version of the system's interface, which it may grant lower.
    NetworkingStart(uint8_t major, uint8_t minor);
    ~NetworkingStart();
    NetworkingStart(const NetworkingStart&) = delete;
    NetworkingStart& operator=(const NetworkingStart&) = delete;

    bool started() const { return started_; }
    /// The version that the system granted, major and minor; 0.0 while not started.
    std::pair<uint8_t, uint8_t> version() const { return version_; }
    /// Ends this start before its time.
    void stop();

private:
    bool started_ = false;
    std::pair<uint8_t, uint8_t> version_{};
};

/// The numbers are those that logs and reports use on every system.
enum class SocketError : int32_t {
    none = 0,
    accessDenied = 10013,
    invalidArgument = 10022,
    wouldBlock = 10035,
    messageTooLong = 10040,
    addressInUse = 10048,
    networkDown = 10050,
    unreachable = 10051,
    connectionReset = 10054,
    timedOut = 10060,
    refused = 10061,
    hostNotFound = 11001,
};

/// Why this thread's latest socket operation failed.
SocketError lastSocketError();

/// Resolves a host name without making the caller wait, not even when it is abandoned.
class HostLookup {
public:
    explicit HostLookup(const std::string& name);

    bool finished() const;
    /// Empty while the lookup runs and when the name is unknown.
    std::optional<uint32_t> address() const;

private:
    struct Outcome;
    std::shared_ptr<Outcome> outcome_;
};

/// The result of one send or receive. No bytes and not closed means "try again later".
struct Transfer {
    size_t bytes = 0;
    bool closed = false;
};

/// Who starts the system's networking for a new socket: the socket, once for the whole process and for
/// good, or its caller, whose `NetworkingStart` must then be alive, else the socket is refused.
enum class NetworkingStartBy { socket, caller };

/// A socket that never blocks. The factories answer a closed socket on failure.
class Socket {
public:
    enum class Progress { pending, connected, failed };

    Socket() = default;
    Socket(Socket&& other) noexcept;
    Socket& operator=(Socket&& other) noexcept;
    ~Socket();

    /// Port 0 takes any free port; `localEndpoint` tells which.
    static Socket listenTcp(Endpoint local);
    /// Starts the attempt; `connectProgress` follows it.
    static Socket connectTcp(Endpoint remote);
    static Socket bindUdp(Endpoint local);
    /// A raw socket of protocol 0, which the system gives only to a program with the right to one. Linux
    /// has no raw socket of protocol 0 and always refuses it.
    static Socket bindRaw(Endpoint local);
    /// A stream socket that is neither bound nor connected yet.
    static Socket openTcp(NetworkingStartBy start = NetworkingStartBy::socket);
    /// Datagram and raw sockets that are not bound yet; the raw one as `bindRaw` tells.
    static Socket openUdp(NetworkingStartBy start = NetworkingStartBy::socket);
    static Socket openRaw(NetworkingStartBy start = NetworkingStartBy::socket);
    bool bindTo(Endpoint local);
    /// Starts connecting an open stream socket: `none` when it connected at once, `wouldBlock` while the
    /// attempt goes on (`connectProgress` follows it), else why it failed. A socket whose attempt failed
    /// may be connected again.
    SocketError connectTo(Endpoint remote);

    bool isOpen() const { return handle_ != closedHandle; }
    void close();

    /// The next waiting connection of a listening socket, or a closed socket.
    Socket accept();
    Progress connectProgress() const;

    /// Whether its own calls wait for the network (a new socket's do not); the overlapped operations
    /// never wait. 0 when the system took it, else -1.
    int32_t setBlocking(bool blocking);
    /// Sends small messages at once instead of gathering them.
    void setNoDelay(bool on);
    bool allowBroadcast();
    /// How many routers a packet may pass; -1 is the system's default.
    bool setTtl(int hops);
    /// Empty when the socket has none to tell.
    std::optional<int> ttl() const;
    /// Whether closing would wait for the unsent bytes; empty when the system would not say.
    std::optional<bool> lingersOnClose() const;
    /// Gives the system's buffers these sizes.
    bool setReceiveBuffer(int bytes);
    bool setSendBuffer(int bytes);
    /// Makes sends keep pace with the network instead of piling up in the system.
    void minimiseSendBuffer();
    Endpoint localEndpoint() const;
    Endpoint remoteEndpoint() const;

    Transfer send(std::span<const uint8_t> bytes);
    Transfer receive(std::span<uint8_t> buffer);
    SocketError sendTo(std::span<const uint8_t> datagram, Endpoint receiver);
    /// The length of the next waiting datagram, if there is one. What the buffer cannot hold is lost.
    std::optional<size_t> receiveFrom(std::span<uint8_t> buffer, Endpoint& sender);

    intptr_t handle() const { return handle_; }

private:
    static constexpr intptr_t closedHandle = -1;
    explicit Socket(intptr_t handle) : handle_(handle) {}

    intptr_t handle_ = closedHandle;
};

/// A socket to wait for: until it can be read or has closed, or, if asked, can be written.
struct SocketWait {
    const Socket* socket = nullptr;
    bool forWriting = false;
};

/// Waits until one of the sockets is ready. False when the time ran out first.
bool waitForSockets(std::span<const SocketWait> sockets, int milliseconds);

}  // namespace vantorel::os
