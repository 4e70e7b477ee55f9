/*
 * Waits for many sockets at once through epoll, with an eventfd in the same set so that wake can
 * end a wait from another thread. Each socket is known by the key given to watch, which comes back
 * in its events.
 */
#include "os/socket_watcher.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

namespace vantorel::os {
namespace {

// Marks the eventfd, so a socket watched under key 0 would be taken for a wake-up.
constexpr uint64_t wakeUpKey = 0;
constexpr size_t mostEvents = 64;

bool control(intptr_t set, int operation, intptr_t descriptor, uint32_t events, uint64_t key) {
    epoll_event event{events, {.u64 = key}};
    return epoll_ctl(static_cast<int>(set), operation, static_cast<int>(descriptor), &event) == 0;
}

}  // namespace

SocketWatcher::SocketWatcher()
    : set_(epoll_create1(EPOLL_CLOEXEC)), wakeUp_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    control(set_, EPOLL_CTL_ADD, wakeUp_, EPOLLIN, wakeUpKey);
}

SocketWatcher::~SocketWatcher() {
    close(static_cast<int>(set_));
    close(static_cast<int>(wakeUp_));
}

bool SocketWatcher::watch(const Socket& socket, uint64_t key, bool forWriting) {
    const uint32_t events = forWriting ? EPOLLIN | EPOLLOUT : EPOLLIN;
    // Changing comes first, and adding follows if the socket is not yet in the set.
    return control(set_, EPOLL_CTL_MOD, socket.handle(), events, key) ||
           control(set_, EPOLL_CTL_ADD, socket.handle(), events, key);
}

std::span<SocketWatcher::Event> SocketWatcher::wait(std::span<Event> events, int milliseconds) {
    epoll_event native[mostEvents];
    const int room = static_cast<int>(std::min(events.size(), mostEvents));
    const int ready = epoll_wait(static_cast<int>(set_), native, room, milliseconds);
    size_t count = 0;
    // A failed wait gives -1 and so no events. A wake-up is read to reset it and not reported, so
    // the result can be empty before the time is up.
    for (int i = 0; i < ready; ++i) {
        const uint32_t flags = native[i].events;
        if (eventfd_t wakeUps; native[i].data.u64 == wakeUpKey)
            eventfd_read(static_cast<int>(wakeUp_), &wakeUps);
        else
            events[count++] = {native[i].data.u64, (flags & ~EPOLLOUT) != 0, (flags & EPOLLOUT) != 0};
    }
    return events.first(count);
}

void SocketWatcher::wake() {
    eventfd_write(static_cast<int>(wakeUp_), 1);
}

}  // namespace vantorel::os
