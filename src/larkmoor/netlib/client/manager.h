#pragma once

#include "larkmoor/netlib/base/threads.h"
#include "larkmoor/netlib/services/send_speed.h"
#include "larkmoor/netlib/services/upnp.h"
#include "larkmoor/netlib/transport/completion_port.h"

#include <deque>

namespace vantorel::larkmoor::Tolva {

class CNetClientWorker;

/// Runs every connection of the process on one thread, which beats once a millisecond while there are any.
/// All of it is guarded by the main lock.
class CNetClientManager final : ICompletionPortEventSink {
public:
    CNetClientManager();
    ~CNetClientManager() noexcept;
    static std::shared_ptr<CNetClientManager> GetInstance();

    void Register(CNetClientWorker& worker);
    void Unregister(CNetClientWorker& worker) { m_workers.remove(&worker); }
    int32_t GetConnectionCount() const { return static_cast<int32_t>(m_workers.size()); }

    void EnsureUpnpDiscovery();
    String GetNatDeviceName() { return m_upnp ? m_upnp->GetNatDeviceName() : String(); }
    void EnableSendSpeedMeasurement(bool enable);
    double GetMeasuredSendSpeed() const { return m_sendSpeedMeasurer ? m_sendSpeedMeasurer->GetResult() : 0; }

    /// The mean time between beats while it shows that the thread is starved.
    std::optional<double> GetStarvedBeatInterval(double now) const;

    CriticalSection m_lock;
    CompletionPort m_completionPort{*this, m_lock};
    double m_averageBeatElapsed = 0;
    int32_t m_disconnectCallCount = 0;
    /// Where the router search goes; only tests send it elsewhere.
    AddrPort m_upnpSearchTarget = SsdpSearchTarget();

private:
    void RunThread();
    /// Serves the sockets that are ready, waiting at most that long for one; a negative time is no limit.
    void ProcessOneCompletion(int timeoutMilliseconds);
    void OnCompletionPortWarning(CompletionPort&, const std::string&) override {}
    /// False when there is nothing to beat for.
    bool Beat();
    void EveryWorkerTurn(double now, double elapsed);
    void SampleHeartbeat(double now, double elapsed);
    void OnSendSpeedMeasured(double speed);

    std::list<CNetClientWorker*> m_workers;
    std::optional<double> m_prevBeatTime;
    std::deque<double> m_beatIntervals;
    double m_averageKnownSince = 0;
    std::optional<CUpnp> m_upnp;
    std::optional<CSendSpeedMeasurer> m_sendSpeedMeasurer;
    std::atomic<bool> m_stopThread = false;
    Thread m_thread{"TNCliWorker", [this] { RunThread(); }};
};

}  // namespace vantorel::larkmoor::Tolva
