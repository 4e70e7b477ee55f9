#include "os/sockets.h"

#include "os/back_end.h"

#include "os/windows/system.h"

#include <algorithm>
#include <utility>

namespace vantorel::os {
namespace {

/// Winsock is started once, before the first socket, and stays for the life of the process.
bool startWinsock() {
    static const bool started = [] {
        WSADATA data{};
        return WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

SOCKET native(const Socket& socket) {
    return SOCKET(socket.handle());
}

/// Without a start of Winsock the system refuses the socket.
intptr_t newSocket(int type, int protocol, NetworkingStartBy start = NetworkingStartBy::socket) {
    if (start == NetworkingStartBy::socket && !startWinsock())
        return -1;
    // Overlapped, so that a completion port can take its operations.
    const SOCKET handle = WSASocketW(AF_INET, type, protocol, nullptr, 0, WSA_FLAG_OVERLAPPED);
    u_long nonBlocking = 1;
    if (handle != INVALID_SOCKET) {
        SetHandleInformation(HANDLE(handle), HANDLE_FLAG_INHERIT, 0);
        ioctlsocket(handle, FIONBIO, &nonBlocking);
    }
    return intptr_t(handle);
}

sockaddr_in toNative(Endpoint endpoint) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

bool setOption(const Socket& socket, int level, int option, int value) {
    return setsockopt(native(socket), level, option, reinterpret_cast<const char*>(&value), sizeof value) ==
           0;
}

/// Its level and name.
std::pair<int, int> nativeOf(system::SocketOption option) {
    switch (option) {
    case system::SocketOption::noDelay: return {IPPROTO_TCP, TCP_NODELAY};
    case system::SocketOption::broadcast: return {SOL_SOCKET, SO_BROADCAST};
    case system::SocketOption::timeToLive: return {IPPROTO_IP, IP_TTL};
    case system::SocketOption::receiveBuffer: return {SOL_SOCKET, SO_RCVBUF};
    case system::SocketOption::sendBuffer: return {SOL_SOCKET, SO_SNDBUF};
    }
    return {};
}

Transfer failedTransfer() {
    const int error = WSAGetLastError();
    return {.closed = error != WSAEWOULDBLOCK && error != WSAEINTR && error != WSAEINPROGRESS};
}

void addTo(fd_set& set, SOCKET socket) {
    if (set.fd_count < FD_SETSIZE)
        set.fd_array[set.fd_count++] = socket;
}

}  // namespace

// Winsock counts its starts; each one is paired with its own cleanup.
NetworkingStart::NetworkingStart() : NetworkingStart(2, 2) {}

NetworkingStart::NetworkingStart(uint8_t major, uint8_t minor) {
    WSADATA data{};
    started_ = WSAStartup(MAKEWORD(major, minor), &data) == 0;
    if (started_)
        version_ = {LOBYTE(data.wVersion), HIBYTE(data.wVersion)};
}

NetworkingStart::~NetworkingStart() {
    stop();
}

void NetworkingStart::stop() {
    if (started_)
        WSACleanup();
    started_ = false;
    version_ = {};
}

std::string addressText(uint32_t address) {
    in_addr value{};
    value.s_addr = htonl(address);
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &value, text, sizeof text);
    return text;
}

std::string hostName() {
    char name[256]{};
    if (startWinsock())
        gethostname(name, sizeof name - 1);
    return name;
}

std::optional<uint32_t> resolveHost(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (!startWinsock() || getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found)
        return std::nullopt;
    const uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return address;
}

std::vector<uint32_t> localAddresses() {
    std::vector<uint32_t> addresses;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (!startWinsock() || getaddrinfo(hostName().c_str(), nullptr, &hints, &found) != 0)
        return addresses;
    for (const addrinfo* entry = found; entry; entry = entry->ai_next) {
        const uint32_t address = ntohl(reinterpret_cast<sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr);
        if (address >> 24 != 127 && std::ranges::find(addresses, address) == addresses.end())
            addresses.push_back(address);
    }
    freeaddrinfo(found);
    return addresses;
}

bool system::setSocketOption(const Socket& socket, SocketOption option, int value) {
    const auto [level, name] = nativeOf(option);
    return setOption(socket, level, name, value);
}

std::optional<int> system::socketOption(const Socket& socket, SocketOption option) {
    const auto [level, name] = nativeOf(option);
    int value = 0;
    int size = sizeof value;
    if (getsockopt(native(socket), level, name, reinterpret_cast<char*>(&value), &size) != 0)
        return std::nullopt;
    return value;
}

std::optional<bool> system::lingersOnClose(const Socket& socket) {
    linger value{};
    int size = sizeof value;
    if (getsockopt(native(socket), SOL_SOCKET, SO_LINGER, reinterpret_cast<char*>(&value), &size) != 0)
        return std::nullopt;
    return value.l_onoff != 0 && value.l_linger != 0;
}

Endpoint system::endpointOf(const Socket& socket, SocketEnd end) {
    sockaddr_in address{};
    int size = sizeof address;
    const auto query = end == SocketEnd::local ? getsockname : getpeername;
    if (query(native(socket), reinterpret_cast<sockaddr*>(&address), &size) != 0)
        return {};
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

std::optional<uint32_t> system::parseDotted(const std::string& text) {
    in_addr address{};
    if (!startWinsock() || inet_pton(AF_INET, text.c_str(), &address) != 1)
        return std::nullopt;
    return ntohl(address.s_addr);
}

int system::lastSocketErrorCode() {
    return WSAGetLastError();
}

namespace {

constexpr system::SocketErrorCode errorCodes[] = {
    {0, SocketError::none},
    {WSAEACCES, SocketError::accessDenied},
    {WSAEINVAL, SocketError::invalidArgument},
    {WSAEWOULDBLOCK, SocketError::wouldBlock},
    {WSAEINTR, SocketError::wouldBlock},
    {WSAEINPROGRESS, SocketError::wouldBlock},
    {WSAENOBUFS, SocketError::wouldBlock},
    {WSAEMSGSIZE, SocketError::messageTooLong},
    {WSAEADDRINUSE, SocketError::addressInUse},
    {WSAENETDOWN, SocketError::networkDown},
    {WSAENETUNREACH, SocketError::unreachable},
    {WSAEHOSTUNREACH, SocketError::unreachable},
    {WSAECONNRESET, SocketError::connectionReset},
    {WSAECONNABORTED, SocketError::connectionReset},
    {WSAENETRESET, SocketError::connectionReset},
    {WSAESHUTDOWN, SocketError::connectionReset},
    {WSAETIMEDOUT, SocketError::timedOut},
    {WSAECONNREFUSED, SocketError::refused},
    {WSAHOST_NOT_FOUND, SocketError::hostNotFound},
};

}  // namespace

const std::span<const system::SocketErrorCode> system::socketErrorCodes = errorCodes;

Socket Socket::listenTcp(Endpoint local) {
    // Exclusive, so that no other program can take over the port while it listens.
    Socket listener(newSocket(SOCK_STREAM, IPPROTO_TCP));
    setOption(listener, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, 1);
    const sockaddr_in address = toNative(local);
    if (bind(native(listener), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(native(listener), SOMAXCONN) != 0)
        return {};
    return listener;
}

Socket Socket::connectTcp(Endpoint remote) {
    Socket stream(newSocket(SOCK_STREAM, IPPROTO_TCP));
    const sockaddr_in address = toNative(remote);
    if (connect(native(stream), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        WSAGetLastError() != WSAEWOULDBLOCK)
        return {};
    return stream;
}

Socket Socket::bindUdp(Endpoint local) {
    Socket port(newSocket(SOCK_DGRAM, IPPROTO_UDP));
    const sockaddr_in address = toNative(local);
    if (bind(native(port), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return {};
    return port;
}

Socket Socket::bindRaw(Endpoint local) {
    Socket raw(newSocket(SOCK_RAW, 0));
    return raw.isOpen() && raw.bindTo(local) ? std::move(raw) : Socket();
}

Socket Socket::openTcp(NetworkingStartBy start) {
    return Socket(newSocket(SOCK_STREAM, IPPROTO_TCP, start));
}

Socket Socket::openUdp(NetworkingStartBy start) {
    return Socket(newSocket(SOCK_DGRAM, IPPROTO_UDP, start));
}

Socket Socket::openRaw(NetworkingStartBy start) {
    return Socket(newSocket(SOCK_RAW, 0, start));
}

bool Socket::bindTo(Endpoint local) {
    const sockaddr_in address = toNative(local);
    return ::bind(native(*this), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

int32_t Socket::setBlocking(bool blocking) {
    u_long nonBlocking = blocking ? 0 : 1;
    return ioctlsocket(native(*this), FIONBIO, &nonBlocking);
}

SocketError Socket::connectTo(Endpoint remote) {
    const sockaddr_in address = toNative(remote);
    if (connect(native(*this), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return SocketError::none;
    return WSAGetLastError() == WSAEALREADY ? SocketError::wouldBlock : lastSocketError();
}

void Socket::close() {
    if (isOpen())
        closesocket(native(*this));
    handle_ = closedHandle;
}

Socket Socket::accept() {
    const SOCKET accepted = ::accept(native(*this), nullptr, nullptr);
    if (accepted != INVALID_SOCKET) {
        // It takes on the listener's blocking; ours never blocks.
        u_long nonBlocking = 1;
        ioctlsocket(accepted, FIONBIO, &nonBlocking);
        SetHandleInformation(HANDLE(accepted), HANDLE_FLAG_INHERIT, 0);
    }
    return Socket(intptr_t(accepted));
}

Socket::Progress Socket::connectProgress() const {
    if (!isOpen())
        return Progress::failed;
    fd_set writable{}, failed{};
    addTo(writable, native(*this));
    addTo(failed, native(*this));
    timeval now{};
    if (select(0, nullptr, &writable, &failed, &now) <= 0)
        return Progress::pending;
    int error = 0;
    int size = sizeof error;
    const bool known =
        getsockopt(native(*this), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error), &size) == 0;
    if (error != 0)
        WSASetLastError(error);
    return known && error == 0 && !failed.fd_count ? Progress::connected : Progress::failed;
}

bool Socket::setTtl(int hops) {
    // The system takes no -1; its default is what a new socket has.
    if (hops < 0)
        hops =
            system::socketOption(Socket(newSocket(SOCK_DGRAM, IPPROTO_UDP)), system::SocketOption::timeToLive)
                .value_or(128);
    return system::setSocketOption(*this, system::SocketOption::timeToLive, hops);
}

Transfer Socket::send(std::span<const uint8_t> bytes) {
    const auto count = int(std::min<size_t>(bytes.size(), INT32_MAX));
    const int sent = ::send(native(*this), reinterpret_cast<const char*>(bytes.data()), count, 0);
    return sent < 0 ? failedTransfer() : Transfer{.bytes = size_t(sent)};
}

Transfer Socket::receive(std::span<uint8_t> buffer) {
    WSASetLastError(0);  // An orderly end is no error.
    const auto room = int(std::min<size_t>(buffer.size(), INT32_MAX));
    const int got = recv(native(*this), reinterpret_cast<char*>(buffer.data()), room, 0);
    return got < 0 ? failedTransfer() : Transfer{size_t(got), got == 0};
}

SocketError Socket::sendTo(std::span<const uint8_t> datagram, Endpoint receiver) {
    const sockaddr_in address = toNative(receiver);
    const int sent =
        sendto(native(*this), reinterpret_cast<const char*>(datagram.data()), int(datagram.size()), 0,
               reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return sent < 0 ? lastSocketError() : SocketError::none;
}

std::optional<size_t> Socket::receiveFrom(std::span<uint8_t> buffer, Endpoint& sender) {
    sockaddr_in address{};
    int size = sizeof address;
    const int got = recvfrom(native(*this), reinterpret_cast<char*>(buffer.data()), int(buffer.size()), 0,
                             reinterpret_cast<sockaddr*>(&address), &size);
    // A datagram too long for the buffer arrives cut short.
    if (got < 0 && WSAGetLastError() != WSAEMSGSIZE)
        return std::nullopt;
    sender = {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
    return got < 0 ? buffer.size() : size_t(got);
}

bool waitForSockets(std::span<const SocketWait> sockets, int milliseconds) {
    fd_set readable{}, writable{}, failed{};
    for (const SocketWait& wait : sockets) {
        addTo(readable, native(*wait.socket));
        addTo(failed, native(*wait.socket));
        if (wait.forWriting)
            addTo(writable, native(*wait.socket));
    }
    if (readable.fd_count == 0) {  // The system refuses to wait for nothing.
        Sleep(DWORD(std::max(milliseconds, 0)));
        return false;
    }
    timeval limit{milliseconds / 1000, milliseconds % 1000 * 1000};
    return select(0, &readable, &writable, &failed, milliseconds < 0 ? nullptr : &limit) > 0;
}

}  // namespace vantorel::os
