#pragma once

#include "os/sockets.h"

namespace vantorel::os {

/// Tells one thread which of many sockets are ready. Any thread may change the set meanwhile; a socket
/// leaves it by closing.
class SocketWatcher {
public:
    struct Event {
        uint64_t key;
        bool readable;  ///< Also when the connection has ended.
        bool writable;
    };

    SocketWatcher();
    ~SocketWatcher();
    SocketWatcher(const SocketWatcher&) = delete;
    SocketWatcher& operator=(const SocketWatcher&) = delete;

    bool isOpen() const { return set_ >= 0 && wakeUp_ >= 0; }

    /// Adds the socket, or changes what is watched for. The key is not 0.
    bool watch(const Socket& socket, uint64_t key, bool forWriting);
    /// A negative time waits without limit.
    std::span<Event> wait(std::span<Event> events, int milliseconds);
    /// Ends the current or the next wait at once.
    void wake();

private:
    intptr_t set_;
    intptr_t wakeUp_;
};

}  // namespace vantorel::os
