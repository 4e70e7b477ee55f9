#pragma once

#include "larkmoor/netlib/base/fast_map.h"
#include "larkmoor/netlib/base/locks.h"
#include "os/socket_watcher.h"

namespace vantorel::larkmoor::Tolva {

/// The owner of a socket, to which the port reports. It may close the socket in either call, but must
/// not be destroyed there.
class ICompletionContext {
public:
    virtual void OnReceiveReady() = 0;
    virtual void OnSendReady() = 0;

protected:
    ~ICompletionContext() = default;
};

/// Lets one thread serve many sockets. Everything but the waiting is done under the given lock.
class CompletionPort {
public:
    using Key = uint64_t;

    explicit CompletionPort(CriticalSection& lock);

    /// Empty when the system refuses the socket.
    std::optional<Key> AssociateSocket(const os::Socket& socket, ICompletionContext& context);
    void DissociateSocket(Key key) { m_sockets.Remove(key); }
    void WatchForSending(const os::Socket& socket, Key key, bool on) { m_kernelPort.watch(socket, key, on); }

    /// Waits, without the lock, then serves the sockets that are ready. A negative time is no limit.
    void WaitForCompletion(int timeoutMilliseconds);
    void Wake() { m_kernelPort.wake(); }

private:
    CriticalSection& m_lock;
    os::SocketWatcher m_kernelPort;
    /// Keys are never reused, so an event cannot reach a socket that was made after it.
    CFastMap<Key, ICompletionContext*> m_sockets;
    Key m_nextKey = 1;
};

}  // namespace vantorel::larkmoor::Tolva
