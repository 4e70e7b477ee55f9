#include "larkmoor/netlib/client/manager.h"

#include "larkmoor/netlib/base/safe_singleton.h"
#include "larkmoor/netlib/client/worker.h"
#include "larkmoor/netlib/services/error_reporter.h"

#include <numeric>
#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr size_t heartbeatSamples = 20;
/// Beats further apart than this on average show a starved thread.
const double starvedBeatInterval = GetLibrarySettings().workerPeriodMilliseconds * 0.01;
constexpr double heartbeatSettlingTime = 10.0;
/// Seconds of manager time between two purges of the closing sockets.
constexpr double closingPurgeInterval = 1.0;

}  // namespace

CNetClientManager::CNetClientManager() {
    m_now = m_timer.Read();
    m_timeValid = true;
    m_timerId.emplace(GetLibrarySettings().workerPeriodMilliseconds, m_timerFired);
    m_thread.Start();
}

CNetClientManager::~CNetClientManager() noexcept {
    if (m_upnp) {
        {
            const CriticalSectionLock lock(m_lock);
            m_upnp->IssueStop();
        }
        // The worker's upkeeps close the fetches, so it goes on beating meanwhile.
        m_upnp->WaitUntilIdle();
        const CriticalSectionLock lock(m_lock);
        m_upnp.reset();
    }
    if (m_sendSpeedMeasurer)
        m_sendSpeedMeasurer->StopMeasure();
    m_stopThread = true;
    m_thread.Join();
    m_completionPort.reset();
    m_timerId.reset();
    m_closingSockets.clear();
    while (CNetClientWorker* worker = m_workers.GetFirst())
        m_workers.Erase(worker);
    m_sendSpeedMeasurer.reset();
}

std::shared_ptr<CNetClientManager> CNetClientManager::GetInstance() {
    return CSafeSingleton<CNetClientManager>::GetInstance();
}

void CNetClientManager::Register(CNetClientWorker& worker) {
    const CriticalSectionLock lock(m_lock);
    if (worker.GetListOwner() == &m_workers)
        m_workers.Erase(&worker);
    m_workers.PushBack(&worker);
}

bool CNetClientManager::IsRegistered(const CNetClientWorker& worker) {
    const CriticalSectionLock lock(m_lock);
    return worker.GetListOwner() == &m_workers;
}

void CNetClientManager::Unregister(CNetClientWorker& worker) {
    const CriticalSectionLock lock(m_lock);
    if (worker.GetState() != CNetClientWorker::State::Closed)
        ReportError("Unexpected at CNetClientManager::Unregister");
    if (worker.GetListOwner() == &m_workers)
        m_workers.Erase(&worker);
}

double CNetClientManager::GetAbsoluteTime() {
    const CriticalSectionLock lock(m_timeLock);
    return m_now;
}

double CNetClientManager::GetAverageBeatElapsed() {
    const CriticalSectionLock lock(m_timeLock);
    return m_averageBeatElapsed;
}

void CNetClientManager::RunThread() {
    m_threadId = std::this_thread::get_id();
    if (GetLibrarySettings().raiseWorkerPriority)
        os::favourCurrentThread();
    m_threadEnded = false;
    while (!m_stopThread) {
        if (ProcessStopFlag().load())
            return;
        try {
            ProcessOneCompletion(GetLibrarySettings().workerPeriodMilliseconds);
            if (!m_timerFired.exchange(false))
                continue;
            StartBeat();
            const CriticalSectionLock lock(m_lock);
            EveryWorkerTurn();
            if (m_upnp)
                m_upnp->FrameMove(GetAbsoluteTime());
        } catch (const std::exception& failure) {
            // Out of the thread it would end the process: it is reported and the next beat comes.
            ReportError(failure.what());
        }
    }
    m_threadEnded = true;
}

void CNetClientManager::StartBeat() {
    const CriticalSectionLock lock(m_timeLock);
    m_now = m_timer.Read();
    m_lastBeatElapsed = m_timer.GetElapsedTime();
    m_averageBeatElapsed += (m_lastBeatElapsed - m_averageBeatElapsed) * 0.3;
    m_timeValid = true;
}

void CNetClientManager::ProcessOneCompletion(int timeoutMilliseconds) {
    CompletionRecord record;
    if (!m_completionPort->WaitForCompletion(record, timeoutMilliseconds) ||
        record.kind == CompletionKind::custom)
        return;
    const CriticalSectionLock lock(m_lock);
    m_completionPort->AttachContext(record);
    // A socket that was closed since has no context any more: its owner no longer listens.
    if (record.socketKey == 0)
        return ReportError("Unexpected at Client IOCP completion!");
    if (!record.context)
        return;
    if (record.context->GetContextKind() == 3)
        return ServeTcpCompletion(static_cast<CTcpLayer_C&>(*record.context), record);
    record.context->OnCompletion(record);
}

void CNetClientManager::ServeTcpCompletion(CTcpLayer_C& layer, const CompletionRecord& record) {
    if (record.kind != CompletionKind::send && record.kind != CompletionKind::receive)
        return ReportError("Unexpected at Client IOCP TCP completion!");
    (record.kind == CompletionKind::send ? layer.m_sendIssued : layer.m_recvIssued) = false;
    // A closed layer may wait among the closing sockets, its owner gone: its completions only tell it that
    // the operation has ended.
    ITcpLayerOwner_C* owner = layer.GetOwner();
    if (!owner || layer.IsClosed())
        return;
    if (CNetClientWorker* worker = owner->GetWorker())
        worker->OnTcpCompletion(record);
}

void CNetClientManager::EveryWorkerTurn() {
    double now = 0;
    double elapsed = 0;
    {
        const CriticalSectionLock lock(m_timeLock);
        now = m_now;
        elapsed = m_lastBeatElapsed;
    }
    // A worker that is done leaves the list during the walk.
    for (CNetClientWorker* next = m_workers.GetFirst(); next;) {
        CNetClientWorker& worker = *next;
        next = worker.GetNext();
        if (!m_completionPort)
            worker.SetState(CNetClientWorker::State::Closed);
        else
            worker.WorkerTurn(now, elapsed);
        if (worker.GetState() != CNetClientWorker::State::Closed)
            continue;
        Unregister(worker);
        worker.m_client.DropWorker();
    }
    SampleHeartbeat();
    PurgeClosingSockets();
}

void CNetClientManager::AddClosingSocket(std::shared_ptr<IHasOverlappedIo> socket) {
    const CriticalSectionLock lock(m_lock);
    if (!socket->IsClosed())
        socket->Close();
    m_closingSockets.push_back(std::move(socket));
}

void CNetClientManager::PurgeClosingSockets() {
    const double now = GetAbsoluteTime();
    if (now - m_lastClosingPurge < closingPurgeInterval)
        return;
    m_lastClosingPurge = now;
    std::erase_if(m_closingSockets, [](const auto& socket) { return !socket->HasIssuedIo(); });
}

void CNetClientManager::SampleHeartbeat() {
    if (!GetLibrarySettings().measureHeartbeat)
        return;
    const double now = GetAbsoluteTime();
    if (m_prevBeatTime != 0) {
        if (m_beatIntervals.size() == heartbeatSamples)
            m_beatIntervals.pop_front();
        m_beatIntervals.push_back(now - m_prevBeatTime);
    }
    if (m_beatIntervals.size() == heartbeatSamples) {
        m_averageBeatInterval =
            std::accumulate(m_beatIntervals.begin(), m_beatIntervals.end(), 0.0) / heartbeatSamples;
        if (m_averageKnownSince == 0)
            m_averageKnownSince = now;
    }
    m_prevBeatTime = now;
}

std::optional<double> CNetClientManager::GetStarvedBeatInterval(double now) const {
    if (!GetLibrarySettings().measureHeartbeat || m_averageBeatInterval <= starvedBeatInterval ||
        now - m_averageKnownSince <= heartbeatSettlingTime)
        return std::nullopt;
    return m_averageBeatInterval;
}

void CNetClientManager::EnsureUpnpDiscovery() {
    if (!m_upnp)
        m_upnp.emplace(*m_completionPort, GetAbsoluteTime(), m_upnpSearchTarget);
}

void CNetClientManager::EnableSendSpeedMeasurement(bool enable) {
    if (!enable && m_sendSpeedMeasurer)
        m_sendSpeedMeasurer->StopMeasure();
    if (!enable || m_sendSpeedMeasurer)
        return;
    m_sendSpeedMeasurer.emplace(static_cast<ISendSpeedMeasurerDg&>(*this)).StartMeasure();
}

void CNetClientManager::OnSendSpeedMeasured(double speed) {
    const CriticalSectionLock lock(m_lock);
    for (CNetClientWorker* worker = m_workers.GetFirst(); worker; worker = worker->GetNext())
        worker->SendToServer(TolvaC2S::ReportSendSpeed{speed});
}

}  // namespace vantorel::larkmoor::Tolva
