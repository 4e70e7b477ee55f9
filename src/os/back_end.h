#pragma once

// What each system's layer gives the code of this folder that both systems share. Not for use outside it.

#include "os/completion_port.h"
#include "os/faults.h"
#include "os/sockets.h"

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantorel::os::system {

// Files.

/// The length of the root that begins an absolute path, with forward separators; 0 for a relative one.
size_t rootLength(std::string_view path);
/// The name as the folder spells it; as given when the folder has no such name.
std::string spellingOnDisk(const std::string& folder, std::string_view name);

// Sockets.

/// A dotted address such as "127.0.0.1", read without asking a name server.
std::optional<uint32_t> parseDotted(const std::string& text);
/// The system's number for why this thread's latest socket operation failed.
int lastSocketErrorCode();

/// The options that the code of both systems sets.
enum class SocketOption { noDelay, broadcast, timeToLive, receiveBuffer, sendBuffer };
bool setSocketOption(const Socket& socket, SocketOption option, int value);
std::optional<int> socketOption(const Socket& socket, SocketOption option);
/// Whether closing the socket would wait for its unsent bytes; empty when the system would not say.
std::optional<bool> lingersOnClose(const Socket& socket);

enum class SocketEnd { local, remote };
/// Zero when the socket has no such end.
Endpoint endpointOf(const Socket& socket, SocketEnd end);

struct SocketErrorCode {
    int code;
    SocketError error;
};
/// The system's numbers that mean one of ours. Any other is `networkDown`.
extern const std::span<const SocketErrorCode> socketErrorCodes;

// Overlapped sockets.

}  // namespace vantorel::os::system

namespace vantorel::os {

/// What both systems keep of an overlapped socket. Each system's record of the two operations extends it.
struct OverlappedSocket::State {
    Socket socket;
    std::shared_ptr<IoCompletionPort::Shared> port;  ///< Null until the socket is associated.
    uint64_t key = 0;
    bool polled = false;  ///< The owner asks for the ends of the operations; no port hands them out.
    bool joined = false;  ///< Joined to a port of the system's functions, which keeps no `Shared`.
};

}  // namespace vantorel::os

namespace vantorel::os::system {

/// A record with no socket and no operation running.
std::shared_ptr<OverlappedSocket::State> overlappedState();
/// Makes the socket that the record has just taken known by its handle, to the system's association.
void noteOverlappedSocket(const std::shared_ptr<OverlappedSocket::State>& state);
/// Starts a receive of up to `length` bytes, not 0, on an associated or polled socket, and keeps the sender
/// when told to. `invalidArgument` while a receive runs.
SocketError startReceive(const std::shared_ptr<OverlappedSocket::State>& state, size_t length,
                         bool keepSender);
/// Starts a send of the pieces, which hold at least one byte, on an associated or polled socket: to
/// `receiver` when there is one, else on the socket's connection. `invalidArgument` while a send runs.
SocketError startSend(const std::shared_ptr<OverlappedSocket::State>& state,
                      std::span<const std::span<const uint8_t>> pieces, std::optional<Endpoint> receiver);

/// For both systems' sends: the pieces, in order, copied into `into`.
inline void gather(std::vector<uint8_t>& into, std::span<const std::span<const uint8_t>> pieces) {
    into.clear();
    for (const std::span<const uint8_t> piece : pieces)
        into.insert(into.end(), piece.begin(), piece.end());
}

// Faults.

/// Makes sure that the system reports faults, and gives the calling thread its spare stack.
void catchFaults();
/// Makes sure that the system reports the faults that no handler took.
void catchUnhandledFaults();

/// Asks the handlers, the latest first. True when one of them took the fault.
bool offerFault(Fault& fault);
/// The filter for faults that no handler took; null when there is none.
void (*unhandledFaultFilter())(const Fault&);

}  // namespace vantorel::os::system
