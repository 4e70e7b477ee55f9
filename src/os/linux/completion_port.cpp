// Overlapped operations on a readiness set: an issued operation is tried at once and, when the socket
// cannot take it yet, again by the waiting thread once the set says that the socket is ready. Either way
// its end is queued as a completion, as the Windows kernel does. A socket that polls is in no set: its
// operation is tried again whenever its owner asks whether it has ended, and its end waits there.
#include "os/completion_port.h"

#include "os/back_end.h"

#include <arpa/inet.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vantorel::os {
namespace {

constexpr uint64_t wakeUpId = 0;
constexpr int mostEvents = 64;
/// What an operation ends with when its socket was closed under it.
constexpr uint32_t operationAborted = 995;

struct Overlapped;

}  // namespace

struct IoCompletionPort::Shared {
    int set = epoll_create1(EPOLL_CLOEXEC);
    int wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::mutex lock;
    /// Taken from `first` on; emptied whenever all are taken, so that it keeps its room.
    std::vector<IoCompletion> ready;
    size_t first = 0;
    std::unordered_map<uint64_t, Overlapped*> sockets;
    uint64_t nextId = 1;

    ~Shared() {
        close(set);
        close(wakeUp);
    }
    void wake() { eventfd_write(wakeUp, 1); }
};

namespace {

struct Overlapped final : OverlappedSocket::State {
    struct Receive {
        bool issued = false;
        std::optional<IoCompletion> ended;  ///< Of a socket that polls, until its owner takes it.
        bool withSender = false;
        std::vector<uint8_t> buffer;
    };
    struct Send {
        bool issued = false;
        std::optional<IoCompletion> ended;
        bool toReceiver = false;
        Endpoint receiver;
        std::vector<uint8_t> bytes;
        size_t sent = 0;
    };

    /// This layer made every record.
    static Overlapped& of(const std::shared_ptr<OverlappedSocket::State>& state) {
        return static_cast<Overlapped&>(*state);
    }

    uint64_t id = 0;
    Receive receive;
    Send send;
    /// Guards the operations of a socket that polls, which has no port's lock.
    std::mutex ownLock;

    std::mutex& lock() { return port ? port->lock : ownLock; }

    int descriptor() const { return static_cast<int>(socket.handle()); }

    /// Watches for what the issued operations wait on. Under the port's lock.
    void arm() const {
        epoll_event event{EPOLLONESHOT, {.u64 = id}};
        if (receive.issued)
            event.events |= EPOLLIN;
        if (send.issued)
            event.events |= EPOLLOUT;
        epoll_ctl(port->set, EPOLL_CTL_MOD, descriptor(), &event);
    }

    void complete(IoKind kind, int32_t bytes, uint32_t error, Endpoint from = {0xffffffff, 0xffff}) {
        const IoCompletion completion{key, kind, bytes, error, 0, from};
        if (!port) {
            (kind == IoKind::receive ? receive.ended : send.ended) = completion;
            return;
        }
        port->ready.push_back(completion);
        port->wake();
    }

    /// Tries the issued receive. False when it must wait; an error then ends it only when told to.
    bool tryReceive(bool failureCompletes, SocketError& failure) {
        sockaddr_in sender{};
        socklen_t size = sizeof sender;
        errno = 0;
        const ssize_t got =
            receive.withSender
                ? recvfrom(descriptor(), receive.buffer.data(), receive.buffer.size(), MSG_DONTWAIT,
                           reinterpret_cast<sockaddr*>(&sender), &size)
                : recv(descriptor(), receive.buffer.data(), receive.buffer.size(), MSG_DONTWAIT);
        if (got < 0 && (errno == EAGAIN || errno == EINTR))
            return false;
        if (got < 0 && !failureCompletes) {
            failure = lastSocketError();
            receive.issued = false;
            return true;
        }
        receive.issued = false;
        const Endpoint from = receive.withSender && got >= 0
                                  ? Endpoint{ntohl(sender.sin_addr.s_addr), ntohs(sender.sin_port)}
                                  : Endpoint{0xffffffff, 0xffff};
        complete(IoKind::receive, got < 0 ? 0 : static_cast<int32_t>(got),
                 got < 0 ? static_cast<uint32_t>(lastSocketError()) : 0, from);
        return true;
    }

    bool trySend(bool failureCompletes, SocketError& failure) {
        for (;;) {
            const sockaddr_in to{AF_INET, htons(send.receiver.port), {htonl(send.receiver.address)}, {}};
            const ssize_t sent =
                send.toReceiver
                    ? sendto(descriptor(), send.bytes.data(), send.bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL,
                             reinterpret_cast<const sockaddr*>(&to), sizeof to)
                    : ::send(descriptor(), send.bytes.data() + send.sent, send.bytes.size() - send.sent,
                             MSG_DONTWAIT | MSG_NOSIGNAL);
            if (sent < 0 && (errno == EAGAIN || errno == EINTR || errno == ENOBUFS))
                return false;
            if (sent < 0 && !failureCompletes) {
                failure = lastSocketError();
                send.issued = false;
                return true;
            }
            if (sent < 0) {
                send.issued = false;
                complete(IoKind::send, 0, static_cast<uint32_t>(lastSocketError()));
                return true;
            }
            send.sent = send.toReceiver ? send.bytes.size() : send.sent + static_cast<size_t>(sent);
            if (send.sent == send.bytes.size()) {
                send.issued = false;
                complete(IoKind::send, static_cast<int32_t>(send.sent), 0);
                return true;
            }
        }
    }

    /// The waiting thread's turn, once the set says that the socket is ready.
    void serve() {
        SocketError ignored{};
        if (receive.issued)
            tryReceive(true, ignored);
        if (send.issued)
            trySend(true, ignored);
        if (receive.issued || send.issued)
            arm();
    }

    SocketError start(bool (Overlapped::*attempt)(bool, SocketError&)) {
        SocketError failure = SocketError::none;
        if (!(this->*attempt)(false, failure) && port)
            arm();
        return failure;
    }

    /// For a socket that polls: tries the issued operation again, and hands out its end once it came.
    bool ended(std::optional<IoCompletion>& end, bool issued, bool (Overlapped::*attempt)(bool, SocketError&),
               IoCompletion& completion) {
        const std::lock_guard held(ownLock);
        if (SocketError ignored{}; issued && !end)
            (this->*attempt)(true, ignored);
        if (!end)
            return false;
        completion = *std::exchange(end, std::nullopt);
        return true;
    }
};

}  // namespace

std::shared_ptr<OverlappedSocket::State> system::overlappedState() {
    return std::make_shared<Overlapped>();
}

SocketError system::startReceive(const std::shared_ptr<OverlappedSocket::State>& record, size_t length,
                                 bool keepSender) {
    Overlapped& state = Overlapped::of(record);
    const std::lock_guard held(state.lock());
    if (state.receive.issued || state.receive.ended)
        return SocketError::invalidArgument;
    state.receive.buffer.resize(length);
    state.receive.withSender = keepSender;
    state.receive.issued = true;
    return state.start(&Overlapped::tryReceive);
}

SocketError system::startSend(const std::shared_ptr<OverlappedSocket::State>& record,
                              std::span<const std::span<const uint8_t>> pieces,
                              std::optional<Endpoint> receiver) {
    Overlapped& state = Overlapped::of(record);
    const std::lock_guard held(state.lock());
    if (state.send.issued || state.send.ended)
        return SocketError::invalidArgument;
    gather(state.send.bytes, pieces);
    state.send.toReceiver = receiver.has_value();
    state.send.receiver = receiver.value_or(Endpoint());
    state.send.sent = 0;
    state.send.issued = true;
    return state.start(&Overlapped::trySend);
}

void OverlappedSocket::close() {
    Overlapped& state = Overlapped::of(state_);
    if (state.port) {
        const std::lock_guard held(state.port->lock);
        epoll_ctl(state.port->set, EPOLL_CTL_DEL, state.descriptor(), nullptr);
        state.port->sockets.erase(state.id);
        if (std::exchange(state.receive.issued, false))
            state.complete(IoKind::receive, 0, operationAborted);
        if (std::exchange(state.send.issued, false))
            state.complete(IoKind::send, 0, operationAborted);
        state.port.reset();
    } else if (state.polled) {
        // Nobody asks any more: the ends of its operations are its owner's to tell.
        const std::lock_guard held(state.ownLock);
        state.receive.issued = state.send.issued = false;
        state.receive.ended.reset();
        state.send.ended.reset();
    }
    state.socket.close();
}

bool OverlappedSocket::finishedSend(IoCompletion& completion) {
    Overlapped& state = Overlapped::of(state_);
    return state.polled && state.ended(state.send.ended, state.send.issued, &Overlapped::trySend, completion);
}

bool OverlappedSocket::finishedReceive(IoCompletion& completion) {
    Overlapped& state = Overlapped::of(state_);
    return state.polled &&
           state.ended(state.receive.ended, state.receive.issued, &Overlapped::tryReceive, completion);
}

bool OverlappedSocket::associate(IoCompletionPort& port, uint64_t key) {
    Overlapped& state = Overlapped::of(state_);
    if (state.port || state.polled || !state.socket.isOpen() || !port.isOpen())
        return false;
    const std::lock_guard held(port.shared_->lock);
    state.id = port.shared_->nextId++;
    epoll_event event{EPOLLONESHOT, {.u64 = state.id}};
    if (epoll_ctl(port.shared_->set, EPOLL_CTL_ADD, state.descriptor(), &event) != 0)
        return false;
    state.port = port.shared_;
    state.key = key;
    port.shared_->sockets[state.id] = &state;
    return true;
}

std::span<const uint8_t> OverlappedSocket::received(int32_t bytes) const {
    const std::vector<uint8_t>& buffer = Overlapped::of(state_).receive.buffer;
    return std::span(buffer).first(std::min(buffer.size(), static_cast<size_t>(std::max(bytes, 0))));
}

IoCompletionPort::IoCompletionPort() : shared_(std::make_shared<Shared>()) {
    epoll_event event{EPOLLIN, {.u64 = wakeUpId}};
    epoll_ctl(shared_->set, EPOLL_CTL_ADD, shared_->wakeUp, &event);
}

IoCompletionPort::~IoCompletionPort() = default;

bool IoCompletionPort::isOpen() const {
    return shared_->set >= 0 && shared_->wakeUp >= 0;
}

bool IoCompletionPort::wait(IoCompletion& completion, int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    Shared& shared = *shared_;
    for (;;) {
        {
            const std::lock_guard held(shared.lock);
            if (shared.first < shared.ready.size()) {
                completion = shared.ready[shared.first++];
                if (shared.first == shared.ready.size()) {
                    shared.ready.clear();
                    shared.first = 0;
                }
                return true;
            }
        }
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        epoll_event events[mostEvents];
        const int count = epoll_wait(shared.set, events, mostEvents,
                                     milliseconds < 0 ? -1 : static_cast<int>(std::max<int64_t>(left, 0)));
        const std::lock_guard held(shared.lock);
        for (int i = 0; i < count; ++i) {
            if (eventfd_t wakeUps; events[i].data.u64 == wakeUpId)
                eventfd_read(shared.wakeUp, &wakeUps);
            else if (const auto found = shared.sockets.find(events[i].data.u64);
                     found != shared.sockets.end())
                found->second->serve();
        }
        if (shared.first == shared.ready.size() && milliseconds >= 0 && Clock::now() >= deadline)
            return false;
    }
}

void IoCompletionPort::post(uintptr_t value) {
    const std::lock_guard held(shared_->lock);
    shared_->ready.push_back({.kind = IoKind::custom, .customValue = value});
    shared_->wake();
}

}  // namespace vantorel::os
