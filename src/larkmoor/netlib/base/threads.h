#pragma once

#include "larkmoor/netlib/base/fast_array.h"
#include "larkmoor/netlib/base/list_node.h"
#include "larkmoor/netlib/base/locks.h"
#include "os/threads.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace vantorel::larkmoor::Tolva {

/// Tells debuggers the name of a thread.
void SetThreadName(uint32_t threadId, const char* name);

/// A flag of the system's that threads wait for (a manual-reset event): it stays set until it is reset.
class Event {
public:
    explicit Event(bool set) : m_handle(os::CreateEventW(true, set)) {}
    ~Event() { os::CloseHandle(m_handle); }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set() { os::SetEvent(m_handle); }
    void Reset() { os::ResetEvent(m_handle); }
    /// True when it was set within the time.
    bool Wait(uint32_t milliseconds) { return os::WaitForSingleObject(m_handle, milliseconds) == 0; }

private:
    void* m_handle;
};

/// A thread of the system's and the event that its end sets, on which a join waits. Joins when it is
/// destroyed, so declare it after everything that its procedure uses.
class Thread {
public:
    /// The name is what debuggers show; a thread without one is left unnamed.
    Thread(const char* name, std::function<void()> procedure)
        : m_body(std::make_shared<Body>(name, std::move(procedure))) {}
    ~Thread() { Join(); }
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    /// Throws when the thread runs already.
    void Start();
    /// Waits until the procedure has returned, or leaves it running once `ProcessStopFlag` is set.
    void Join();

private:
    /// What the thread itself touches: a thread that a join leaves behind keeps it.
    struct Body {
        Body(const char* threadName, std::function<void()> body)
            : name(threadName), procedure(std::move(body)) {}

        const char* name;
        std::function<void()> procedure;
        /// Set while the procedure is not running.
        Event finished{true};
    };

    static inline void* const noHandle = reinterpret_cast<void*>(intptr_t{-1});

    static uint32_t Routine(void* body);

    void* m_handle = noHandle;
    uint32_t m_threadId = 0;
    std::shared_ptr<Body> m_body;
};

/// Holds an object with its copies and deletes it with the last of them. The count is not locked: a
/// holder and its copies stay on one thread.
template <class T>
class RefCount {
public:
    RefCount() = default;
    explicit RefCount(T* object) : m_tombstone(object ? new Tombstone{object, 1} : nullptr) {}
    RefCount(const RefCount& other) : m_tombstone(other.m_tombstone) {
        if (m_tombstone)
            ++m_tombstone->count;
    }
    RefCount& operator=(const RefCount& other) {
        RefCount copy(other);
        std::swap(m_tombstone, copy.m_tombstone);
        return *this;
    }
    ~RefCount() {
        if (m_tombstone && --m_tombstone->count == 0) {
            delete m_tombstone->object;
            delete m_tombstone;
        }
    }

    T* get() const { return m_tombstone ? m_tombstone->object : nullptr; }
    T* operator->() const { return get(); }

private:
    struct Tombstone {
        T* object;
        int32_t count;
    };
    Tombstone* m_tombstone = nullptr;
};

class CHeartbeatWorkThread;

class IHeartbeatWork {
public:
    virtual void OnHeartbeat() = 0;

    /// The pool that calls it, while it is registered.
    CHeartbeatWorkThread* m_owner = nullptr;

protected:
    ~IHeartbeatWork() = default;
};

/// A thread for each processor, which call the registered work in turn; never one item on two at once.
class CHeartbeatWorkThread {
public:
    CHeartbeatWorkThread();
    ~CHeartbeatWorkThread();
    static std::shared_ptr<CHeartbeatWorkThread> GetInstance();

    void RegisterWork(IHeartbeatWork& work, uint32_t periodMilliseconds);
    /// Returns only when no call of the work is running, so not from inside one.
    void UnregisterWork(IHeartbeatWork& work);

    /// One registered item, in the order of its calls.
    struct WorkData : CListNode<WorkData> {
        WorkData(IHeartbeatWork* item, uint32_t periodMilliseconds)
            : work(item), period(periodMilliseconds) {}

        IHeartbeatWork* work;
        /// On the millisecond tick, which wraps.
        uint32_t lastCall = 0;
        uint32_t period;
        bool calling = false;
    };

private:
    void CallNextWork();

    CriticalSection m_lock;
    CListNode<WorkData>::CListOwner m_works;
    CFastArray<RefCount<Thread>, false> m_threads;
    std::atomic<bool> m_running = true;
};

template <>
inline constexpr const char* listEraseSite<CHeartbeatWorkThread::WorkData> =
    "Tolva::CListNode<class Tolva::CHeartbeatWorkThread::WorkData>::CListOwner::Erase";

}  // namespace vantorel::larkmoor::Tolva
