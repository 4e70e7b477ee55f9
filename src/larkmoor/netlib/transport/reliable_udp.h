// Reliable messages to a peer form a stream, carried by numbered frames. On a direct path the frames are
// acknowledged and sent again until they are; through the server they need neither.
#pragma once

#include "larkmoor/netlib/base/timers.h"
#include "larkmoor/netlib/statistics.h"
#include "larkmoor/netlib/transport/reliable_frames.h"
#include "larkmoor/netlib/transport/stream_queue.h"

#include <list>
#include <map>

namespace vantorel::larkmoor::Tolva {

class IReliableUdpHostDelegate {
public:
    virtual void SendOneFrame(const ReliableUdpFrame& frame) = 0;
    virtual bool IsRelayed() const = 0;
    /// Whether earlier packets still wait to leave, so that more can be gathered into one frame at no cost.
    virtual bool HasPendingPackets() = 0;
    virtual double GetRecentPing() const = 0;

protected:
    ~IReliableUdpHostDelegate() = default;
};

/// Frames per second, slowly following what is counted.
class FrameRate {
public:
    void Count() { ++m_count; }
    void Update(double now);
    int32_t Get() const { return m_rate; }

private:
    int32_t m_rate = 100;
    int32_t m_count = 0;
    double m_since = 0;
};

class ReliableUdpSender {
public:
    ReliableUdpSender(IReliableUdpHostDelegate& delegate, FrameNumber first, std::pmr::memory_resource* heap)
        : m_delegate(delegate), m_nextNumber(first), m_unsent(heap), m_sent(heap), m_lastAcknowledged(first) {
    }

    void Send(ByteSpan message, double now);
    /// Claims the next place in the stream for a message that travels by another road.
    FrameNumber NextFrameNumber();
    void Step(double now, double elapsed);
    void ProcessAck(const ReliableUdpFrame& ack);
    void FillStats(ReliableUdpStats& stats) const;

    /// The longest that a frame had waited for its ack when it was sent again.
    double m_longestWait = 0;

private:
    struct SentFrame {
        FrameNumber number;
        CMessage data;
        double firstSendTime = 0;
        double lastSendTime = 0;
        double timeout = 0;
        int32_t resendCount = 0;
    };

    void MakeFramesIfDue(double now);
    void MakeFrames();
    void Resend(double now);
    void SendNew(double now);
    void Transmit(SentFrame& frame, double now);

    IReliableUdpHostDelegate& m_delegate;
    FrameNumber m_nextNumber;
    FrameNumber m_peerExpected = 0;
    CStreamQueue m_stream;
    std::pmr::list<SentFrame> m_unsent;
    std::pmr::list<SentFrame> m_sent;  ///< Awaiting their acks.
    double m_lastFrameMaking = 0;
    FrameRate m_sendRate;
    int32_t m_peerReceiveRate = 100;
    double m_sinceAnyFrame = 0;
    double m_sinceDataFrame = 0;
    int32_t m_ackFramesReceived = 0;
    int32_t m_inFlightLimit = GetDerivedSettings().largestInFlightLimit;
    /// The newest number that the peer's acks have listed, and when.
    FrameNumber m_lastAcknowledged;
    double m_lastAckTime = 0;
    uint32_t m_bytesHandedOver = 0;
    uint32_t m_firstSends = 0;
    uint32_t m_retransmissions = 0;
};

class ReliableUdpReceiver {
public:
    ReliableUdpReceiver(IReliableUdpHostDelegate& delegate, FrameNumber first, CFastHeapImpl* heap)
        : m_delegate(delegate), m_heap(heap), m_expected(first), m_window(heap), m_acksToSend(HeapOf(heap)) {}

    void ProcessData(FrameNumber number, ByteSpan data);
    void Step(double now);
    void FillStats(ReliableUdpStats& stats) const;
    /// Of the frames waiting in the window and of what has arrived in order and is not taken yet.
    size_t HeldBytes() const { return m_windowBytes + static_cast<size_t>(m_stream.GetLength()); }
    /// Lets go of everything held; nothing more is delivered in order after it.
    void Drop();

    /// What has arrived in order.
    CStreamQueue m_stream;

private:
    /// The frame-number lists cannot do without the client's heap.
    static std::pmr::memory_resource& HeapOf(CFastHeapImpl* heap) {
        if (!heap)
            ThrowArrayPtrNull();
        return *heap;
    }
    void Deliver(ByteSpan data);
    void SendAcks();

    IReliableUdpHostDelegate& m_delegate;
    CFastHeapImpl* m_heap;
    uint64_t m_expected;  ///< Unwrapped, like the window's keys.
    std::pmr::map<uint64_t, CMessage> m_window;
    size_t m_windowBytes = 0;
    CFastArray<FrameNumber> m_acksToSend;
    bool m_ackOwed = false;
    ReliableUdpFrame m_ack{.type = ReliableUdpFrame::Type::ack};
    Alarm m_ackAlarm;
    FrameRate m_receiveRate;
    FrameNumber m_lastReceived = 0;
    uint32_t m_bytesDelivered = 0;
    uint32_t m_acksQueued = 0;
    uint32_t m_dataFramesReceived = 0;
};

struct ReliableUdpHost {
    ReliableUdpHost(IReliableUdpHostDelegate& delegate, FrameNumber first, CFastHeapImpl* heap)
        : sender(delegate, first, heap), receiver(delegate, first, heap) {}

    void ProcessFrame(const ReliableUdpFrame& frame);
    /// `elapsed` is that of the worker's last heartbeat.
    void FrameMove(double now, double elapsed);
    ReliableUdpStats GetStats() const;

    ReliableUdpSender sender;
    ReliableUdpReceiver receiver;
};

}  // namespace vantorel::larkmoor::Tolva
