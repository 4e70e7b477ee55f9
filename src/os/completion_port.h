#pragma once

#include "os/sockets.h"

#include <memory>

namespace vantorel::os {

/// Which operation of a socket finished.
enum class IoKind : int32_t { custom = 0, send = 1, receive = 2, none = 5 };

/// One finished operation.
struct IoCompletion {
    uint64_t key = 0;  ///< The socket's, from its association; 0 for a custom one.
    IoKind kind = IoKind::none;
    int32_t bytes = 0;
    uint32_t error = 0;  ///< 0, or the system's socket error number (as `SocketError` numbers them).
    uintptr_t customValue = 0;
    Endpoint from{0xffffffff, 0xffff};  ///< The sender, for a finished receive on a datagram socket.
    uint32_t flags = 0;                 ///< The receive's flags word, as the system left it.
};

class IoCompletionPort;

/// A socket with one overlapped receive and one overlapped send. Its buffers stay alive until both
/// operations have ended, even when the owner closes or destroys it first: a closed socket's operations
/// end with an error, whose completions are still handed out.
class OverlappedSocket {
public:
    OverlappedSocket();
    ~OverlappedSocket();
    OverlappedSocket(const OverlappedSocket&) = delete;
    OverlappedSocket& operator=(const OverlappedSocket&) = delete;

    /// Takes the socket in place of the one it had.
    void reset(Socket socket);
    void close();
    Socket& socket();
    const Socket& socket() const;

    /// From now on the socket's completions come out of that port under that key (not 0).
    bool associate(IoCompletionPort& port, uint64_t key);
    /// With a port, or polling.
    bool isAssociated() const;
    /// Leaves the socket out of every port: the owner asks for the ends of its operations with
    /// `finishedSend` and `finishedReceive`. False when the socket is closed or associated.
    bool usePolling();
    /// Without waiting, on a socket that polls: true, with the completion filled but for its key, when
    /// the issued operation has ended, which is then no longer issued. False while none is issued or it
    /// still runs.
    bool finishedSend(IoCompletion& completion);
    bool finishedReceive(IoCompletion& completion);

    // Each answers `none` when the operation was started; its completion follows, also when it finished
    // at once. Any other answer starts nothing and no completion follows.
    SocketError issueReceive(size_t length);
    SocketError issueReceiveFrom(size_t length);
    /// The pieces are copied, in order, before the call returns.
    SocketError issueSend(std::span<const std::span<const uint8_t>> pieces);
    SocketError issueSendTo(std::span<const std::span<const uint8_t>> pieces, Endpoint receiver);

    /// The bytes of the receive that finished last; valid until the next receive is issued.
    std::span<const uint8_t> received(int32_t bytes) const;

    /// The system's records of the two operations, at which the completions of a port of the system's
    /// own functions (below) point.
    const void* sendRecord() const;
    const void* receiveRecord() const;
    /// Marks the socket as joined to such a port, once the system's association took it.
    void joinedSystemPort();
    /// After such a port handed out a socket's record: the kind of its operation and, for a receive, the
    /// sender and the flags word. The record is made ready for the next operation, and goes if its socket
    /// has gone.
    static IoCompletion endOperation(void* record);

    struct State;

private:
    std::shared_ptr<State> state_;
};

/// Collects the completions of many sockets' operations for one waiting thread.
class IoCompletionPort {
public:
    IoCompletionPort();
    ~IoCompletionPort();
    IoCompletionPort(const IoCompletionPort&) = delete;
    IoCompletionPort& operator=(const IoCompletionPort&) = delete;

    bool isOpen() const;
    /// Takes one completion. False when none came in time: a negative time waits without limit, 0 not
    /// at all.
    bool wait(IoCompletion& completion, int milliseconds);
    /// Queues a completion of kind `custom` with that value, which is not 0 and leaves the top bit clear.
    void post(uintptr_t value);

    struct Shared;

private:
    friend class OverlappedSocket;
    std::shared_ptr<Shared> shared_;
};

/// The system's completion-port functions of kernel32, called through what a lookup by name found there:
/// on Linux the system layer serves them over the overlapped sockets, with the same contract.
inline void* const invalidPortHandle = reinterpret_cast<void*>(intptr_t(-1));
/// CreateIoCompletionPort: with `invalidPortHandle` as the file, a new port, else the file (a socket's
/// handle) joined to `existingPort` under `key`. Null on failure, with the reason in `lastSystemError`.
void* createIoCompletionPort(void* function, void* file, void* existingPort, uintptr_t key, uint32_t threads);
/// GetQueuedCompletionStatus. A null `overlapped` means that nothing was taken; otherwise false tells a
/// failed operation, whose error `lastSystemError` holds.
bool getQueuedCompletionStatus(void* function, void* port, uint32_t& bytes, uintptr_t& key, void*& overlapped,
                               uint32_t milliseconds);
/// PostQueuedCompletionStatus.
bool postQueuedCompletionStatus(void* port, uint32_t bytes, uintptr_t key, void* overlapped);
/// CloseHandle of a port that createIoCompletionPort made.
void closeIoCompletionPort(void* port);
/// GetLastError and SetLastError of the calling thread.
uint32_t lastSystemError();
void setLastSystemError(uint32_t error);

}  // namespace vantorel::os
