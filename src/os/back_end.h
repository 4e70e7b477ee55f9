#pragma once

// What each system's layer gives the code of this folder that both systems share. Not for use outside it.

#include "os/faults.h"
#include "os/sockets.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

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

enum class SocketEnd { local, remote };
/// Zero when the socket has no such end.
Endpoint endpointOf(const Socket& socket, SocketEnd end);

struct SocketErrorCode {
    int code;
    SocketError error;
};
/// The system's numbers that mean one of ours. Any other is `networkDown`.
extern const std::span<const SocketErrorCode> socketErrorCodes;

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
