/*
 * Builds threads, events and waits on the standard library's threads, mutexes and condition
 * variables. A handle is a pointer to a counted object with a signalled flag: a thread's end or
 * SetEvent raises the flag, WaitForSingleObject sleeps until it is up, and the last reference to
 * go frees the object. A periodic timer has a thread of its own that raises its owner's flag at
 * each beat.
 */
#include "os/threads.h"

#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace vantorel::os {

void nameCurrentThread(const char* name) {
    prctl(PR_SET_NAME, name);
}

namespace {

/// What a handle points at: signalled when a thread has ended or an event is set. Each handle and each
/// running thread or call holds one reference.
struct WaitableObject {
    std::mutex lock;
    std::condition_variable changed;
    bool signalled;
    bool manualReset;
    std::atomic<int32_t> references;

    void release() {
        if (--references == 0)
            delete this;
    }
    // All waiters wake and test the flag again under the lock, so of several waiters on an event
    // without manual reset one takes the signal and the rest sleep on.
    void signal() {
        const std::lock_guard held(lock);
        signalled = true;
        changed.notify_all();
    }
};

WaitableObject* objectOf(void* handle) {
    return static_cast<WaitableObject*>(handle);
}

}  // namespace

void* CreateThread(ThreadRoutine routine, void* parameter, uint32_t* threadId) {
    if (!routine)
        return nullptr;
    // Manual reset keeps an ended thread signalled for every later wait. One reference is the
    // handle's, the other the running thread's.
    auto* object = new WaitableObject{{}, {}, false, true, 2};
    std::atomic<uint32_t> id = 0;
    try {
        std::thread([object, routine, parameter, &id] {
            id = static_cast<uint32_t>(gettid());
            id.notify_one();
            routine(parameter);
            object->signal();
            object->release();
        }).detach();
    } catch (const std::system_error&) {
        // No thread started that could drop its reference, so the object is deleted outright.
        delete object;
        return nullptr;
    }
    id.wait(0);
    if (threadId)
        *threadId = id;
    return object;
}

void* CreateEventW(bool manualReset, bool initiallySet) {
    return new WaitableObject{{}, {}, initiallySet, manualReset, 1};
}

bool SetEvent(void* event) {
    if (!event)
        return false;
    // A waiter that this wakes may close the last handle at once.
    WaitableObject& object = *objectOf(event);
    ++object.references;
    object.signal();
    object.release();
    return true;
}

bool ResetEvent(void* event) {
    if (!event)
        return false;
    const std::lock_guard held(objectOf(event)->lock);
    objectOf(event)->signalled = false;
    return true;
}

uint32_t WaitForSingleObject(void* handle, uint32_t milliseconds) {
    WaitableObject& object = *objectOf(handle);
    std::unique_lock held(object.lock);
    const auto isSignalled = [&object] { return object.signalled; };
    if (milliseconds == waitForever)
        object.changed.wait(held, isSignalled);
    else if (!object.changed.wait_for(held, std::chrono::milliseconds(milliseconds), isSignalled))
        return waitTimedOut;
    // Taken down under the same lock that saw it up, so one signal lets one waiter through.
    if (!object.manualReset)
        object.signalled = false;
    return waitSignalled;
}

bool CloseHandle(void* handle) {
    if (!handle)
        return false;
    objectOf(handle)->release();
    return true;
}

void announceThreadName(uint32_t threadId, const char* name) {
    if (threadId == static_cast<uint32_t>(gettid()))
        nameCurrentThread(name);
}

void favourCurrentThread() {
    const auto thread = static_cast<id_t>(gettid());
    // A nice value one lower, -1 after 0, is a higher priority; if the system refuses it, the
    // thread keeps the one it has.
    setpriority(PRIO_PROCESS, thread, getpriority(PRIO_PROCESS, thread) - 1);
}

struct PeriodicTimer::State {
    std::atomic<bool> stop = false;
    // Declared after the flag, so destroyed and joined before it: the thread reads the flag until
    // it ends.
    std::jthread thread;
};

PeriodicTimer::PeriodicTimer(unsigned milliseconds, std::atomic<bool>& fired)
    : state_(std::make_unique<State>()) {
    state_->thread =
        std::jthread([&stop = state_->stop, &fired, period = std::chrono::milliseconds(milliseconds)] {
            // Due times follow each other by the period, so that a late beat does not shift the ones after
            // it.
            for (auto due = std::chrono::steady_clock::now() + period; !stop; due += period) {
                std::this_thread::sleep_until(due);
                fired = true;
            }
        });
}

PeriodicTimer::~PeriodicTimer() {
    // The thread looks at this only between beats, so the join that follows may take up to a
    // period, and fired may be set once more.
    state_->stop = true;
}

bool PeriodicTimer::running() const {
    return state_->thread.joinable();
}

}  // namespace vantorel::os
