/*
 * Waits on many sockets at once with select and reports the ready ones by the key each was watched
 * with. A wait copies the watched sockets under the lock but blocks without it, so other threads
 * can add sockets or wake it meanwhile. A socket added during a wait is not part of the select
 * call already running. Closed sockets are dropped when select complains of them.
 */
#include "os/socket_watcher.h"

#include "os/clock.h"
#include "os/windows/system.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace vantorel::os {
namespace {

struct Watched {
    uint64_t key;
    bool forWriting;
};

/// The watched sockets. A wait asks the system about all of them at once; a datagram to the wake-up
/// socket, which is always among them, ends it.
struct WatchedSet {
    std::mutex lock;
    std::map<SOCKET, Watched> sockets;
};

// The handle holds the set's address halved, which keeps it positive for any address.
intptr_t handleOf(WatchedSet* set) {
    // Allocated addresses are even, so the shift loses nothing: 0x1000 is kept as 0x800 and
    // doubled again on use.
    return intptr_t(uintptr_t(set) >> 1);
}

WatchedSet& setOf(intptr_t handle) {
    return *reinterpret_cast<WatchedSet*>(uintptr_t(handle) << 1);
}

bool isSocket(SOCKET socket) {
    int type = 0;
    int size = sizeof type;
    return getsockopt(socket, SOL_SOCKET, SO_TYPE, reinterpret_cast<char*>(&type), &size) == 0;
}

void addTo(fd_set& set, SOCKET socket) {
    // Entries beyond the fixed array are left out rather than written past its end.
    if (set.fd_count < FD_SETSIZE)
        set.fd_array[set.fd_count++] = socket;
}

}  // namespace

SocketWatcher::SocketWatcher() : set_(-1), wakeUp_(-1) {
    // Made through a socket of ours, which also starts the system's sockets.
    Socket probe = Socket::bindUdp({loopbackAddress, 0});
    const SOCKET wakeUp = probe.isOpen() ? socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP) : INVALID_SOCKET;
    // Port 0 lets the system choose a free one, which the wake-up call asks for later.
    sockaddr_in loopback{};
    loopback.sin_family = AF_INET;
    loopback.sin_addr.s_addr = htonl(loopbackAddress);
    // Non-blocking, so that draining the wake-up socket stops once it is empty.
    u_long nonBlocking = 1;
    if (wakeUp == INVALID_SOCKET ||
        bind(wakeUp, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback) != 0 ||
        ioctlsocket(wakeUp, FIONBIO, &nonBlocking) != 0) {
        if (wakeUp != INVALID_SOCKET)
            closesocket(wakeUp);
        return;
    }
    wakeUp_ = intptr_t(wakeUp);
    set_ = handleOf(new WatchedSet);
}

SocketWatcher::~SocketWatcher() {
    // No thread may still be waiting here, as a wait uses this set and its lock.
    if (set_ >= 0)
        delete &setOf(set_);
    if (wakeUp_ >= 0)
        closesocket(SOCKET(wakeUp_));
}

bool SocketWatcher::watch(const Socket& socket, uint64_t key, bool forWriting) {
    if (!isOpen() || !socket.isOpen() || !isSocket(SOCKET(socket.handle())))
        return false;
    WatchedSet& set = setOf(set_);
    const std::lock_guard held(set.lock);
    // One place is kept for the wake-up socket, so a limit of 64 leaves 63. A socket already in
    // the set can be changed even when it is full.
    if (set.sockets.size() >= FD_SETSIZE - 1 && !set.sockets.contains(SOCKET(socket.handle())))
        return false;
    set.sockets[SOCKET(socket.handle())] = {key, forWriting};
    return true;
}

std::span<SocketWatcher::Event> SocketWatcher::wait(std::span<Event> events, int milliseconds) {
    if (!isOpen())
        return {};
    WatchedSet& set = setOf(set_);
    // Fixed once, so that repeated rounds do not lengthen the wait.
    const int64_t deadline = steadyMilliseconds() + milliseconds;
    fd_set readable{}, writable{}, failed{};
    for (;;) {
        // The system overwrites the sets with its answer, so each round fills them anew.
        readable.fd_count = writable.fd_count = failed.fd_count = 0;
        addTo(readable, SOCKET(wakeUp_));
        {
            const std::lock_guard held(set.lock);
            for (const auto& [socket, watched] : set.sockets) {
                addTo(readable, socket);
                addTo(failed, socket);
                if (watched.forWriting)
                    addTo(writable, socket);
            }
        }
        const int64_t left = milliseconds < 0 ? -1 : std::max<int64_t>(deadline - steadyMilliseconds(), 0);
        // A remainder of 1500 milliseconds becomes 1 second and 500000 microseconds. A negative
        // timeout waits without limit.
        timeval limit{long(left / 1000), long(left % 1000 * 1000)};
        if (select(0, &readable, &writable, &failed, left < 0 ? nullptr : &limit) >= 0)
            break;
        if (WSAGetLastError() != WSAENOTSOCK)
            return {};
        // A socket has closed: it leaves the set.
        const std::lock_guard held(set.lock);
        std::erase_if(set.sockets, [](const auto& entry) { return !isSocket(entry.first); });
    }

    const auto isIn = [](const fd_set& ready, SOCKET socket) {
        return std::ranges::find(ready.fd_array, ready.fd_array + ready.fd_count, socket) !=
               ready.fd_array + ready.fd_count;
    };
    size_t count = 0;
    // The set may have changed during the wait, so keys are taken as they stand now.
    const std::lock_guard held(set.lock);
    for (const auto& [socket, watched] : set.sockets) {
        // Failure counts as readable, so that the owner's next read meets the error.
        const bool read = isIn(readable, socket) || isIn(failed, socket), write = isIn(writable, socket);
        // Sockets that do not fit are not lost: while they stay ready, a later wait finds them
        // again.
        if ((read || write) && count < events.size())
            events[count++] = {watched.key, read, write};
    }
    if (isIn(readable, SOCKET(wakeUp_))) {
        char drained[16];
        // Takes every pending signal, so several wake-ups end a single wait.
        while (recv(SOCKET(wakeUp_), drained, sizeof drained, 0) > 0) {
        }
    }
    return events.first(count);
}

void SocketWatcher::wake() {
    if (!isOpen())
        return;
    sockaddr_in self{};
    int size = sizeof self;
    getsockname(SOCKET(wakeUp_), reinterpret_cast<sockaddr*>(&self), &size);
    const char signal = 1;
    // The datagram stays queued if nobody is waiting, and the next wait then returns at once.
    sendto(SOCKET(wakeUp_), &signal, 1, 0, reinterpret_cast<const sockaddr*>(&self), size);
}

}  // namespace vantorel::os
