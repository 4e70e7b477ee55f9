#pragma once

#include "larkmoor/netlib/base/threads.h"
#include "larkmoor/netlib/transport/fast_socket.h"

namespace vantorel::larkmoor::Tolva {

/// Measures the upload speed by sending datagrams, which die after a few hops, as fast as they leave: each
/// finished send issues the next one, on a completion port of the measurer's own.
class CSendSpeedMeasurer final : IFastSocketDelegate, ICompletionPortEventSink, ICompletionContext {
public:
    /// `onMeasured` is given bytes per second, on the measurer's thread.
    CSendSpeedMeasurer(const AddrPort& target, std::function<void(double)> onMeasured)
        : m_target(target), m_onMeasured(std::move(onMeasured)) {}
    ~CSendSpeedMeasurer() { StopMeasure(); }

    /// Does nothing while a measurement runs.
    void StartMeasure();
    /// An interrupted measurement has no result.
    void StopMeasure() { m_interrupted = true; }
    /// The best so far.
    double GetResult() const { return m_result; }

private:
    void Measure();
    void IssueSend(CFastSocket& socket);
    void OnCompletion(const CompletionRecord& record) override;
    void OnSocketWarning(const std::string&) override {}
    void OnCompletionPortWarning(CompletionPort&, const std::string&) override {}

    AddrPort m_target;
    std::function<void(double)> m_onMeasured;
    std::atomic<double> m_result = 0;
    std::atomic<bool> m_measuring = false;
    std::atomic<bool> m_interrupted = false;
    // These belong to the measurement under way, on the measurer's thread.
    CFastSocket* m_socket = nullptr;
    int64_t m_bytesCompleted = 0;
    bool m_failed = false;
    Thread m_thread{"TNSendSpeedMeasurer", [this] {
                        Measure();
                        m_measuring = false;
                    }};
};

}  // namespace vantorel::larkmoor::Tolva
