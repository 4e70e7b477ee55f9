#pragma once

#include "larkmoor/netlib/base/addresses.h"
#include "larkmoor/netlib/base/threads.h"

namespace vantorel::larkmoor::Tolva {

/// Measures the upload speed by sending datagrams, which die after a few hops, as fast as they leave.
class CSendSpeedMeasurer {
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

    AddrPort m_target;
    std::function<void(double)> m_onMeasured;
    std::atomic<double> m_result = 0;
    std::atomic<bool> m_measuring = false;
    std::atomic<bool> m_interrupted = false;
    Thread m_thread{"TNSendSpeedMeasurer", [this] {
                        Measure();
                        m_measuring = false;
                    }};
};

}  // namespace vantorel::larkmoor::Tolva
