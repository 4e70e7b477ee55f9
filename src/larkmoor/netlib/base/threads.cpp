#include "larkmoor/netlib/base/threads.h"

#include "larkmoor/netlib/base/exceptions.h"
#include "larkmoor/netlib/base/safe_singleton.h"
#include "larkmoor/netlib/base/settings.h"
#include "os/clock.h"
#include "os/critical_section.h"
#include "os/faults.h"
#include "os/threads.h"

namespace vantorel::larkmoor::Tolva {

namespace {

constexpr uint32_t firstJoinMilliseconds = 1;
constexpr uint32_t joinStepMilliseconds = 50;

}  // namespace

void SetThreadName(uint32_t threadId, const char* name) {
    // A debugger that is being attached learns of the thread only a little after it starts.
    os::sleepMilliseconds(10);
    os::announceThreadName(threadId, name);
}

void Thread::Start() {
    if (m_handle != noHandle)
        throw Exception(u"Thread is already started!");
    m_body->finished.Reset();
    // The thread holds its own share of the body: a join at the process's stop leaves it behind, and it
    // would otherwise set the event of a thread object that is gone.
    auto* share = new std::shared_ptr<Body>(m_body);
    m_handle = os::CreateThread(Routine, share, &m_threadId);
    if (!m_handle) {
        delete share;
        m_handle = noHandle;
    }
}

uint32_t Thread::Routine(void* share) {
    constexpr uint32_t exitCode = 333;
    const std::shared_ptr<Body> body = std::move(*static_cast<std::shared_ptr<Body>*>(share));
    delete static_cast<std::shared_ptr<Body>*>(share);
    if (body->name)
        SetThreadName(os::currentThreadId(), body->name);
    body->procedure();
    body->finished.Set();
    return exitCode;
}

void Thread::Join() {
    if (m_handle == noHandle)
        return;
    if (os::WaitForSingleObject(m_handle, firstJoinMilliseconds) != os::waitSignalled) {
        // Once the process is stopping, the thread ends with it.
        while (!m_body->finished.Wait(joinStepMilliseconds) && !ProcessStopFlag().load()) {
        }
    }
    os::CloseHandle(m_handle);
    m_handle = noHandle;
    m_threadId = 0;
}

CHeartbeatWorkThread::CHeartbeatWorkThread() {
    const auto loop = [this] {
        for (; m_running; os::sleepMilliseconds(10))
            CallNextWork();
    };
    m_threads.SetCount(static_cast<int32_t>(std::max(os::processorCount(), 1u)));
    for (RefCount<Thread>& thread : m_threads)
        thread = RefCount<Thread>(new Thread(nullptr, loop));
    for (RefCount<Thread>& thread : m_threads)
        thread->Start();
}

CHeartbeatWorkThread::~CHeartbeatWorkThread() {
    {
        const CriticalSectionLock lock(m_lock);
        if (m_works.GetCount() > 0)
            ShowUserMisuseError(
                u"CHeartbeatWorkThread must be cleaned up only after every work items are unregistered!");
        m_running = false;
    }
    for (RefCount<Thread>& thread : m_threads)
        thread->Join();
    m_threads.Clear();
    while (WorkData* data = m_works.GetFirst()) {
        m_works.Erase(data);
        data->work->m_owner = nullptr;
        delete data;
    }
}

std::shared_ptr<CHeartbeatWorkThread> CHeartbeatWorkThread::GetInstance() {
    return CGuardedSingleton<CHeartbeatWorkThread,
                             LibraryGuard<&LibraryGuardLocks::heartbeatPool>>::GetInstance();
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
    const uint32_t now = os::systemTickCount();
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
