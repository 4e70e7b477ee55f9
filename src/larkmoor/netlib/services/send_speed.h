#pragma once

#include "larkmoor/netlib/base/threads.h"
#include "larkmoor/netlib/transport/fast_socket.h"

#include <memory>
#include <optional>

namespace vantorel::larkmoor::Tolva {

/// Is told what the send-speed measurer found.
class ISendSpeedMeasurerDg {
public:
    /// Bytes per second, on the measurer's thread, without its lock.
    virtual void OnSendSpeedMeasured(double speed) = 0;

protected:
    ~ISendSpeedMeasurerDg() = default;
};

/// Measures the upload speed by sending datagrams, which die after a few hops, as fast as they leave: each
/// finished send issues the next one, on a completion port of the measurer's own, served by its thread
/// from construction to `Shutdown`. A raw socket keeps a receive outstanding while it measures, when the
/// system grants one.
class CSendSpeedMeasurer final : IFastSocketDelegate, ICompletionPortEventSink, ICompletionContext {
public:
    /// The datagrams go to the library's measurement target.
    explicit CSendSpeedMeasurer(ISendSpeedMeasurerDg& delegate);
    ~CSendSpeedMeasurer();

    /// Does nothing while a measurement runs.
    void StartMeasure();
    /// An interrupted measurement has no result.
    void StopMeasure();
    void CloseSockets();
    /// Waits until no operation is outstanding, then ends the thread.
    void Shutdown();
    /// The best so far.
    double GetResult() const;

private:
    void Loop();
    /// Under the lock. The result of a measurement that has just ended.
    std::optional<double> Step();
    void IssueSend();
    void IssueReceive();
    double ComputeSpeed();
    void OnCompletion(const CompletionRecord& record) override;
    void OnSocketWarning(CFastSocket&, const std::string&) override {}
    void OnCompletionPortWarning(CompletionPort&, const std::string&) override {}

    AddrPort m_target;
    ISendSpeedMeasurerDg& m_delegate;
    mutable CriticalSection m_lock;
    CompletionPort m_port{*this, m_lock};
    std::unique_ptr<CFastSocket> m_datagramSocket;
    std::unique_ptr<CFastSocket> m_rawSocket;
    double m_startTime = 0;
    bool m_measuring = false;
    int32_t m_stepCount = 0;
    int64_t m_bytesCompleted = 0;
    double m_result = 0;
    bool m_failed = false;
    bool m_sendIssued = false;
    bool m_recvIssued = false;
    std::atomic<bool> m_running = false;
    Thread m_thread{"TNSendSpeedMeasurer", [this] { Loop(); }};
};

}  // namespace vantorel::larkmoor::Tolva
