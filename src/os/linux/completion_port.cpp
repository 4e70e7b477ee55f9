// Overlapped operations on a readiness set: an issued operation is tried at once and, when the socket
// cannot take it yet, again by the waiting thread once the set says that the socket is ready. Either way
// its end is queued as a completion, as the Windows kernel does. A socket that polls is in no set: its
// operation is tried again whenever its owner asks whether it has ended, and its end waits there.
#include "os/completion_port.h"

#include "os/back_end.h"
#include "os/linux/exports.h"

#include <arpa/inet.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vantorel::os {
namespace {

constexpr uint64_t wakeUpId = 0;
constexpr int mostEvents = 64;
/// What an operation ends with when its socket was closed under it.
constexpr uint32_t operationAborted = 995;
/// The system's numbers of a wait that timed out and of a handle that names nothing.
constexpr uint32_t waitTimeout = 258;
constexpr uint32_t invalidHandle = 6;
constexpr uint32_t infinite = 0xffffffff;

struct Overlapped;

/// Of one operation, at which a completion taken by the served functions points. It keeps its socket's
/// record alive from then until the owner has ended the operation or let the record go.
struct Record {
    std::shared_ptr<OverlappedSocket::State> keepAlive;
    IoKind kind = IoKind::none;
    Endpoint from{0xffffffff, 0xffff};  ///< Of the datagram whose receive was handed out last.
};

/// A finished operation, or a posted completion when it has no record.
struct Queued {
    IoCompletion completion;
    Record* record = nullptr;
    std::shared_ptr<OverlappedSocket::State> owner;
};

}  // namespace

struct IoCompletionPort::Shared {
    int set = epoll_create1(EPOLL_CLOEXEC);
    int wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    std::mutex lock;
    /// Taken from `first` on; emptied whenever all are taken, so that it keeps its room.
    std::vector<Queued> ready;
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
    struct Receive : Record {
        bool issued = false;
        std::optional<IoCompletion> ended;  ///< Of a socket that polls, until its owner takes it.
        bool withSender = false;
        std::vector<uint8_t> buffer;
    };
    struct Send : Record {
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

    std::weak_ptr<OverlappedSocket::State> self;
    uint64_t id = 0;
    Receive receive;
    Send send;
    /// Guards the operations of a socket that polls, which has no port's lock.
    std::mutex ownLock;

    Overlapped() {
        receive.kind = IoKind::receive;
        send.kind = IoKind::send;
    }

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
        Record& record = kind == IoKind::receive ? static_cast<Record&>(receive) : send;
        port->ready.push_back({completion, &record, self.lock()});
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

/// The sockets by their descriptors, so that a socket's handle joins it to a port.
struct Registry {
    std::mutex lock;
    std::unordered_map<int, std::weak_ptr<OverlappedSocket::State>> sockets;
    std::unordered_set<void*> ports;
};

Registry& registry() {
    // Never destroyed: sockets of static objects close after the other statics have gone.
    static Registry& kept = *new Registry;
    return kept;
}

/// A port of the served functions.
struct PortHandle {
    std::shared_ptr<IoCompletionPort::Shared> shared = std::make_shared<IoCompletionPort::Shared>();
};

std::shared_ptr<IoCompletionPort::Shared> sharedOf(void* port) {
    Registry& known = registry();
    const std::lock_guard held(known.lock);
    return known.ports.contains(port) ? static_cast<PortHandle*>(port)->shared : nullptr;
}

/// Under no lock. Watches the socket for its port and hands its completions out under that key.
bool join(Overlapped& state, const std::shared_ptr<IoCompletionPort::Shared>& shared, uint64_t key) {
    if (state.port || state.polled || !state.socket.isOpen() || shared->set < 0 || shared->wakeUp < 0)
        return false;
    const std::lock_guard held(shared->lock);
    state.id = shared->nextId++;
    epoll_event event{EPOLLONESHOT, {.u64 = state.id}};
    if (epoll_ctl(shared->set, EPOLL_CTL_ADD, state.descriptor(), &event) != 0)
        return false;
    state.port = shared;
    state.key = key;
    shared->sockets[state.id] = &state;
    return true;
}

/// Takes the next completion, serving the sockets that became ready meanwhile. A negative time waits
/// without limit.
bool take(IoCompletionPort::Shared& shared, Queued& taken, int milliseconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
    for (;;) {
        {
            const std::lock_guard held(shared.lock);
            if (shared.first < shared.ready.size()) {
                taken = std::move(shared.ready[shared.first++]);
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

}  // namespace

std::shared_ptr<OverlappedSocket::State> system::overlappedState() {
    auto state = std::make_shared<Overlapped>();
    state->self = state;
    return state;
}

void system::noteOverlappedSocket(const std::shared_ptr<OverlappedSocket::State>& state) {
    if (!state->socket.isOpen())
        return;
    Registry& known = registry();
    const std::lock_guard held(known.lock);
    known.sockets[static_cast<int>(state->socket.handle())] = state;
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
    if (state.socket.isOpen()) {
        Registry& known = registry();
        const std::lock_guard held(known.lock);
        if (const auto found = known.sockets.find(state.descriptor());
            found != known.sockets.end() && found->second.lock() == state_)
            known.sockets.erase(found);
    }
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
    return join(Overlapped::of(state_), port.shared_, key);
}

const void* OverlappedSocket::sendRecord() const {
    return static_cast<const Record*>(&Overlapped::of(state_).send);
}

const void* OverlappedSocket::receiveRecord() const {
    return static_cast<const Record*>(&Overlapped::of(state_).receive);
}

// The served association already marked the socket as joined.
void OverlappedSocket::joinedSystemPort() {}

// The operation's end was written when it finished; the record may go with the last reference.
IoCompletion OverlappedSocket::endOperation(void* record) {
    auto& ended = *static_cast<Record*>(record);
    IoCompletion completion;
    completion.kind = ended.kind;
    completion.from = ended.from;
    const std::shared_ptr<State> held = std::move(ended.keepAlive);
    return completion;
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
    Queued taken;
    if (!take(*shared_, taken, milliseconds))
        return false;
    completion = taken.completion;
    return true;
}

void IoCompletionPort::post(uintptr_t value) {
    const std::lock_guard held(shared_->lock);
    shared_->ready.push_back({.completion = {.kind = IoKind::custom, .customValue = value}});
    shared_->wake();
}

void* CreateIoCompletionPort(void* file, void* existingPort, uintptr_t key, uint32_t) {
    if (file == invalidPortHandle && !existingPort) {
        auto* port = new PortHandle;
        if (port->shared->set < 0 || port->shared->wakeUp < 0) {
            delete port;
            setLastSystemError(invalidHandle);
            return nullptr;
        }
        epoll_event event{EPOLLIN, {.u64 = wakeUpId}};
        epoll_ctl(port->shared->set, EPOLL_CTL_ADD, port->shared->wakeUp, &event);
        Registry& known = registry();
        const std::lock_guard held(known.lock);
        known.ports.insert(port);
        return port;
    }
    const std::shared_ptr<IoCompletionPort::Shared> shared = sharedOf(existingPort);
    std::shared_ptr<OverlappedSocket::State> state;
    {
        Registry& known = registry();
        const std::lock_guard held(known.lock);
        const auto found = known.sockets.find(static_cast<int>(reinterpret_cast<intptr_t>(file)));
        if (found != known.sockets.end())
            state = found->second.lock();
    }
    if (!shared || !state || !join(Overlapped::of(state), shared, key)) {
        setLastSystemError(invalidHandle);
        return nullptr;
    }
    return existingPort;
}

int32_t GetQueuedCompletionStatus(void* port, uint32_t* bytes, uintptr_t* key, void** overlapped,
                                  uint32_t milliseconds) {
    *bytes = 0;
    *key = 0;
    *overlapped = nullptr;
    const std::shared_ptr<IoCompletionPort::Shared> shared = sharedOf(port);
    if (!shared) {
        setLastSystemError(invalidHandle);
        return 0;
    }
    Queued taken;
    if (!take(*shared, taken,
              milliseconds == infinite ? -1 : static_cast<int>(std::min<uint32_t>(milliseconds, INT_MAX)))) {
        setLastSystemError(waitTimeout);
        return 0;
    }
    *bytes = static_cast<uint32_t>(taken.completion.bytes);
    *key = static_cast<uintptr_t>(taken.completion.key);
    if (!taken.record) {
        *overlapped = reinterpret_cast<void*>(taken.completion.customValue);
        return 1;
    }
    taken.record->keepAlive = std::move(taken.owner);
    taken.record->from = taken.completion.from;
    *overlapped = taken.record;
    if (taken.completion.error == 0)
        return 1;
    setLastSystemError(taken.completion.error);
    return 0;
}

int32_t GetQueuedCompletionStatusEx(void* port, OverlappedEntry* entries, uint32_t count, uint32_t* removed,
                                    uint32_t milliseconds, int32_t) {
    *removed = 0;
    for (uint32_t wait = milliseconds; *removed < count; wait = 0) {
        OverlappedEntry& entry = entries[*removed];
        const bool succeeded =
            GetQueuedCompletionStatus(port, &entry.bytes, &entry.key, &entry.overlapped, wait);
        if (!entry.overlapped)
            break;
        entry.status = succeeded ? 0 : lastSystemError();
        ++*removed;
    }
    if (*removed > 0)
        return 1;
    setLastSystemError(waitTimeout);
    return 0;
}

int32_t PostQueuedCompletionStatus(void* port, uint32_t bytes, uintptr_t key, void* overlapped) {
    const std::shared_ptr<IoCompletionPort::Shared> shared = sharedOf(port);
    if (!shared) {
        setLastSystemError(invalidHandle);
        return 0;
    }
    const std::lock_guard held(shared->lock);
    shared->ready.push_back({.completion = {.key = key,
                                            .kind = IoKind::custom,
                                            .bytes = static_cast<int32_t>(bytes),
                                            .customValue = reinterpret_cast<uintptr_t>(overlapped)}});
    shared->wake();
    return 1;
}

void* createIoCompletionPort(void* function, void* file, void* existingPort, uintptr_t key,
                             uint32_t threads) {
    return reinterpret_cast<decltype(&CreateIoCompletionPort)>(function)(file, existingPort, key, threads);
}

bool getQueuedCompletionStatus(void* function, void* port, uint32_t& bytes, uintptr_t& key, void*& overlapped,
                               uint32_t milliseconds) {
    return reinterpret_cast<decltype(&GetQueuedCompletionStatus)>(function)(port, &bytes, &key, &overlapped,
                                                                            milliseconds) != 0;
}

bool postQueuedCompletionStatus(void* port, uint32_t bytes, uintptr_t key, void* overlapped) {
    return PostQueuedCompletionStatus(port, bytes, key, overlapped) != 0;
}

void closeIoCompletionPort(void* port) {
    Registry& known = registry();
    {
        const std::lock_guard held(known.lock);
        if (!known.ports.erase(port))
            return;
    }
    delete static_cast<PortHandle*>(port);
}

}  // namespace vantorel::os
