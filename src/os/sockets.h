#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace vantorel::os {

/// An IPv4 address and a port, both in host byte order.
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

/// The first address of a host name or dotted address. May wait for a name server.
std::optional<uint32_t> resolveHost(const std::string& name);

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

    bool isOpen() const { return handle_ != closedHandle; }
    void close();

    /// The next waiting connection of a listening socket, or a closed socket.
    Socket accept();
    Progress connectProgress() const;

    /// Sends small messages at once instead of gathering them.
    void setNoDelay(bool on);
    Endpoint localEndpoint() const;
    Endpoint remoteEndpoint() const;

    Transfer send(std::span<const uint8_t> bytes);
    Transfer receive(std::span<uint8_t> buffer);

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
