#include "os/completion_port.h"

#include "os/back_end.h"
#include "os/windows/system.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace vantorel::os {
namespace {

/// Marks a posted value apart from the operation records of the sockets.
constexpr uintptr_t postedBit = uintptr_t(1) << (sizeof(uintptr_t) * 8 - 1);
/// What the status word of an operation's record reads while the operation runs.
constexpr ULONG_PTR statusPending = 0x103;
/// How long a closed socket that polls waits for the system to end its operations, in milliseconds.
constexpr int longestAbort = 1000;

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

namespace {

struct Overlapped final : OverlappedSocket::State {
    /// One operation. It keeps its socket's record alive while the kernel may still write to it.
    struct Operation {
        OVERLAPPED overlapped{};
        std::atomic<bool> issued = false;
        std::vector<uint8_t> buffer;
        std::shared_ptr<OverlappedSocket::State> keepAlive;
        IoKind kind = IoKind::none;
        sockaddr_in from{};
        INT fromLength = sizeof from;
        DWORD flags = 0;

        void begin(std::shared_ptr<OverlappedSocket::State> self) {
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
        bool running() const {
            return *static_cast<const volatile ULONG_PTR*>(&overlapped.Internal) == statusPending;
        }
    };

    /// This layer made every record.
    static Overlapped& of(const std::shared_ptr<OverlappedSocket::State>& state) {
        return static_cast<Overlapped&>(*state);
    }

    Operation receive;
    Operation send;

    Overlapped() {
        receive.kind = IoKind::receive;
        send.kind = IoKind::send;
    }

    SOCKET handle() const { return SOCKET(socket.handle()); }

    /// For a socket that polls: the end of the operation, once the system has written it.
    bool ended(Operation& operation, IoKind kind, IoCompletion& completion) {
        if (!polled || !operation.issued || operation.running())
            return false;
        DWORD bytes = 0;
        DWORD flags = 0;
        const BOOL succeeded = WSAGetOverlappedResult(handle(), &operation.overlapped, &bytes, FALSE, &flags);
        const int error = succeeded ? 0 : WSAGetLastError();
        if (error == WSA_IO_INCOMPLETE || (kind == IoKind::send && succeeded && bytes == 0 && flags == 0))
            return false;
        completion = {};
        completion.kind = kind;
        completion.bytes = int32_t(bytes);
        completion.error = uint32_t(error);
        completion.flags = flags;
        if (kind == IoKind::receive && operation.fromLength == sizeof operation.from)
            completion.from = {ntohl(operation.from.sin_addr.s_addr), ntohs(operation.from.sin_port)};
        operation.issued = false;
        operation.keepAlive.reset();
        return true;
    }

    /// A closed socket that polls: its operations end aborted, and then they let the record go.
    void letGo(Operation& operation) {
        for (int waited = 0; operation.issued && operation.running() && waited < longestAbort; ++waited)
            Sleep(1);
        if (operation.issued && !operation.running()) {
            operation.issued = false;
            operation.keepAlive.reset();
        }
    }
};

}  // namespace

SocketError system::startReceive(const std::shared_ptr<OverlappedSocket::State>& record, size_t length,
                                 bool keepSender) {
    Overlapped& state = Overlapped::of(record);
    Overlapped::Operation& operation = state.receive;
    if (operation.issued)
        return SocketError::invalidArgument;
    operation.buffer.resize(length);
    WSABUF piece{ULONG(length), reinterpret_cast<char*>(operation.buffer.data())};
    operation.flags = 0;
    operation.from = {};
    operation.fromLength = keepSender ? INT(sizeof operation.from) : 0;
    operation.begin(record);
    return operation.failed(keepSender ? WSARecvFrom(state.handle(), &piece, 1, nullptr, &operation.flags,
                                                     reinterpret_cast<sockaddr*>(&operation.from),
                                                     &operation.fromLength, &operation.overlapped, nullptr)
                                       : WSARecv(state.handle(), &piece, 1, nullptr, &operation.flags,
                                                 &operation.overlapped, nullptr));
}

SocketError system::startSend(const std::shared_ptr<OverlappedSocket::State>& record,
                              std::span<const std::span<const uint8_t>> pieces,
                              std::optional<Endpoint> receiver) {
    Overlapped& state = Overlapped::of(record);
    Overlapped::Operation& operation = state.send;
    if (operation.issued)
        return SocketError::invalidArgument;
    gather(operation.buffer, pieces);
    WSABUF piece{ULONG(operation.buffer.size()), reinterpret_cast<char*>(operation.buffer.data())};
    const Endpoint target = receiver.value_or(Endpoint());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(target.address);
    to.sin_port = htons(target.port);
    operation.begin(record);
    return operation.failed(
        receiver ? WSASendTo(state.handle(), &piece, 1, nullptr, 0, reinterpret_cast<sockaddr*>(&to),
                             sizeof to, &operation.overlapped, nullptr)
                 : WSASend(state.handle(), &piece, 1, nullptr, 0, &operation.overlapped, nullptr));
}

std::shared_ptr<OverlappedSocket::State> system::overlappedState() {
    return std::make_shared<Overlapped>();
}

// The system's association takes the socket's own handle.
void system::noteOverlappedSocket(const std::shared_ptr<OverlappedSocket::State>&) {}

void OverlappedSocket::close() {
    // Operations still running end with an error through the port, which then lets the record go.
    Overlapped& state = Overlapped::of(state_);
    state.socket.close();
    if (state.polled) {
        state.letGo(state.receive);
        state.letGo(state.send);
    }
}

bool OverlappedSocket::finishedSend(IoCompletion& completion) {
    Overlapped& state = Overlapped::of(state_);
    return state.ended(state.send, IoKind::send, completion);
}

bool OverlappedSocket::finishedReceive(IoCompletion& completion) {
    Overlapped& state = Overlapped::of(state_);
    return state.ended(state.receive, IoKind::receive, completion);
}

bool OverlappedSocket::associate(IoCompletionPort& port, uint64_t key) {
    Overlapped& state = Overlapped::of(state_);
    if (state.port || state.polled || !state.socket.isOpen() || !port.isOpen() ||
        !CreateIoCompletionPort(HANDLE(state.handle()), port.shared_->port.get(), ULONG_PTR(&state), 0))
        return false;
    state.port = port.shared_;
    state.key = key;
    return true;
}

std::span<const uint8_t> OverlappedSocket::received(int32_t bytes) const {
    const std::vector<uint8_t>& buffer = Overlapped::of(state_).receive.buffer;
    return std::span(buffer).first(std::min(buffer.size(), size_t(std::max(bytes, 0))));
}

const void* OverlappedSocket::sendRecord() const {
    return &Overlapped::of(state_).send.overlapped;
}

const void* OverlappedSocket::receiveRecord() const {
    return &Overlapped::of(state_).receive.overlapped;
}

void OverlappedSocket::joinedSystemPort() {
    state_->joined = true;
}

IoCompletion OverlappedSocket::endOperation(void* record) {
    // The record is the operation's first member; it may go with the last reference.
    auto* operation = static_cast<Overlapped::Operation*>(record);
    IoCompletion completion;
    completion.kind = operation->kind;
    if (operation->kind == IoKind::receive) {
        completion.flags = operation->flags;
        if (operation->fromLength == sizeof operation->from)
            completion.from = {ntohl(operation->from.sin_addr.s_addr), ntohs(operation->from.sin_port)};
    }
    operation->issued = false;
    const std::shared_ptr<State> held = std::move(operation->keepAlive);
    return completion;
}

void* createIoCompletionPort(void* function, void* file, void* existingPort, uintptr_t key,
                             uint32_t threads) {
    return reinterpret_cast<decltype(&CreateIoCompletionPort)>(function)(HANDLE(file), HANDLE(existingPort),
                                                                         key, threads);
}

bool getQueuedCompletionStatus(void* function, void* port, uint32_t& bytes, uintptr_t& key, void*& overlapped,
                               uint32_t milliseconds) {
    DWORD transferred = 0;
    ULONG_PTR completionKey = 0;
    OVERLAPPED* record = nullptr;
    const BOOL succeeded = reinterpret_cast<decltype(&GetQueuedCompletionStatus)>(function)(
        HANDLE(port), &transferred, &completionKey, &record, milliseconds);
    bytes = transferred;
    key = completionKey;
    overlapped = record;
    return succeeded;
}

bool postQueuedCompletionStatus(void* port, uint32_t bytes, uintptr_t key, void* overlapped) {
    return PostQueuedCompletionStatus(HANDLE(port), bytes, key, static_cast<OVERLAPPED*>(overlapped));
}

void closeIoCompletionPort(void* port) {
    CloseHandle(HANDLE(port));
}

uint32_t lastSystemError() {
    return GetLastError();
}

void setLastSystemError(uint32_t error) {
    SetLastError(error);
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
    auto& state = *reinterpret_cast<Overlapped*>(key);
    Overlapped::Operation& operation = overlapped == &state.receive.overlapped ? state.receive : state.send;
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
