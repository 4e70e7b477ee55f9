#pragma once

#include "larkmoor/netlib/base/list_node.h"
#include "larkmoor/netlib/base/locks.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace vantorel::larkmoor::Tolva {

/// Tells debuggers what the calling thread is.
void SetThreadName(const char* name);

/// A flag that threads wait for, which stays set until it is reset.
class Event {
public:
    explicit Event(bool set) : m_set(set) {}

    void Set();
    void Reset();
    /// True when it was set within the time.
    bool Wait(uint32_t milliseconds);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_set;
};

/// Joins when it is destroyed, so declare it after everything that its procedure uses.
class Thread {
public:
    /// The name is what debuggers show; a thread without one is left unnamed.
    Thread(const char* name, std::function<void()> procedure)
        : m_name(name), m_procedure(std::move(procedure)) {}
    ~Thread() { Join(); }

    /// Throws when the thread runs already.
    void Start();
    /// Waits until the procedure has returned, or leaves it running once `ProcessStopFlag` is set.
    void Join();

private:
    /// True when the procedure returned before the process began to stop.
    bool WaitFinished();

    const char* m_name;
    std::function<void()> m_procedure;
    std::thread m_thread;
    /// Set while the procedure is not running.
    std::shared_ptr<Event> m_finished = std::make_shared<Event>(true);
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
    std::atomic<bool> m_running = true;
    std::list<Thread> m_threads;
};

template <>
inline constexpr const char* listEraseSite<CHeartbeatWorkThread::WorkData> =
    "Tolva::CListNode<class Tolva::CHeartbeatWorkThread::WorkData>::CListOwner::Erase";

}  // namespace vantorel::larkmoor::Tolva
