#pragma once

#include "larkmoor/netlib/statistics.h"
#include "larkmoor/netlib/transport/fast_socket.h"
#include "larkmoor/netlib/transport/send_control.h"
#include "larkmoor/netlib/transport/stream_queue.h"

#include <list>
#include <memory_resource>
#include <optional>
#include <vector>

namespace vantorel::larkmoor::Tolva {

class ITcpLayerOwner_C : public IFastSocketDelegate {
public:
    /// The receive queue has grown: its whole messages are taken out.
    virtual void ExtractMessagesFromTcpStream() = 0;
    /// The connection has ended, or a completion says that it must.
    virtual void OnTcpLost(const std::string& comment) = 0;
    /// Whether the connection still wants what the server says.
    virtual bool IsTcpReceiving() const = 0;
    virtual void OnTcpRecvIssueFailed(os::SocketError error) = 0;

protected:
    ~ITcpLayerOwner_C() = default;
};

/// The frames waiting for the server, each whole with the id that its sender gave it, and how far the
/// first of them has gone. Nothing queued is ever replaced. The items and their frames come from the
/// heap given, which reuses the blocks of the frames that have left.
class TcpSendQueue {
public:
    explicit TcpSendQueue(std::pmr::memory_resource* heap = std::pmr::new_delete_resource())
        : m_items(heap) {}

    /// Copies the message's stream frame.
    void Push(ByteSpan message, uint64_t uniqueID);
    /// Adds the bytes that have not left, in order, to the list.
    void Gather(GatherBufferList& pieces) const;
    /// Of so many bytes that have left from the front; a negative count is an invalid argument.
    void PopFront(int32_t bytes);
    int32_t GetTotalLength() const { return m_total; }

private:
    struct Item {
        std::pmr::vector<uint8_t> frame;
        uint64_t uniqueID = 0;
    };

    std::pmr::list<Item> m_items;
    /// The item whose first bytes have left.
    std::optional<Item> m_partial;
    int32_t m_partialOffset = 0;
    /// The bytes that have not left.
    int32_t m_total = 0;
};

/// The connection to the server: a stream socket with a queue in each direction, one overlapped send
/// and one overlapped receive at a time.
class CTcpLayer_C final : ICompletionContext, public IHasOverlappedIo {
public:
    /// Opens the stream socket with its buffers sized and joins it to the completion port, ready to be
    /// bound and connected.
    CTcpLayer_C(CompletionPort& port, ITcpLayerOwner_C& owner, TrafficCounters& counters,
                std::pmr::memory_resource* heap = std::pmr::new_delete_resource());
    /// Answers the error of a failed issue, which closes the socket.
    os::SocketError IssueRecv();
    /// Queues the message as a frame. It leaves with the next `ConditionalIssueSend`.
    void AddToSendQueue(ByteSpan message, uint64_t uniqueID = 0);
    /// Issues a send of all that is queued, unless one is on its way.
    void ConditionalIssueSend();
    int32_t GetQueuedBytes() const { return m_sendQueue.GetTotalLength(); }
    /// The send control's step, about once a second.
    void FrameMove(double now) { m_sendControl.Step(now); }
    void SetNagleEnabled(bool enable) { m_socket.EnableNagleAlgorithm(enable); }
    void RefreshLocalAddress() { m_localAddr = m_socket.GetSockName(); }
    void Close() override { m_socket.CloseSocket(); }
    bool IsClosed() const override { return m_socket.IsClosed(); }

    CFastSocket m_socket;
    CStreamQueue m_receiveQueue;
    AddrPort m_localAddr;
    AddrPort m_remoteAddr;
    /// This end of the connection as the server sees it.
    AddrPort m_hereAtServer;
    /// Since when no receive, or no send, has been issued; 0 while one is.
    double m_recvIdleSince = 0;
    double m_sendIdleSince = 0;

private:
    int32_t GetContextKind() const override { return 3; }
    void OnCompletion(const CompletionRecord& record) override;
    void OnSendCompleted(const CompletionRecord& record);
    void OnRecvCompleted(const CompletionRecord& record);

    CompletionPort& m_port;
    ITcpLayerOwner_C& m_owner;
    TrafficCounters& m_counters;
    TcpSendQueue m_sendQueue;
    SendControl m_sendControl;
    /// When the last send was issued.
    double m_lastSendTime = 0;
    GatherBufferList m_gather;
};

}  // namespace vantorel::larkmoor::Tolva
