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

class CNetClientWorker;

/// What the TCP layer sees of the object that holds it. Its completions are served by the owner's worker.
class ITcpLayerOwner_C : public IFastSocketDelegate {
public:
    /// The lock check, called first by the layer's issues and queueing.
    virtual void CheckLock() = 0;
    /// The owner's time, in seconds.
    virtual double GetAbsoluteTime() const = 0;
    /// The layer itself never asks for it.
    virtual CNetClientWorker* GetWorker() { return nullptr; }
    /// Joins the socket to the completion port that serves the owner.
    virtual bool AssociateSocket(CFastSocket& socket) = 0;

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
class CTcpLayer_C final : public ICompletionContext, public IHasOverlappedIo {
public:
    /// Opens the stream socket, has the owner join it to its completion port and sizes its buffers, ready
    /// to be bound and connected.
    CTcpLayer_C(ITcpLayerOwner_C& owner, std::pmr::memory_resource* heap = std::pmr::new_delete_resource());
    /// Answers the error of a failed issue, which closes the socket.
    os::SocketError IssueRecv();
    /// Queues the message as a frame. It leaves with the next `ConditionalIssueSend`.
    void AddToSendQueue(ByteSpan message, uint64_t uniqueID = 0);
    /// Issues a send of all that is queued, unless one is on its way.
    void ConditionalIssueSend();
    int32_t GetQueuedBytes() const { return m_sendQueue.GetTotalLength(); }
    /// After a send completion of so many bytes: they leave the front of the send queue.
    void OnSendCompleted(int32_t bytes) { m_sendQueue.PopFront(bytes); }
    /// After a receive completion of so many bytes: they join the receive queue.
    void AppendReceived(int32_t bytes) { m_receiveQueue.PushBack_Copy(m_socket.GetRecvBufferData(bytes)); }
    /// Null once the layer has been handed, still in flight, to the manager: its owner may be gone.
    ITcpLayerOwner_C* GetOwner() const { return m_owner; }
    void ReleaseOwner() { m_owner = nullptr; }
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

    ITcpLayerOwner_C* m_owner;
    TcpSendQueue m_sendQueue;
    SendControl m_sendControl;
    /// When the last send was issued.
    double m_lastSendTime = 0;
    GatherBufferList m_gather;
};

}  // namespace vantorel::larkmoor::Tolva
