#pragma once

#include "larkmoor/netlib/base/fast_map.h"
#include "larkmoor/netlib/base/locks.h"
#include "larkmoor/netlib/base/settings.h"
#include "os/completion_port.h"

#include <atomic>
#include <deque>
#include <optional>
#include <vector>

namespace vantorel::larkmoor::Tolva {

class CFastSocket;
class CompletionPort;

/// Which operation a completion ends.
using CompletionKind = os::IoKind;

/// One finished operation, as `CompletionPort::WaitForCompletion` fills it.
struct CompletionRecord {
    class ICompletionContext* context =
        nullptr;  ///< Null until `AttachContext`, and for a socket gone since.
    int32_t bytes = 0;
    uint32_t error = 0;  ///< 0, or the socket error of the operation.
    CompletionKind kind = CompletionKind::none;
    uintptr_t customValue = 0;  ///< Of a posted completion.
    uint32_t flags = 0;         ///< The receive's flags word.
    AddrPort from;              ///< The sender of a finished receive from; otherwise unassigned.
    uint64_t socketKey = 0;
};

/// The object that a socket's completions are delivered to.
class ICompletionContext {
public:
    /// 0 unless the owner says otherwise; the TCP layer answers 3.
    virtual int32_t GetContextKind() const { return 0; }
    /// Under the main lock. The context may close its socket here, but must not be destroyed. The TCP
    /// layer's completions are served by its owner's worker instead.
    virtual void OnCompletion(const CompletionRecord&) {}

protected:
    ~ICompletionContext() = default;
};

class ICompletionPortEventSink {
public:
    virtual void OnCompletionPortWarning(CompletionPort& port, const std::string& text) = 0;

protected:
    ~ICompletionPortEventSink() = default;
};

/// Collects the completions of the overlapped sends and receives of many sockets, so that one thread
/// serves them all. The socket list is guarded by the lock given to it, the main lock of the library.
/// The kernel form wraps the system's completion port; the polling form, for a system without one, walks
/// its sockets and asks each one whether an operation has finished.
class CompletionPort {
public:
    /// The kernel form when asked for and the system has completion ports, else the polling form.
    CompletionPort(ICompletionPortEventSink& eventSink, CriticalSection& lock, bool useKernelPort = true);
    /// The sockets still associated are left without a port.
    ~CompletionPort();
    CompletionPort(const CompletionPort&) = delete;
    CompletionPort& operator=(const CompletionPort&) = delete;

    bool IsPolling() const { return !m_kernelPort; }
    void AssociateSocket(CFastSocket& socket);
    /// The socket's completions that are still on their way are dropped when they arrive, and those
    /// posted for it are discarded.
    void DissociateSocket(CFastSocket& socket);
    /// Polling form only: queues a completion of that kind for the socket, which the socket posts when
    /// it is closed with the operation issued.
    void PostCompletion(CFastSocket& socket, CompletionKind kind);

    /// Takes one completion; 0 does not wait, a negative time without limit. The kernel form waits
    /// without the lock, through the system's function that the kernel32 table found. The socket's operation
    /// and context are left for `AttachContext`.
    bool WaitForCompletion(CompletionRecord& record, int timeoutMilliseconds);
    /// Under the lock: ends the socket's operation and names its context.
    void AttachContext(CompletionRecord& record);
    /// Ends the current or next wait with a custom completion.
    void Wake();

private:
    friend class CFastSocket;

    struct Posted {
        uint64_t socketKey;  ///< 0 for none.
        uintptr_t value;
        CompletionKind kind;
    };

    /// One walk of the polling form, under the lock.
    bool TakeFinished(CompletionRecord& record);
    bool PollForCompletion(CompletionRecord& record, int timeoutMilliseconds);
    /// Polling form: the closed socket is no longer asked, but what was posted for it still finds it.
    void LeaveWalk(CFastSocket& socket);

    /// The system's port handle; null in the polling form.
    void* m_kernelPort = nullptr;
    ICompletionPortEventSink& m_sink;
    CriticalSection& m_lock;
    /// Keys are never reused, so a completion cannot reach a socket that was made after it.
    CFastMap<uint64_t, CFastSocket*> m_sockets;
    std::atomic<uint64_t> m_nextKey = 1;
    /// The polling form's walk, by key: a socket that answered moves to the end, so that a busy one
    /// cannot starve the others.
    std::vector<uint64_t> m_walk;
    std::deque<Posted> m_posted;
    /// Seconds since the port was made; it times the polling form's waits.
    class CStopwatch {
    public:
        double Read() const { return Now() - m_start; }

    private:
        double m_start = Now();
    };
    const CStopwatch m_stopwatch;
};

}  // namespace vantorel::larkmoor::Tolva
