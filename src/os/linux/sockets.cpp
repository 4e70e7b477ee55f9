/*
 * Wraps the system's IPv4 sockets as Socket, with address and name lookups beside them, and serves
 * a table of functions under their Winsock names. Endpoints hold address and port in host order,
 * and are converted where they meet a system call. The sockets that Socket makes start
 * non-blocking, so connecting, sending and receiving can report that they must be tried again.
 * Failures leave their reason in errno, to be read before another call changes it. NetworkingStart
 * and the served WSAStartup and WSACleanup share one count of starts.
 */
#include "os/sockets.h"

#include "os/back_end.h"
#include "os/linux/exports.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <utility>
#include <vector>

namespace vantorel::os {
namespace {

constexpr int socketFlags = SOCK_NONBLOCK | SOCK_CLOEXEC;

/// The live starts of the networking, by `NetworkingStart` and the served WSAStartup.
std::atomic<int32_t> networkingStarts = 0;

/// A socket whose caller starts the networking is refused, as the network being down, without a start.
int newSocket(int type, NetworkingStartBy start) {
    if (start == NetworkingStartBy::caller && networkingStarts.load() <= 0) {
        // No system call has failed here, so errno is set by hand for lastSocketErrorCode to find.
        errno = ENETDOWN;
        return -1;
    }
    return ::socket(AF_INET, type | socketFlags, 0);
}

int descriptor(const Socket& socket) {
    return static_cast<int>(socket.handle());
}

// Network order puts the high byte first: port 80, 0x0050, is stored as the bytes 00 50.
sockaddr_in toNative(Endpoint endpoint) {
    sockaddr_in native{};
    native.sin_family = AF_INET;
    native.sin_addr.s_addr = htonl(endpoint.address);
    native.sin_port = htons(endpoint.port);
    return native;
}

bool setOption(const Socket& socket, int level, int option, int value) {
    return setsockopt(descriptor(socket), level, option, &value, sizeof value) == 0;
}

/// Its level and name.
std::pair<int, int> nativeOf(system::SocketOption option) {
    // Level and name belong together, as names repeat between levels: TCP_NODELAY and SO_DEBUG are
    // both 1.
    switch (option) {
    case system::SocketOption::noDelay: return {IPPROTO_TCP, TCP_NODELAY};
    case system::SocketOption::broadcast: return {SOL_SOCKET, SO_BROADCAST};
    case system::SocketOption::timeToLive: return {IPPROTO_IP, IP_TTL};
    case system::SocketOption::receiveBuffer: return {SOL_SOCKET, SO_RCVBUF};
    case system::SocketOption::sendBuffer: return {SOL_SOCKET, SO_SNDBUF};
    }
    return {};
}

// Must directly follow the failed call, while errno is still its own. EAGAIN and EINTR leave the
// connection open for another try; other errors, such as ECONNRESET, report it closed.
Transfer failedTransfer() {
    return {.closed = errno != EAGAIN && errno != EINTR};
}

}  // namespace

// The system's networking needs no start and grants whatever version is asked for; the starts are counted
// as the players' system counts them, so that a socket whose caller starts the networking is refused
// without a start.
NetworkingStart::NetworkingStart() : NetworkingStart(2, 2) {}

NetworkingStart::NetworkingStart(uint8_t major, uint8_t minor) : started_(true), version_{major, minor} {
    ++networkingStarts;
}

NetworkingStart::~NetworkingStart() {
    stop();
}

// May be called again, and the destructor does so: started_ ensures that one start is taken off
// the count only once.
void NetworkingStart::stop() {
    if (started_)
        --networkingStarts;
    started_ = false;
    version_ = {};
}

std::string addressText(uint32_t address) {
    const in_addr native{htonl(address)};
    char text[INET_ADDRSTRLEN];
    return inet_ntop(AF_INET, &native, text, sizeof text);
}

std::string hostName() {
    char name[256]{};
    // The last byte is kept out of reach and stays zero, since a name that is cut may come without
    // an end. On failure the name is empty.
    gethostname(name, sizeof name - 1);
    return name;
}

std::optional<uint32_t> resolveHost(const std::string& name) {
    addrinfo hints{};
    // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid. The first address
    // found is taken, and the call may block while the name is looked up.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0)
        return std::nullopt;
    const uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return address;
}

std::vector<uint32_t> localAddresses() {
    std::vector<uint32_t> addresses;
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return addresses;
    for (const ifaddrs* entry = interfaces; entry; entry = entry->ifa_next) {
        // An interface may have no address at all, so the pointer is checked before its family.
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET && !(entry->ifa_flags & IFF_LOOPBACK))
            addresses.push_back(ntohl(reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr));
    }
    freeifaddrs(interfaces);
    return addresses;
}

bool system::setSocketOption(const Socket& socket, SocketOption option, int value) {
    const auto [level, name] = nativeOf(option);
    return setOption(socket, level, name, value);
}

std::optional<int> system::socketOption(const Socket& socket, SocketOption option) {
    const auto [level, name] = nativeOf(option);
    int value = 0;
    socklen_t size = sizeof value;
    // Linux doubles buffer sizes when they are set, so a receive buffer set to 8192 reads back as
    // 16384.
    if (getsockopt(descriptor(socket), level, name, &value, &size) != 0)
        return std::nullopt;
    return value;
}

std::optional<bool> system::lingersOnClose(const Socket& socket) {
    linger value{};
    socklen_t size = sizeof value;
    if (getsockopt(descriptor(socket), SOL_SOCKET, SO_LINGER, &value, &size) != 0)
        return std::nullopt;
    // Lingering for zero seconds makes close drop the connection at once, so it does not count as
    // lingering.
    return value.l_onoff != 0 && value.l_linger != 0;
}

Endpoint system::endpointOf(const Socket& socket, SocketEnd end) {
    sockaddr_in native{};
    socklen_t size = sizeof native;
    const auto query = end == SocketEnd::local ? getsockname : getpeername;
    // A failure, such as asking for the remote end of an unconnected socket, gives a default
    // Endpoint.
    if (query(descriptor(socket), reinterpret_cast<sockaddr*>(&native), &size) != 0)
        return {};
    return {ntohl(native.sin_addr.s_addr), ntohs(native.sin_port)};
}

std::optional<uint32_t> system::parseDotted(const std::string& text) {
    in_addr address{};
    // inet_pton wants all four decimal parts, so "10.1" is refused.
    if (inet_pton(AF_INET, text.c_str(), &address) != 1)
        return std::nullopt;
    return ntohl(address.s_addr);
}

int system::lastSocketErrorCode() {
    return errno;
}

namespace {

// Each errno value has one row, while several may share a SocketError. EWOULDBLOCK needs none,
// being EAGAIN on Linux. ENOBUFS counts as wouldBlock, a shortage that may pass.
constexpr system::SocketErrorCode errorCodes[] = {
    {0, SocketError::none},
    {EACCES, SocketError::accessDenied},
    {EPERM, SocketError::accessDenied},
    {EINVAL, SocketError::invalidArgument},
    {EAGAIN, SocketError::wouldBlock},
    {EINTR, SocketError::wouldBlock},
    {ENOBUFS, SocketError::wouldBlock},
    {EMSGSIZE, SocketError::messageTooLong},
    {EADDRINUSE, SocketError::addressInUse},
    {ENETUNREACH, SocketError::unreachable},
    {EHOSTUNREACH, SocketError::unreachable},
    {ECONNRESET, SocketError::connectionReset},
    {EPIPE, SocketError::connectionReset},
    {ETIMEDOUT, SocketError::timedOut},
    {ECONNREFUSED, SocketError::refused},
};

}  // namespace

const std::span<const system::SocketErrorCode> system::socketErrorCodes = errorCodes;

Socket Socket::listenTcp(Endpoint local) {
    Socket listener(::socket(AF_INET, SOCK_STREAM | socketFlags, 0));
    // Must come before bind. It lets a restarted listener take its port again while old
    // connections still linger in TIME_WAIT.
    setOption(listener, SOL_SOCKET, SO_REUSEADDR, 1);
    const sockaddr_in native = toNative(local);
    if (bind(descriptor(listener), reinterpret_cast<const sockaddr*>(&native), sizeof native) != 0 ||
        listen(descriptor(listener), SOMAXCONN) != 0)
        return {};
    return listener;
}

Socket Socket::connectTcp(Endpoint remote) {
    Socket stream(::socket(AF_INET, SOCK_STREAM | socketFlags, 0));
    const sockaddr_in native = toNative(remote);
    // A non-blocking connect normally ends in EINPROGRESS, so the returned socket may still be
    // connecting; connectProgress tells how it went.
    if (connect(descriptor(stream), reinterpret_cast<const sockaddr*>(&native), sizeof native) != 0 &&
        errno != EINPROGRESS)
        return {};
    return stream;
}

Socket Socket::bindUdp(Endpoint local) {
    Socket port(::socket(AF_INET, SOCK_DGRAM | socketFlags, 0));
    const sockaddr_in native = toNative(local);
    if (bind(descriptor(port), reinterpret_cast<const sockaddr*>(&native), sizeof native) != 0)
        return {};
    return port;
}

Socket Socket::bindRaw(Endpoint local) {
    Socket raw(::socket(AF_INET, SOCK_RAW | socketFlags, 0));
    return raw.isOpen() && raw.bindTo(local) ? std::move(raw) : Socket();
}

// Opened neither bound nor connected. The start count matters here, while listenTcp, connectTcp
// and bindUdp call ::socket directly and ignore it.
Socket Socket::openTcp(NetworkingStartBy start) {
    return Socket(newSocket(SOCK_STREAM, start));
}

Socket Socket::openUdp(NetworkingStartBy start) {
    return Socket(newSocket(SOCK_DGRAM, start));
}

Socket Socket::openRaw(NetworkingStartBy start) {
    return Socket(newSocket(SOCK_RAW, start));
}

bool Socket::bindTo(Endpoint local) {
    const sockaddr_in native = toNative(local);
    return ::bind(descriptor(*this), reinterpret_cast<const sockaddr*>(&native), sizeof native) == 0;
}

int32_t Socket::setBlocking(bool blocking) {
    // The flags are read first so that changing O_NONBLOCK keeps the others.
    const int flags = fcntl(descriptor(*this), F_GETFL);
    if (flags < 0)
        return -1;
    return fcntl(descriptor(*this), F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) < 0 ? -1
                                                                                                      : 0;
}

// Can be called repeatedly until the connection stands: the first call gives EINPROGRESS, later
// ones EALREADY, both told as wouldBlock, and once connected the next call succeeds.
SocketError Socket::connectTo(Endpoint remote) {
    const sockaddr_in native = toNative(remote);
    const auto attempt = [&] {
        return connect(descriptor(*this), reinterpret_cast<const sockaddr*>(&native), sizeof native) == 0;
    };
    // After a failed attempt the first call only clears the failure, where Windows starts anew at once.
    if (attempt() || (errno == ECONNABORTED && attempt()))
        return SocketError::none;
    return errno == EINPROGRESS || errno == EALREADY ? SocketError::wouldBlock : lastSocketError();
}

void Socket::close() {
    if (isOpen())
        ::close(descriptor(*this));
    // Forgetting the handle makes a second close harmless; the system may have given the same
    // number to another file by then.
    handle_ = closedHandle;
}

Socket Socket::accept() {
    // On Linux an accepted socket does not inherit the listener's non-blocking mode, so the flags
    // are given again.
    return Socket(accept4(descriptor(*this), nullptr, nullptr, socketFlags));
}

Socket::Progress Socket::connectProgress() const {
    if (!isOpen())
        return Progress::failed;
    pollfd entry{descriptor(*this), POLLOUT, 0};
    // Asks without waiting. A socket becomes writable when connecting ends, whether well or badly,
    // so SO_ERROR must decide below.
    if (poll(&entry, 1, 0) <= 0)
        return Progress::pending;
    int error = 0;
    socklen_t size = sizeof error;
    const bool known = getsockopt(entry.fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0;
    // Reading SO_ERROR also clears it, so the reason is kept in errno for lastSocketErrorCode.
    if (error != 0)
        errno = error;
    return known && error == 0 ? Progress::connected : Progress::failed;
}

bool Socket::setTtl(int hops) {
    return system::setSocketOption(*this, system::SocketOption::timeToLive, hops);
}

Transfer Socket::send(std::span<const uint8_t> bytes) {
    // Without MSG_NOSIGNAL, sending on a broken connection would raise SIGPIPE, which ends the
    // process by default. Fewer bytes than given may be sent; the caller sends the rest.
    const ssize_t sent = ::send(descriptor(*this), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return sent < 0 ? failedTransfer() : Transfer{.bytes = static_cast<size_t>(sent)};
}

Transfer Socket::receive(std::span<uint8_t> buffer) {
    errno = 0;  // An orderly end is no error.
    const ssize_t got = recv(descriptor(*this), buffer.data(), buffer.size(), 0);
    // Zero bytes mean that the other side has finished. The buffer must have room, since receiving
    // into an empty one also gives 0.
    return got < 0 ? failedTransfer() : Transfer{static_cast<size_t>(got), got == 0};
}

SocketError Socket::sendTo(std::span<const uint8_t> datagram, Endpoint receiver) {
    const sockaddr_in native = toNative(receiver);
    const ssize_t sent = sendto(descriptor(*this), datagram.data(), datagram.size(), 0,
                                reinterpret_cast<const sockaddr*>(&native), sizeof native);
    return sent < 0 ? lastSocketError() : SocketError::none;
}

std::optional<size_t> Socket::receiveFrom(std::span<uint8_t> buffer, Endpoint& sender) {
    sockaddr_in native{};
    socklen_t size = sizeof native;
    // A datagram longer than the buffer is cut and its rest lost. An empty datagram gives 0, not
    // nullopt, and sender changes only on success.
    const ssize_t got = recvfrom(descriptor(*this), buffer.data(), buffer.size(), 0,
                                 reinterpret_cast<sockaddr*>(&native), &size);
    if (got < 0)
        return std::nullopt;
    sender = {ntohl(native.sin_addr.s_addr), ntohs(native.sin_port)};
    return static_cast<size_t>(got);
}

bool waitForSockets(std::span<const SocketWait> sockets, int milliseconds) {
    std::vector<pollfd> entries;
    entries.reserve(sockets.size());
    for (const SocketWait& wait : sockets) {
        const short events = wait.forWriting ? POLLIN | POLLOUT : POLLIN;
        entries.push_back({descriptor(*wait.socket), events, 0});
    }
    // Errors and hang-ups count as ready even though they are not asked for. Running out of time
    // and a failed poll both give false; a negative time waits without limit.
    return poll(entries.data(), entries.size(), milliseconds) > 0;
}

namespace {

/// An address in network order as dotted text, in a buffer of the calling thread's that the next call
/// overwrites.
char* inetNtoa(uint32_t address) {
    thread_local char text[INET_ADDRSTRLEN];
    in_addr native{};
    native.s_addr = address;
    return const_cast<char*>(inet_ntop(AF_INET, &native, text, sizeof text));
}

uint16_t networkToHost(uint16_t value) {
    return ntohs(value);
}

/// Nothing needs starting here; the version asked for is the one given.
int32_t startSockets(uint16_t version, uint16_t* data) {
    if (data)
        data[0] = data[1] = version;
    ++networkingStarts;
    return 0;
}

int32_t endSockets() {
    // A call without a live start fails and leaves the count alone, so it cannot fall below zero
    // and swallow a later start.
    if (networkingStarts.load() <= 0)
        return -1;
    --networkingStarts;
    return 0;
}

// Descriptor 0 is valid, so failure needs a value of its own, as in Winsock.
constexpr uintptr_t invalidSocket = ~uintptr_t{0};

uintptr_t openSocket(int32_t family, int32_t type, int32_t protocol) {
    // Family and type pass unchanged, as AF_INET is 2 and SOCK_STREAM 1 on both systems. Unlike
    // newSocket, this leaves the socket blocking and does not ask for a start.
    const int made = socket(family, type | SOCK_CLOEXEC, protocol);
    return made < 0 ? invalidSocket : uintptr_t(made);
}

/// An IPv4 address of the players' system has this system's layout.
int32_t bindSocket(uintptr_t handle, const sockaddr* address, int32_t length) {
    return bind(int(handle), address, socklen_t(length)) == 0 ? 0 : -1;
}

int32_t closeSocket(uintptr_t handle) {
    return close(int(handle)) == 0 ? 0 : -1;
}

int32_t hostNameOf(char* name, int32_t room) {
    // The room is checked before the cast, which would turn -1 into a huge size.
    return room > 0 && gethostname(name, size_t(room)) == 0 ? 0 : -1;
}

/// The host's first IPv4 address, in an entry of the calling thread's that the next call overwrites.
HostEntry* hostByName(const char* name) {
    thread_local std::string kept;
    thread_local in_addr address{};
    thread_local char* aliases[] = {nullptr};
    // The second pointer stays null and ends the list.
    thread_local char* addresses[] = {nullptr, nullptr};
    thread_local HostEntry entry{};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (!name || getaddrinfo(name, nullptr, &hints, &found) != 0 || !found)
        return nullptr;
    // Copied out before the result is freed, as the entry must outlive this call.
    address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    freeaddrinfo(found);
    kept = name;
    addresses[0] = reinterpret_cast<char*>(&address);
    // Filled anew each time, because assigning to kept may move its text.
    entry = {kept.data(), aliases, AF_INET, int16_t(sizeof address), addresses};
    return &entry;
}

const Export socketExportList[] = {
    exported("inet_ntoa", inetNtoa),       exported("ntohs", networkToHost),
    exported("WSAStartup", startSockets),  exported("WSACleanup", endSockets),
    exported("socket", openSocket),        exported("bind", bindSocket),
    exported("closesocket", closeSocket),  exported("gethostname", hostNameOf),
    exported("gethostbyname", hostByName),
};

}  // namespace

std::span<const Export> socketExports() {
    return socketExportList;
}

}  // namespace vantorel::os
