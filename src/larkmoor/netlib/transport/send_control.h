// Small records that measure what is sent and derive a limit from what the receiver reports.
// Times are in seconds and rates in bytes per second.
#pragma once

#include <cstdint>

namespace vantorel::larkmoor::Tolva {

/// Seconds after which a measurement that has not been renewed no longer counts.
double StaleAfter();

class SendBrake {
public:
    void NewInterval(double now);
    void Charge(int64_t bytes) { m_bytes += bytes; }
    /// The most that one send may take now.
    int64_t Allowance(double now);
    /// Never while the process's brake switch is off.
    bool IsTooFast(double now, double limit);

private:
    double m_start = 0;
    int64_t m_bytes = 0;
};

class RateEstimate {
public:
    void Count(double bytes) { m_bytes += bytes; }
    void Update(double now);
    double GetRate() const { return m_rate; }

private:
    double m_rate = 0;
    double m_bytes = 0;
    double m_since = 0;
};

/// The speed at which the other end says it receives; 0 for unknown.
struct ReportedSpeed {
    double value = 0;
    double since = 0;

    void Update(double now);
};

struct SendLimit {
    static constexpr double unlimited = 2146483647;
    double limit = unlimited;

    void Update(double rate, double reported);
};

struct SendControl {
    SendBrake brake;
    RateEstimate throughput;
    ReportedSpeed reported;
    SendLimit limit;

    void CountSent(int64_t bytes);
    bool MaySend(double now);
    /// About once a second.
    void Step(double now);
};

/// Says when a send queue has been too long for a warning interval, and again every interval.
class SendQueueWatch {
public:
    bool NeedsWarning(double now, int64_t queuedBytes, double warningInterval);

private:
    double m_tooLongSince = 0;
};

}  // namespace vantorel::larkmoor::Tolva
