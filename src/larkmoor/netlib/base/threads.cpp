#include "larkmoor/netlib/base/threads.h"

#include "larkmoor/netlib/base/exceptions.h"
#include "os/clock.h"
#include "os/threads.h"

namespace vantorel::larkmoor::Tolva {

void SetThreadName(const char* name) {
    os::nameCurrentThread(name);
}

void Thread::Start() {
    if (m_thread.joinable())
        throw Exception("Thread is already started!");
    m_thread = std::thread([this] {
        if (m_name)
            SetThreadName(m_name);
        m_procedure();
    });
}

void Thread::Join() {
    if (m_thread.joinable())
        m_thread.join();
}

CHeartbeatWorkThread::CHeartbeatWorkThread() {
    const auto loop = [this] {
        for (; m_running; os::sleepMilliseconds(10))
            CallNextWork();
    };
    while (m_threads.size() < std::max(std::thread::hardware_concurrency(), 1u))
        m_threads.emplace_back(nullptr, loop).Start();
}

CHeartbeatWorkThread::~CHeartbeatWorkThread() {
    m_running = false;
    m_threads.clear();
    if (!m_works.empty())
        ShowUserMisuseError(
            "CHeartbeatWorkThread must be cleaned up only after every work items are unregistered!");
}

std::shared_ptr<CHeartbeatWorkThread> CHeartbeatWorkThread::GetInstance() {
    static const auto instance = std::make_shared<CHeartbeatWorkThread>();
    return instance;
}

void CHeartbeatWorkThread::RegisterWork(IHeartbeatWork& work, uint32_t periodMilliseconds) {
    const std::lock_guard lock(m_lock);
    if (std::ranges::count(m_works, &work, &WorkData::work) > 0)
        ThrowInvalidArgument();
    m_works.push_back({&work, periodMilliseconds});
}

void CHeartbeatWorkThread::UnregisterWork(IHeartbeatWork& work) {
    std::unique_lock lock(m_lock);
    const auto data = std::ranges::find(m_works, &work, &WorkData::work);
    if (data == m_works.end())
        return;
    std::list<WorkData> leaving;
    leaving.splice(leaving.end(), m_works, data);
    m_callEnded.wait(lock, [&] { return !data->calling; });
}

void CHeartbeatWorkThread::CallNextWork() {
    std::unique_lock lock(m_lock);
    const int64_t now = os::steadyMilliseconds();
    // An item being called is passed over: with two calls at once, the first to end would clear its flag,
    // and an unregister could return, and the item be destroyed, while the second still runs.
    const auto data = std::ranges::find(m_works, false, &WorkData::calling);
    if (data == m_works.end() || now - data->lastCall <= data->period)
        return;
    m_works.splice(m_works.end(), m_works, data);
    data->lastCall = now;
    data->calling = true;
    lock.unlock();
    data->work->OnHeartbeat();
    lock.lock();
    data->calling = false;
    m_callEnded.notify_all();
}

}  // namespace vantorel::larkmoor::Tolva
