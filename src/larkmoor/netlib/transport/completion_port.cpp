/*
 * Gathers finished socket operations into one record at a time, either from the system's
 * completion port or, in the polling form, by walking the associated sockets and a queue of posted
 * completions. A caller first takes a record with `WaitForCompletion`, which leaves the socket's
 * own state alone, and then passes it to `AttachContext`, which ends the operation and names the
 * context. Between these steps the socket is known by its key alone, so one dissociated meanwhile
 * is simply not found. The socket table, the walk and the posted queue share the lock given at
 * construction, and no wait or sleep is made while holding it.
 */
#include "larkmoor/netlib/transport/completion_port.h"

#include "larkmoor/netlib/base/kernel_functions.h"
#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/transport/fast_socket.h"
#include "os/clock.h"

#include <algorithm>

namespace vantorel::larkmoor::Tolva {
namespace {

/// Set in the record of a posted completion, which no operation's record has.
constexpr uintptr_t postedBit = uintptr_t(1) << (sizeof(uintptr_t) * 8 - 1);
/// What a posted wake-up carries.
constexpr uintptr_t wakeUpValue = postedBit | 1;
/// Waits without limit.
constexpr uint32_t infinite = 0xffffffff;

// Leaves `socketKey` and `context` to the later steps. When the completion carries port 0xffff,
// `from` keeps the unassigned value of the cleared record.
void Fill(CompletionRecord& record, const os::IoCompletion& completion) {
    record.bytes = completion.bytes;
    record.error = completion.error;
    record.kind = completion.kind;
    record.customValue = completion.customValue;
    record.flags = completion.flags;
    if (completion.kind == CompletionKind::receive && completion.from.port != 0xffff)
        record.from = AddrPort::FromNative(completion.from);
}

}  // namespace

// Polling is chosen when the kernel form is not asked for or the system lacks the function. A port
// that the system refuses to make throws instead of falling back to polling.
CompletionPort::CompletionPort(ICompletionPortEventSink& eventSink, CriticalSection& lock, bool useKernelPort)
    : m_sink(eventSink), m_lock(lock) {
    void* const create = GetKernelFunctions().m_CreateIoCompletionPort;
    if (!useKernelPort || !create)
        return;
    // With the invalid handle and no existing port the call makes a new port; `AssociateSocket`
    // uses the same function to join sockets to it.
    m_kernelPort = os::createIoCompletionPort(create, os::invalidPortHandle, nullptr, 0, 0);
    if (!m_kernelPort)
        throw Exception(u"Cannot create IOCP object!");
}

CompletionPort::~CompletionPort() {
    if (m_kernelPort)
        os::closeIoCompletionPort(m_kernelPort);
    const CriticalSectionLock lock(m_lock);
    m_posted.clear();
    // The sockets may outlive the port. Without a port pointer, their destructors do not call
    // `DissociateSocket` on a destroyed object.
    for (auto& [key, socket] : m_sockets) {
        socket->m_port = nullptr;
        socket->m_portKey = 0;
    }
    m_sockets.RemoveAll();
    m_walk.clear();
}

void CompletionPort::AssociateSocket(CFastSocket& socket) {
    if (!socket.GetCompletionContext())
        throw Exception(u"먼저 socket의 completion context를 세팅해야 함!");
    if (socket.m_port)
        throw Exception(u"이미 Associte되었음!");
    // Keys start at 1, so that 0 can stand for no socket in wake-ups and in `AttachContext`. The
    // counter is atomic because it advances before the lock is taken.
    const uint64_t key = m_nextKey++;
    if (!m_kernelPort) {
        socket.m_socket.usePolling();
    } else if (os::createIoCompletionPort(GetKernelFunctions().m_CreateIoCompletionPort,
                                          reinterpret_cast<void*>(socket.m_socket.socket().handle()),
                                          m_kernelPort, key, 0)) {
        socket.m_socket.joinedSystemPort();
    } else {
        // A refusal does not throw: the sink is warned, and the socket still enters the table
        // below.
        m_sink.OnCompletionPortWarning(*this,
                                       format("%s에서 실패: %d", "Tolva::CompletionPort::AssociateSocket",
                                              static_cast<int>(os::lastSystemError())));
    }
    const CriticalSectionLock lock(m_lock);
    m_sockets.Add(key, &socket);
    m_walk.push_back(key);
    socket.m_port = this;
    socket.m_portKey = key;
}

// The socket must be associated with this port: the key 0 of any other would also match the queued
// wake-ups. The key is cleared last because the three removals need it.
void CompletionPort::DissociateSocket(CFastSocket& socket) {
    const CriticalSectionLock lock(m_lock);
    std::erase_if(m_posted, [&](const Posted& posted) { return posted.socketKey == socket.m_portKey; });
    m_sockets.Remove(socket.m_portKey);
    std::erase(m_walk, socket.m_portKey);
    socket.m_port = nullptr;
    socket.m_portKey = 0;
}

void CompletionPort::LeaveWalk(CFastSocket& socket) {
    const CriticalSectionLock lock(m_lock);
    std::erase(m_walk, socket.m_portKey);
}

void CompletionPort::PostCompletion(CFastSocket& socket, CompletionKind kind) {
    // Closing a socket makes the system end its operations and queue their completions itself, so
    // the kernel form needs none posted.
    if (m_kernelPort)
        return;
    const CriticalSectionLock lock(m_lock);
    m_posted.push_back({socket.m_portKey, 0, kind});
}

void CompletionPort::Wake() {
    if (m_kernelPort) {
        // The value travels in place of the overlapped pointer and is never dereferenced. With
        // 64-bit pointers it is 0x8000000000000001, whose top bit tells it from the address of a
        // real record.
        os::postQueuedCompletionStatus(m_kernelPort, 0, 0, reinterpret_cast<void*>(wakeUpValue));
        return;
    }
    const CriticalSectionLock lock(m_lock);
    m_posted.push_back({0, wakeUpValue, CompletionKind::custom});
}

bool CompletionPort::WaitForCompletion(CompletionRecord& record, int timeoutMilliseconds) {
    if (!m_kernelPort) {
        record = {};
        return PollForCompletion(record, timeoutMilliseconds);
    }
    // Cleared so that an error read after the wait does not stem from an earlier call on this
    // thread.
    os::setLastSystemError(0);
    record = {};
    uint32_t bytes = 0;
    uintptr_t key = 0;
    void* overlapped = nullptr;
    os::getQueuedCompletionStatus(
        GetKernelFunctions().m_GetQueuedCompletionStatus, m_kernelPort, bytes, key, overlapped,
        timeoutMilliseconds < 0 ? infinite : static_cast<uint32_t>(timeoutMilliseconds));
    // Without an overlapped pointer no completion was taken: the time ran out or the wait itself
    // failed, and the error tells which.
    if (!overlapped) {
        record.error = os::lastSystemError();
        return false;
    }
    record.bytes = static_cast<int32_t>(bytes);
    record.socketKey = key;
    if (reinterpret_cast<uintptr_t>(overlapped) & postedBit) {
        record.kind = CompletionKind::custom;
        record.customValue = reinterpret_cast<uintptr_t>(overlapped);
        return true;
    }
    // The record tells which operation of the key's socket ended.
    const os::IoCompletion ended = os::OverlappedSocket::endOperation(overlapped);
    record.kind = ended.kind;
    if (ended.kind == CompletionKind::receive) {
        record.flags = ended.flags;
        if (ended.from.port != 0xffff)
            record.from = AddrPort::FromNative(ended.from);
    }
    // An operation that moved bytes counts as a success. With 0 bytes the last error decides, so
    // the orderly end of a stream gives 0 bytes and error 0.
    record.error = bytes != 0 ? 0 : os::lastSystemError();
    return true;
}

bool CompletionPort::TakeFinished(CompletionRecord& record) {
    const CriticalSectionLock lock(m_lock);
    for (auto key = m_walk.begin(); key != m_walk.end(); ++key) {
        // The lookup cannot be null here: a key enters the walk together with the table, and
        // whatever takes it from the table takes it from the walk under the same lock.
        CFastSocket* const socket = *m_sockets.Lookup(*key);
        os::IoCompletion completion;
        // The send is asked first; a receive that has finished as well waits for a later call.
        if (!socket->m_socket.finishedSend(completion) && !socket->m_socket.finishedReceive(completion))
            continue;
        Fill(record, completion);
        record.socketKey = *key;
        // With the walk 1, 2, 3, 4 and an answer from 2, the next walk goes 1, 3, 4, 2.
        std::rotate(key, key + 1, m_walk.end());
        return true;
    }
    // Posted completions are taken only when no socket in the walk has a finished operation.
    if (m_posted.empty())
        return false;
    const Posted posted = m_posted.front();
    m_posted.pop_front();
    // A posted entry has no byte count or error, so both stay 0 from the cleared record.
    record.kind = posted.kind;
    record.customValue = posted.value;
    record.socketKey = posted.socketKey;
    return true;
}

bool CompletionPort::PollForCompletion(CompletionRecord& record, int timeoutMilliseconds) {
    os::setLastSystemError(0);
    const double start = m_stopwatch.Read();
    for (size_t spins = 0;;) {
        if (TakeFinished(record))
            return true;
        // The sockets are asked before the time is checked, so a timeout of 0 still makes one full
        // try. A negative one never ends the loop.
        if (timeoutMilliseconds == 0 ||
            (timeoutMilliseconds > 0 && (m_stopwatch.Read() - start) * 1000 > timeoutMilliseconds))
            return false;
        size_t sockets = 0;
        {
            const CriticalSectionLock lock(m_lock);
            sockets = m_walk.size();
        }
        // Yields at first and sleeps only after a run of fruitless tries: with 10 sockets, 33
        // yields, then 1 ms of sleep, and the count starts again.
        if (spins < 3 * sockets + 3) {
            ++spins;
            os::sleepMilliseconds(0);
        } else {
            spins = 0;
            os::sleepMilliseconds(1);
        }
    }
}

void CompletionPort::AttachContext(CompletionRecord& record) {
    const CriticalSectionLock lock(m_lock);
    // A wake-up has key 0, and a dissociated socket's key is no longer in the table; both leave
    // the context null, which the caller must expect.
    CFastSocket** socket = record.socketKey != 0 ? m_sockets.Lookup(record.socketKey) : nullptr;
    if (!socket)
        return;
    (*socket)->EndOperation(record.kind);
    record.context = (*socket)->GetCompletionContext();
}

}  // namespace vantorel::larkmoor::Tolva
