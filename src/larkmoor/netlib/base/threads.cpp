#include "larkmoor/netlib/base/threads.h"

#include "larkmoor/netlib/base/exceptions.h"
#include "larkmoor/netlib/base/safe_singleton.h"
#include "larkmoor/netlib/base/settings.h"
#include "os/clock.h"
#include "os/critical_section.h"
#include "os/threads.h"

namespace vantorel::larkmoor::Tolva {

namespace {

constexpr uint32_t firstJoinMilliseconds = 1;
constexpr uint32_t joinStepMilliseconds = 50;

}  // namespace

void SetThreadName(const char* name) {
    // A debugger that is being attached learns of the thread only a little after it starts.
    os::sleepMilliseconds(10);
    os::nameCurrentThread(name);
}

void Event::Set() {
    const std::lock_guard lock(m_lock);
    m_set = true;
    m_changed.notify_all();
}

void Event::Reset() {
    const std::lock_guard lock(m_lock);
    m_set = false;
}

bool Event::Wait(uint32_t milliseconds) {
    std::unique_lock lock(m_lock);
    return m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_set; });
}

void Thread::Start() {
    if (m_thread.joinable())
        throw Exception("Thread is already started!");
    m_finished->Reset();
    // The thread keeps what it touches itself, for a join at the process's end may leave it behind.
    m_thread = std::thread([name = m_name, procedure = m_procedure, finished = m_finished] {
        if (name)
            SetThreadName(name);
        procedure();
        finished->Set();
    });
}

void Thread::Join() {
    if (!m_thread.joinable())
        return;
    if (m_finished->Wait(firstJoinMilliseconds) || WaitFinished()) {
        m_thread.join();
        return;
    }
    // The process is stopping: the thread ends with it.
    m_thread.detach();
}

bool Thread::WaitFinished() {
    while (!ProcessStopFlag().load()) {
        if (m_finished->Wait(joinStepMilliseconds))
            return true;
    }
    return false;
}

CHeartbeatWorkThread::CHeartbeatWorkThread() {
    const auto loop = [this] {
        for (; m_running; os::sleepMilliseconds(10))
            CallNextWork();
    };
    while (m_threads.size() < std::max(os::processorCount(), 1u))
        m_threads.emplace_back(nullptr, loop).Start();
}

CHeartbeatWorkThread::~CHeartbeatWorkThread() {
    {
        const CriticalSectionLock lock(m_lock);
        if (m_works.GetCount() > 0)
            ShowUserMisuseError(
                "CHeartbeatWorkThread must be cleaned up only after every work items are unregistered!");
        m_running = false;
    }
    m_threads.clear();
    while (WorkData* data = m_works.GetFirst()) {
        m_works.Erase(data);
        data->work->m_owner = nullptr;
        delete data;
    }
}

std::shared_ptr<CHeartbeatWorkThread> CHeartbeatWorkThread::GetInstance() {
    return CSafeSingleton<CHeartbeatWorkThread>::GetInstance();
}

void CHeartbeatWorkThread::RegisterWork(IHeartbeatWork& work, uint32_t periodMilliseconds) {
    const CriticalSectionLock lock(m_lock);
    if (work.m_owner)
        ThrowInvalidArgument();
    work.m_owner = this;
    m_works.PushBack(new WorkData(&work, periodMilliseconds));
}

void CHeartbeatWorkThread::UnregisterWork(IHeartbeatWork& work) {
    CriticalSectionLock lock(m_lock);
    if (!work.m_owner)
        return;
    if (work.m_owner != this)
        ThrowInvalidArgument();
    WorkData* data = m_works.GetFirst();
    while (data && data->work != &work)
        data = data->GetNext();
    work.m_owner = nullptr;
    if (!data)
        return;
    m_works.Erase(data);
    lock.Unlock();
    for (;;) {
        CriticalSectionLock reading(m_lock);
        if (!data->calling)
            break;
        reading.Unlock();
        os::sleepMilliseconds(10);
    }
    delete data;
}

void CHeartbeatWorkThread::CallNextWork() {
    CriticalSectionLock lock(m_lock);
    const auto now = static_cast<uint32_t>(os::steadyMilliseconds());
    // An item being called is passed over: with two calls at once, the first to end would clear its flag,
    // and an unregister could return, and the item be destroyed, while the second still runs.
    WorkData* data = m_works.GetFirst();
    while (data && data->calling)
        data = data->GetNext();
    if (!data || now - data->lastCall <= data->period)
        return;
    data->lastCall = now;
    m_works.Erase(data);
    m_works.PushBack(data);
    data->calling = true;
    lock.Unlock();
    data->work->OnHeartbeat();
    const CriticalSectionLock ending(m_lock);
    data->calling = false;
}

}  // namespace vantorel::larkmoor::Tolva
