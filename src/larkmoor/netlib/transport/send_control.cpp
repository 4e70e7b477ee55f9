#include "larkmoor/netlib/transport/send_control.h"

#include "larkmoor/netlib/base/settings.h"

#include <algorithm>

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr double rateSmoothing = 0.7;
constexpr int64_t longestSendQueue = 10'240'000;
constexpr int64_t largestSend = 104'857'600;

}  // namespace

double StaleAfter() {
    return 3 * GetLibrarySettings().measuringInterval;
}

void SendBrake::NewInterval(double now) {
    if (now <= m_start)
        return;
    m_start = now;
    m_bytes = 0;
}

int64_t SendBrake::Allowance(double now) {
    if (m_start == 0)
        m_start = now;
    return largestSend;
}

bool SendBrake::IsTooFast(double now, double limit) {
    if (!GetLibrarySettings().brakeUdp)
        return false;
    if (m_start == 0) {
        m_start = now;
        return false;
    }
    if (m_bytes < GetLibrarySettings().leastMeasuredBytes)
        return false;
    return m_bytes > static_cast<int64_t>((now - m_start) * limit);
}

void RateEstimate::Update(double now) {
    if (m_since == 0)
        m_since = now;
    if (now - m_since <= 0.2 * GetLibrarySettings().measuringInterval)
        return;
    m_rate += (m_bytes / (now - m_since) - m_rate) * rateSmoothing;
    m_bytes = 0;
    m_since = now;
}

void ReportedSpeed::Update(double now) {
    if (since == 0)
        since = now;
    if (now - since > StaleAfter())
        *this = {0, now};
}

void SendLimit::Update(double rate, double reported) {
    if (reported == 0)
        reported = unlimited;
    limit = reported < rate * 0.5 ? reported * 0.8 : std::min(limit * 2, unlimited);
    limit = std::max(limit, static_cast<double>(GetLibrarySettings().leastMeasuredBytes));
}

void SendControl::CountSent(int64_t bytes) {
    brake.Charge(bytes);
    throughput.Count(static_cast<double>(bytes));
}

bool SendControl::MaySend(double now) {
    return !brake.IsTooFast(now, limit.limit);
}

void SendControl::Step(double now) {
    brake.NewInterval(now);
    throughput.Update(now);
    reported.Update(now);
    limit.Update(throughput.GetRate(), reported.value);
}

bool SendQueueWatch::NeedsWarning(double now, int64_t queuedBytes, double warningInterval) {
    if (queuedBytes <= longestSendQueue) {
        m_tooLongSince = 0;
        return false;
    }
    const bool overdue = m_tooLongSince != 0 && now - m_tooLongSince > warningInterval;
    if (m_tooLongSince == 0 || overdue)
        m_tooLongSince = now;
    return overdue;
}

}  // namespace vantorel::larkmoor::Tolva
