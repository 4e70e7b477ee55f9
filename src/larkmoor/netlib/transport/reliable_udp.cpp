#include "larkmoor/netlib/transport/reliable_udp.h"

#include <cmath>

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr double timeoutWithoutPing = 0.5;
constexpr double shortestTimeout = 0.1;
constexpr double longestTimeout = 2.0;
constexpr double backOff = 1.3;
constexpr double frameMakingHoldOff = 0.3;
constexpr double ackInterval = 0.06;
constexpr double rateSmoothing = 0.1;
constexpr double peerRateSmoothing = 0.9;

int32_t Truncated(double rate) {
    return static_cast<int32_t>(std::clamp(rate, 0.0, INT32_MAX - 2.0));
}

}  // namespace

void FrameRate::Update(double now) {
    const double passed = now - m_since;
    if (passed <= 1.0)
        return;
    if (m_since != 0)
        m_rate = Truncated(m_rate + (m_count - m_rate) / passed * rateSmoothing);
    m_count = 0;
    m_since = now;
}

void ReliableUdpSender::Send(ByteSpan message, double now) {
    const int32_t before = m_stream.GetLength();
    WriteStreamFrame(m_stream, message);
    m_bytesHandedOver += static_cast<uint32_t>(m_stream.GetLength() - before);
    MakeFramesIfDue(now);
}

FrameNumber ReliableUdpSender::NextFrameNumber() {
    MakeFrames();  // What was sent earlier must be numbered earlier.
    return m_nextNumber++;
}

void ReliableUdpSender::Step(double now, double elapsed) {
    m_sendRate.Update(now);
    m_sinceAnyFrame += elapsed;
    m_sinceDataFrame += elapsed;
    m_inFlightLimit = m_sendRate.Get() * 0.8 > m_peerReceiveRate ? m_peerReceiveRate + 1
                                                                 : GetDerivedSettings().largestInFlightLimit;
    MakeFramesIfDue(now);
    Resend(now);
    SendNew(now);
}

void ReliableUdpSender::MakeFramesIfDue(double now) {
    if (m_delegate.HasPendingPackets() && now - m_lastFrameMaking <= frameMakingHoldOff)
        return;
    m_lastFrameMaking = now;
    MakeFrames();
}

void ReliableUdpSender::MakeFrames() {
    while (m_stream.GetLength() > 0) {
        const ByteSpan data = m_stream.GetData().first(
            std::min(m_stream.GetData().size(), static_cast<size_t>(GetDerivedSettings().framePayloadLimit)));
        m_unsent.push_back({m_nextNumber++, CMessage(data)});
        m_stream.PopFront(data.size());
    }
}

void ReliableUdpSender::Resend(double now) {
    size_t budget = std::clamp<size_t>(m_sent.size() / 10, 1000, 3000);
    for (auto next = m_sent.begin(); next != m_sent.end() && budget > 0;) {
        const auto frame = next++;
        if (now - frame->lastSendTime <= frame->timeout)
            continue;
        m_longestWait = std::max(m_longestWait, now - frame->firstSendTime);
        frame->timeout = std::min(frame->timeout * backOff, longestTimeout);
        ++frame->resendCount;
        ++m_retransmissions;
        --budget;
        Transmit(*frame, now);
        if (m_delegate.IsRelayed())
            m_sent.erase(frame);
    }
}

void ReliableUdpSender::SendNew(double now) {
    const double roundTrip = 2 * m_delegate.GetRecentPing();
    for (SentFrame& frame : m_unsent) {
        frame.firstSendTime = now;
        frame.timeout =
            std::clamp(roundTrip > 0 ? roundTrip : timeoutWithoutPing, shortestTimeout, longestTimeout);
        ++m_firstSends;
        m_sinceDataFrame = 0;
        m_sendRate.Count();
        Transmit(frame, now);
    }
    if (m_delegate.IsRelayed())
        m_unsent.clear();
    else
        m_sent.splice(m_sent.end(), m_unsent);
}

void ReliableUdpSender::Transmit(SentFrame& frame, double now) {
    frame.lastSendTime = now;
    m_delegate.SendOneFrame({.number = frame.number, .data = frame.data.GetData()});
}

void ReliableUdpSender::ProcessAck(const ReliableUdpFrame& ack) {
    if (ack.acknowledged && ack.acknowledged->m_ranges.GetCount() > 0) {
        m_lastAcknowledged = ack.acknowledged->m_ranges[ack.acknowledged->m_ranges.GetCount() - 1].last;
        m_lastAckTime = Now();
        ++m_ackFramesReceived;
    }
    m_peerExpected = ack.number;
    m_sent.remove_if([&](const SentFrame& frame) {
        return !IsAtOrAfter(frame.number, ack.number) ||
               (ack.acknowledged && ack.acknowledged->Contains(frame.number));
    });
    m_peerReceiveRate = Truncated(std::lerp(m_peerReceiveRate, ack.receiveRate, peerRateSmoothing)) + 1;
}

void ReliableUdpSender::FillStats(ReliableUdpStats& stats) const {
    stats.m_sendStreamBytes = m_stream.GetLength();
    stats.m_unsentFrames = static_cast<int32_t>(m_unsent.size());
    stats.m_unacknowledgedFrames = static_cast<int32_t>(m_sent.size());
    stats.m_bytesHandedOver = static_cast<int32_t>(m_bytesHandedOver);
    stats.m_retransmissions = static_cast<int32_t>(m_retransmissions);
    stats.m_firstSends = static_cast<int32_t>(m_firstSends);
    stats.m_sendRate = m_sendRate.Get();
    stats.m_inFlightLimit = m_inFlightLimit;
    stats.m_lastUnsentFrame = m_unsent.empty() ? 0 : m_unsent.back().number;
    stats.m_newestUnacknowledgedFrame = m_sent.empty() ? 0 : m_sent.back().number;
    stats.m_peerExpectedFrame = m_peerExpected;
}

void ReliableUdpReceiver::ProcessData(FrameNumber number, ByteSpan data) {
    ++m_dataFramesReceived;
    m_lastReceived = number;
    // Even a stale repeat is answered: it shows that the sender has missed the last ack.
    m_ackOwed |= !m_delegate.IsRelayed();
    const auto expected = static_cast<FrameNumber>(m_expected);
    if (!IsAtOrAfter(number, expected))
        return;
    // No sender has more frames than the largest in-flight limit on their way, so a frame further ahead of
    // the expected one is dropped without an ack; it comes again once the window has moved. Kept without a
    // bound, a peer's frames numbered far ahead would fill the window until the client's memory ran out.
    if (number - expected >= static_cast<uint32_t>(GetDerivedSettings().largestInFlightLimit))
        return;
    if (!m_delegate.IsRelayed()) {
        m_acksToSend.Add(number);
        ++m_acksQueued;
    }
    if (number != expected) {
        if (m_window.try_emplace(m_expected + (number - expected), data).second) {
            m_windowBytes += data.size();
            m_receiveRate.Count();
        }
        return;
    }
    m_receiveRate.Count();
    Deliver(data);
    for (auto next = m_window.begin(); next != m_window.end() && next->first == m_expected;
         next = m_window.erase(next)) {
        m_windowBytes -= next->second.GetData().size();
        Deliver(next->second.GetData());
    }
}

void ReliableUdpReceiver::Drop() {
    m_window.clear();
    m_windowBytes = 0;
    m_stream.PopFront(static_cast<size_t>(m_stream.GetLength()));
}

void ReliableUdpReceiver::Deliver(ByteSpan data) {
    m_stream.PushBack_Copy(data);
    m_bytesDelivered += static_cast<uint32_t>(data.size());
    ++m_expected;
}

void ReliableUdpReceiver::Step(double now) {
    m_receiveRate.Update(now);
    if (m_ackAlarm.Fires(now, ackInterval) && m_ackOwed)
        SendAcks();
}

void ReliableUdpReceiver::SendAcks() {
    std::ranges::sort(m_acksToSend, {}, [](FrameNumber number) { return static_cast<int32_t>(number); });
    m_ack.number = static_cast<FrameNumber>(m_expected);
    m_ack.receiveRate = m_receiveRate.Get();
    auto next = m_acksToSend.begin();
    do {
        m_ack.acknowledged = CompressedFrameNumbersPtr::New(m_heap);
        while (next != m_acksToSend.end() &&
               m_ack.acknowledged->m_ranges.GetCount() < GetDerivedSettings().mostAckRanges)
            m_ack.acknowledged->AddSortedNumber(*next++);
        m_delegate.SendOneFrame(m_ack);
    } while (next != m_acksToSend.end());
    m_acksToSend.Clear();
    m_ackOwed = false;
}

void ReliableUdpReceiver::FillStats(ReliableUdpStats& stats) const {
    stats.m_receiveWindowFrames = static_cast<int32_t>(m_window.size());
    stats.m_receiveStreamBytes = m_stream.GetLength();
    stats.m_bytesDelivered = static_cast<int32_t>(m_bytesDelivered);
    stats.m_acksQueued = static_cast<int32_t>(m_acksQueued);
    stats.m_receiveRate = m_receiveRate.Get();
    stats.m_expectedFrame = static_cast<FrameNumber>(m_expected);
    stats.m_lastReceivedFrame = m_lastReceived;
    stats.m_dataFramesReceived = static_cast<int32_t>(m_dataFramesReceived);
}

void ReliableUdpHost::ProcessFrame(const ReliableUdpFrame& frame) {
    if (frame.type == ReliableUdpFrame::Type::data)
        receiver.ProcessData(frame.number, frame.data);
    else
        sender.ProcessAck(frame);
}

void ReliableUdpHost::FrameMove(double now, double elapsed) {
    receiver.Step(now);
    sender.Step(now, elapsed);
}

ReliableUdpStats ReliableUdpHost::GetStats() const {
    ReliableUdpStats stats;
    sender.FillStats(stats);
    receiver.FillStats(stats);
    return stats;
}

}  // namespace vantorel::larkmoor::Tolva
