#include "larkmoor/netlib/client/manager.h"

#include "larkmoor/netlib/client/worker.h"
#include "larkmoor/netlib/services/error_reporter.h"
#include "os/threads.h"

#include <numeric>

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr int beatMilliseconds = 1;
constexpr size_t heartbeatSamples = 20;
constexpr double starvedBeatInterval = 0.01;
constexpr double heartbeatSettlingTime = 10.0;

}  // namespace

CNetClientManager::CNetClientManager() {
    m_thread.Start();
}

CNetClientManager::~CNetClientManager() noexcept {
    if (m_upnp) {
        {
            const CriticalSectionLock lock(m_lock);
            m_upnp->IssueStop();
        }
        // The worker's upkeeps close the fetches, so it has to beat meanwhile.
        m_completionPort.Wake();
        m_upnp->WaitUntilIdle();
        const CriticalSectionLock lock(m_lock);
        m_upnp.reset();
    }
    m_stopThread = true;
    m_completionPort.Wake();
}

std::shared_ptr<CNetClientManager> CNetClientManager::GetInstance() {
    static const auto instance = std::make_shared<CNetClientManager>();
    return instance;
}

void CNetClientManager::Register(CNetClientWorker& worker) {
    m_workers.push_back(&worker);
    m_completionPort.Wake();
}

void CNetClientManager::RunThread() {
    os::favourCurrentThread();
    for (bool busy = false; !m_stopThread;) {
        try {
            ProcessOneCompletion(busy ? beatMilliseconds : -1);
            busy = Beat();
        } catch (const std::exception& failure) {
            ReportError(failure.what());
            busy = true;
        }
    }
}

bool CNetClientManager::Beat() {
    const CriticalSectionLock lock(m_lock);
    const double now = Now();
    const double elapsed = now - m_prevBeatTime.value_or(now);
    if (m_prevBeatTime && elapsed < beatMilliseconds * 1e-3)
        return true;
    m_prevBeatTime = now;
    SampleHeartbeat(now, elapsed);
    EveryWorkerTurn(now, elapsed);
    if (m_upnp)
        m_upnp->FrameMove(now);

    if (m_workers.empty() && (!m_upnp || !m_upnp->NeedsUpkeep()))
        m_prevBeatTime.reset();
    return m_prevBeatTime.has_value();
}

void CNetClientManager::ProcessOneCompletion(int timeoutMilliseconds) {
    CompletionRecord record;
    if (!m_completionPort.WaitForCompletion(record, timeoutMilliseconds) ||
        record.kind == CompletionKind::custom)
        return;
    const CriticalSectionLock lock(m_lock);
    m_completionPort.AttachContext(record);
    // A socket that was closed since has no context: its owner no longer listens.
    if (record.context)
        record.context->OnCompletion(record);
}

void CNetClientManager::EveryWorkerTurn(double now, double elapsed) {
    // A worker that finishes leaves the list during its turn.
    for (auto next = m_workers.begin(); next != m_workers.end();)
        (*next++)->WorkerTurn(now, elapsed);
}

void CNetClientManager::SampleHeartbeat(double now, double elapsed) {
    m_averageBeatElapsed += (elapsed - m_averageBeatElapsed) * 0.3;
    if (!GetLibrarySettings().measureHeartbeat)
        return;
    if (m_beatIntervals.size() == heartbeatSamples)
        m_beatIntervals.pop_front();
    else
        m_averageKnownSince = now;
    m_beatIntervals.push_back(elapsed);
}

std::optional<double> CNetClientManager::GetStarvedBeatInterval(double now) const {
    if (m_beatIntervals.size() < heartbeatSamples || now - m_averageKnownSince <= heartbeatSettlingTime)
        return std::nullopt;
    const double average =
        std::accumulate(m_beatIntervals.begin(), m_beatIntervals.end(), 0.0) / heartbeatSamples;
    return average > starvedBeatInterval ? std::optional(average) : std::nullopt;
}

void CNetClientManager::EnsureUpnpDiscovery() {
    if (!m_upnp)
        m_upnp.emplace(m_completionPort, Now(), m_upnpSearchTarget);
}

void CNetClientManager::EnableSendSpeedMeasurement(bool enable) {
    if (!enable && m_sendSpeedMeasurer)
        m_sendSpeedMeasurer->StopMeasure();
    if (!enable || m_sendSpeedMeasurer)
        return;
    const AddrPort target(GetLibrarySettings().sendSpeedTarget, GetLibrarySettings().sendSpeedPort);
    m_sendSpeedMeasurer.emplace(target, [this](double speed) { OnSendSpeedMeasured(speed); }).StartMeasure();
}

void CNetClientManager::OnSendSpeedMeasured(double speed) {
    const CriticalSectionLock lock(m_lock);
    for (CNetClientWorker* worker : m_workers)
        worker->SendToServer(TolvaC2S::ReportSendSpeed{speed});
}

}  // namespace vantorel::larkmoor::Tolva
