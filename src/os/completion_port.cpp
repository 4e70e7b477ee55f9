// The checks that an overlapped socket's operations pass before each system's layer starts them.
#include "os/completion_port.h"

#include "os/back_end.h"

#include <algorithm>
#include <utility>

namespace vantorel::os {
namespace {

using State = std::shared_ptr<OverlappedSocket::State>;
using Pieces = std::span<const std::span<const uint8_t>>;

// The socket must have a port, be joined to one or poll before it may receive; otherwise, as for a
// length of 0, the system layer is not called.
SocketError checkedReceive(const State& state, size_t length, bool keepSender) {
    if (!(state->port || state->joined || state->polled) || length == 0)
        return SocketError::invalidArgument;
    return system::startReceive(state, length, keepSender);
}

SocketError checkedSend(const State& state, Pieces pieces, std::optional<Endpoint> receiver) {
    // `all_of` is also true for an empty list, so a send without pieces is refused like one of
    // empty pieces, while a single non-empty piece is enough to pass.
    if (!(state->port || state->joined || state->polled) ||
        std::ranges::all_of(pieces, [](std::span<const uint8_t> piece) { return piece.empty(); }))
        return SocketError::invalidArgument;
    return system::startSend(state, pieces, receiver);
}

}  // namespace

OverlappedSocket::OverlappedSocket() : state_(system::overlappedState()) {}

OverlappedSocket::~OverlappedSocket() {
    close();
}

void OverlappedSocket::reset(Socket socket) {
    close();
    // A fresh state rather than the closed one, whose operations may still be ending with its
    // buffers in use.
    state_ = system::overlappedState();
    state_->socket = std::move(socket);
    system::noteOverlappedSocket(state_);
}

// The reference lies in the current state, so it must be fetched again after `reset`.
Socket& OverlappedSocket::socket() {
    return state_->socket;
}

const Socket& OverlappedSocket::socket() const {
    return state_->socket;
}

bool OverlappedSocket::isAssociated() const {
    return state_->port != nullptr || state_->joined || state_->polled;
}

// Refuses a closed socket and one whose completions already go to a port; a repeated call on an
// open, polling socket succeeds again.
bool OverlappedSocket::usePolling() {
    if (state_->port || state_->joined || !state_->socket.isOpen())
        return false;
    state_->polled = true;
    return true;
}

SocketError OverlappedSocket::issueReceive(size_t length) {
    return checkedReceive(state_, length, false);
}

SocketError OverlappedSocket::issueReceiveFrom(size_t length) {
    return checkedReceive(state_, length, true);
}

SocketError OverlappedSocket::issueSend(Pieces pieces) {
    return checkedSend(state_, pieces, std::nullopt);
}

SocketError OverlappedSocket::issueSendTo(Pieces pieces, Endpoint receiver) {
    return checkedSend(state_, pieces, receiver);
}

}  // namespace vantorel::os
