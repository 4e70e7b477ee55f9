#include "os/completion_port.h"

#include "os/windows/system.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace vantorel::os {
namespace {

/// Marks a posted value apart from the operation records of the sockets.
constexpr uintptr_t postedBit = uintptr_t(1) << (sizeof(uintptr_t) * 8 - 1);

/// The socket error that a failed operation's system error stands for.
uint32_t socketErrorOf(DWORD error) {
    switch (error) {
    case ERROR_NETNAME_DELETED:
    case ERROR_PORT_UNREACHABLE: return WSAECONNRESET;
    case ERROR_CONNECTION_ABORTED: return WSAECONNABORTED;
    case ERROR_MORE_DATA: return WSAEMSGSIZE;
    case ERROR_HOST_UNREACHABLE:
    case ERROR_NETWORK_UNREACHABLE: return WSAENETUNREACH;
    case ERROR_SEM_TIMEOUT: return WSAETIMEDOUT;
    default: return error;
    }
}

}  // namespace

struct IoCompletionPort::Shared {
    OwnedHandle port{CreateIoCompletionPort(INVALID_HANDLE_VALUE, nullptr, 0, 0)};
};

struct OverlappedSocket::State {
    /// One operation. It keeps its socket's record alive while the kernel may still write to it.
    struct Operation {
        OVERLAPPED overlapped{};
        std::atomic<bool> issued = false;
        std::vector<uint8_t> buffer;
        std::shared_ptr<State> keepAlive;
        sockaddr_in from{};
        INT fromLength = sizeof from;
        DWORD flags = 0;

        void begin(std::shared_ptr<State> self) {
            overlapped = {};
            keepAlive = std::move(self);
            issued = true;
        }
        SocketError failed(int result) {
            const int error = WSAGetLastError();
            if (result == 0 || error == WSA_IO_PENDING)
                return SocketError::none;
            issued = false;
            keepAlive.reset();
            return SocketError(error);
        }
    };

    Socket socket;
    std::shared_ptr<IoCompletionPort::Shared> port;
    uint64_t key = 0;
    Operation receive;
    Operation send;

    SOCKET handle() const { return SOCKET(socket.handle()); }
};

OverlappedSocket::OverlappedSocket() : state_(std::make_shared<State>()) {}

OverlappedSocket::~OverlappedSocket() {
    close();
}

void OverlappedSocket::reset(Socket socket) {
    close();
    state_ = std::make_shared<State>();
    state_->socket = std::move(socket);
}

void OverlappedSocket::close() {
    // Operations still running end with an error through the port, which then lets the record go.
    state_->socket.close();
}

Socket& OverlappedSocket::socket() {
    return state_->socket;
}

const Socket& OverlappedSocket::socket() const {
    return state_->socket;
}

bool OverlappedSocket::associate(IoCompletionPort& port, uint64_t key) {
    State& state = *state_;
    if (state.port || !state.socket.isOpen() || !port.isOpen() ||
        !CreateIoCompletionPort(HANDLE(state.handle()), port.shared_->port.get(), ULONG_PTR(&state), 0))
        return false;
    state.port = port.shared_;
    state.key = key;
    return true;
}

bool OverlappedSocket::isAssociated() const {
    return state_->port != nullptr;
}

SocketError OverlappedSocket::issueReceive(size_t length) {
    State& state = *state_;
    State::Operation& operation = state.receive;
    if (!state.port || operation.issued || length == 0)
        return SocketError::invalidArgument;
    operation.buffer.resize(length);
    WSABUF piece{ULONG(length), reinterpret_cast<char*>(operation.buffer.data())};
    operation.flags = 0;
    operation.fromLength = 0;
    operation.begin(state_);
    return operation.failed(
        WSARecv(state.handle(), &piece, 1, nullptr, &operation.flags, &operation.overlapped, nullptr));
}

SocketError OverlappedSocket::issueReceiveFrom(size_t length) {
    State& state = *state_;
    State::Operation& operation = state.receive;
    if (!state.port || operation.issued || length == 0)
        return SocketError::invalidArgument;
    operation.buffer.resize(length);
    WSABUF piece{ULONG(length), reinterpret_cast<char*>(operation.buffer.data())};
    operation.flags = 0;
    operation.from = {};
    operation.fromLength = sizeof operation.from;
    operation.begin(state_);
    return operation.failed(WSARecvFrom(state.handle(), &piece, 1, nullptr, &operation.flags,
                                        reinterpret_cast<sockaddr*>(&operation.from), &operation.fromLength,
                                        &operation.overlapped, nullptr));
}

namespace {

void gather(std::vector<uint8_t>& into, std::span<const std::span<const uint8_t>> pieces) {
    into.clear();
    for (const std::span<const uint8_t> piece : pieces)
        into.insert(into.end(), piece.begin(), piece.end());
}

}  // namespace

SocketError OverlappedSocket::issueSend(std::span<const std::span<const uint8_t>> pieces) {
    State& state = *state_;
    State::Operation& operation = state.send;
    if (!state.port || operation.issued)
        return SocketError::invalidArgument;
    gather(operation.buffer, pieces);
    if (operation.buffer.empty())
        return SocketError::invalidArgument;
    WSABUF piece{ULONG(operation.buffer.size()), reinterpret_cast<char*>(operation.buffer.data())};
    operation.begin(state_);
    return operation.failed(WSASend(state.handle(), &piece, 1, nullptr, 0, &operation.overlapped, nullptr));
}

SocketError OverlappedSocket::issueSendTo(std::span<const std::span<const uint8_t>> pieces,
                                          Endpoint receiver) {
    State& state = *state_;
    State::Operation& operation = state.send;
    if (!state.port || operation.issued)
        return SocketError::invalidArgument;
    gather(operation.buffer, pieces);
    if (operation.buffer.empty())
        return SocketError::invalidArgument;
    WSABUF piece{ULONG(operation.buffer.size()), reinterpret_cast<char*>(operation.buffer.data())};
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(receiver.address);
    to.sin_port = htons(receiver.port);
    operation.begin(state_);
    return operation.failed(WSASendTo(state.handle(), &piece, 1, nullptr, 0, reinterpret_cast<sockaddr*>(&to),
                                      sizeof to, &operation.overlapped, nullptr));
}

std::span<const uint8_t> OverlappedSocket::received(int32_t bytes) const {
    const std::vector<uint8_t>& buffer = state_->receive.buffer;
    return std::span(buffer).first(std::min(buffer.size(), size_t(std::max(bytes, 0))));
}

IoCompletionPort::IoCompletionPort() : shared_(std::make_shared<Shared>()) {}

IoCompletionPort::~IoCompletionPort() = default;

bool IoCompletionPort::isOpen() const {
    return bool(shared_->port);
}

bool IoCompletionPort::wait(IoCompletion& completion, int milliseconds) {
    completion = {};
    DWORD bytes = 0;
    ULONG_PTR key = 0;
    OVERLAPPED* overlapped = nullptr;
    SetLastError(0);
    const BOOL succeeded = GetQueuedCompletionStatus(shared_->port.get(), &bytes, &key, &overlapped,
                                                     milliseconds < 0 ? INFINITE : DWORD(milliseconds));
    const DWORD error = succeeded ? 0 : GetLastError();
    if (!overlapped) {
        completion.error = error;
        return false;
    }
    if (uintptr_t(overlapped) & postedBit) {
        completion.kind = IoKind::custom;
        completion.customValue = uintptr_t(overlapped) & ~postedBit;
        return true;
    }
    auto& state = *reinterpret_cast<OverlappedSocket::State*>(key);
    OverlappedSocket::State::Operation& operation =
        overlapped == &state.receive.overlapped ? state.receive : state.send;
    // The record may go with the last reference; what the completion needs is copied out first.
    const std::shared_ptr<OverlappedSocket::State> held = std::move(operation.keepAlive);
    completion.key = state.key;
    completion.kind = &operation == &state.receive ? IoKind::receive : IoKind::send;
    completion.bytes = int32_t(bytes);
    completion.error = succeeded ? 0 : socketErrorOf(error);
    if (completion.kind == IoKind::receive && operation.fromLength == sizeof operation.from)
        completion.from = {ntohl(operation.from.sin_addr.s_addr), ntohs(operation.from.sin_port)};
    operation.issued = false;
    return true;
}

void IoCompletionPort::post(uintptr_t value) {
    PostQueuedCompletionStatus(shared_->port.get(), 0, 0, reinterpret_cast<OVERLAPPED*>(value | postedBit));
}

}  // namespace vantorel::os
