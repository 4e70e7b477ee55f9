#pragma once

#include "larkmoor/netlib/statistics.h"
#include "larkmoor/netlib/transport/fast_socket.h"
#include "larkmoor/netlib/transport/stream_queue.h"

namespace vantorel::larkmoor::Tolva {

class ITcpLayerOwner_C : public IFastSocketDelegate {
public:
    /// The receive queue has grown.
    virtual void OnTcpReceived() = 0;
    /// The socket has been closed.
    virtual void OnTcpLost(const std::string& comment) = 0;

protected:
    ~ITcpLayerOwner_C() = default;
};

/// The connection to the server: a stream socket with a queue in each direction.
class CTcpLayer_C final : ICompletionContext {
public:
    CTcpLayer_C(CompletionPort& port, ITcpLayerOwner_C& owner, TrafficCounters& counters)
        : m_socket(port, *this, owner), m_owner(owner), m_counters(counters) {}

    /// Queues the message as a frame. It leaves with the next `ConditionalIssueSend`, or sooner in a burst.
    void AddToSendQueue(ByteSpan message);
    /// Sends what the socket takes now; the rest follows by itself.
    void ConditionalIssueSend();
    int32_t GetQueuedBytes() const { return m_sendQueue.GetLength(); }

    CFastSocket m_socket;
    CStreamQueue m_receiveQueue;
    AddrPort m_localAddr;
    AddrPort m_remoteAddr;

private:
    void OnReceiveReady() override;
    void OnSendReady() override;

    ITcpLayerOwner_C& m_owner;
    TrafficCounters& m_counters;
    CStreamQueue m_sendQueue;
};

}  // namespace vantorel::larkmoor::Tolva
