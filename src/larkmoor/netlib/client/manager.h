#pragma once

#include "larkmoor/netlib/base/list_node.h"
#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/base/threads.h"
#include "larkmoor/netlib/services/send_speed.h"
#include "larkmoor/netlib/services/upnp.h"
#include "larkmoor/netlib/transport/completion_port.h"
#include "os/threads.h"

#include <deque>
#include <list>
#include <memory>

namespace vantorel::larkmoor::Tolva {

class CNetClientImpl;
class CNetClientWorker;
class CTcpLayer_C;

template <>
inline constexpr const char* listEraseSite<CNetClientImpl> =
    "Tolva::CListNode<class Tolva::CNetClientImpl>::CListOwner::Erase";

/// Runs every connection of the process on one thread, which beats once a millisecond on a periodic timer.
/// All of it is guarded by the main lock but for the time of the beat, which has a lock of its own.
class CNetClientManager final : ICompletionPortEventSink, ISendSpeedMeasurerDg {
public:
    CNetClientManager();
    ~CNetClientManager() noexcept;
    static std::shared_ptr<CNetClientManager> GetInstance();

    void Register(CNetClientWorker& worker);
    bool IsRegistered(const CNetClientWorker& worker);
    /// Of a worker that is done with its connection; another one is reported, and leaves all the same.
    void Unregister(CNetClientWorker& worker);
    int32_t GetConnectionCount() const { return m_workers.GetCount(); }
    /// Keeps a socket that a finished connection left with a send or a receive outstanding, closing it
    /// first, until neither is.
    void AddClosingSocket(std::shared_ptr<IHasOverlappedIo> socket);
    int32_t GetClosingSocketCount() const { return static_cast<int32_t>(m_closingSockets.size()); }

    /// The time of the current beat.
    double GetAbsoluteTime();
    double GetAverageBeatElapsed();
    /// Null while the manager is being destroyed.
    CompletionPort* GetCompletionPort() const { return m_completionPort.get(); }

    void EnsureUpnpDiscovery();
    String GetNatDeviceName() { return m_upnp ? m_upnp->GetNatDeviceName() : String(); }
    void EnableSendSpeedMeasurement(bool enable);
    double GetMeasuredSendSpeed() const { return m_sendSpeedMeasurer ? m_sendSpeedMeasurer->GetResult() : 0; }

    /// The mean time between beats while it shows that the thread is starved.
    std::optional<double> GetStarvedBeatInterval(double now) const;

    CriticalSection m_lock;
    int32_t m_disconnectCallCount = 0;
    /// The clients whose connection has started and not yet gone into its disconnecting turn, under the
    /// main lock.
    CListNode<CNetClientImpl>::CListOwner m_clients;
    /// Where the router search goes; only tests send it elsewhere.
    AddrPort m_upnpSearchTarget = SsdpSearchTarget();

private:
    void RunThread();
    /// Serves one finished operation, waiting at most that long for it.
    /// Through the layer's owner to its worker.
    void ServeTcpCompletion(CTcpLayer_C& layer, const CompletionRecord& record);
    void ProcessOneCompletion(int timeoutMilliseconds);
    void OnCompletionPortWarning(CompletionPort&, const std::string&) override {}
    /// Takes the time of the beat that the timer raised.
    void StartBeat();
    void EveryWorkerTurn();
    void SampleHeartbeat();
    /// Lets go, about once a second, of the closing sockets that have nothing in flight any more.
    void PurgeClosingSockets();
    void OnSendSpeedMeasured(double speed) override;

    /// The library's clock, which also tells the time since it was last asked that.
    class CBeatTimer {
    public:
        double Read() const { return Now(); }
        double GetElapsedTime() {
            const double now = Now();
            return now - std::exchange(m_lastElapsedQuery, now);
        }

    private:
        double m_lastElapsedQuery = Now();
    };

    CBeatTimer m_timer;
    CriticalSection m_timeLock;
    double m_now = 0;
    double m_lastBeatElapsed = 0;
    double m_averageBeatElapsed = 0;
    bool m_timeValid = false;

    double m_prevBeatTime = 0;
    std::deque<double> m_beatIntervals;
    double m_averageBeatInterval = 0;
    double m_averageKnownSince = 0;

    std::list<std::shared_ptr<IHasOverlappedIo>> m_closingSockets;
    double m_lastClosingPurge = 0;

    CListNode<CNetClientWorker>::CListOwner m_workers;
    std::optional<CUpnp> m_upnp;
    std::optional<CSendSpeedMeasurer> m_sendSpeedMeasurer;
    std::unique_ptr<CompletionPort> m_completionPort =
        std::make_unique<CompletionPort>(static_cast<ICompletionPortEventSink&>(*this), m_lock);
    std::atomic<bool> m_stopThread = false;
    std::atomic<bool> m_timerFired = false;
    /// The periodic timer that raises `m_timerFired` every beat.
    std::optional<os::PeriodicTimer> m_timerId;
    std::atomic<std::thread::id> m_threadId;
    /// The thread's loop ended because it was asked to, not because the process is going.
    std::atomic<bool> m_threadEnded = false;
    Thread m_thread{"TNCliWorker", [this] { RunThread(); }};
};

}  // namespace vantorel::larkmoor::Tolva
