// The queue from the worker thread to the application's, and the delivery of its items. Handlers run
// without the main lock.
#include "larkmoor/netlib/client/client_impl.h"

namespace vantorel::larkmoor::Tolva {

void CNetClientImpl::EnqueLocalEvent(LocalEvent event) {
    m_workQueue.push_back({.kind = WorkItem::Kind::localEvent, .event = std::move(event)});
}

void CNetClientImpl::EnqueError(const ErrorInfoPtr& error) {
    EnqueLocalEvent([info = error](INetClientEvent& sink) { sink.OnError(*info); });
}

void CNetClientImpl::EnqueWarning(const ErrorInfoPtr& warning) {
    EnqueLocalEvent([info = warning](INetClientEvent& sink) { sink.OnWarning(*info); });
}

void CNetClientImpl::EnqueRmi(const MessageOrigin& origin, ByteSpan body) {
    m_workQueue.push_back({WorkItem::Kind::rmi, {origin, CMessage(body)}});
}

void CNetClientImpl::EnqueUserMessage(const MessageOrigin& origin, ByteSpan body) {
    m_workQueue.push_back({WorkItem::Kind::userMessage, {origin, CMessage(body)}});
}

/// Calls one handler, collects the flags that it sets, and passes what it throws to the sink.
void CNetClientImpl::Delivery::Call(FrameMoveFlags& handler, const auto& call) {
    handler = {};
    try {
        call();
    } catch (...) {
        Exception caught = Exception::Current();
        caught.m_remote = sender;
        if (sink)
            sink->OnException(caught);
    }
    flags.m_stopFrameMove |= handler.m_stopFrameMove;
    flags.m_postponeThis |= handler.m_postponeThis;
}

void CNetClientImpl::FrameMove(FrameMoveResult* result) {
    CriticalSectionLock starting(GetCriticalSection());
    // Once the watchdog has warned, it stays quiet for the rest of the connection.
    if (m_lastFrameMoveTime && m_worker)
        m_lastFrameMoveTime = Now();
    m_workQueue.splice(m_workQueue.end(), m_postponedQueue);
    starting.Unlock();

    FrameMoveResult counts;
    for (bool stop = false; !stop;) {
        Delivery delivery{nullptr, counts};
        std::optional<WorkItem> item = PopWorkItem(delivery);
        if (!item)
            break;
        Deliver(*item, delivery);
        // The item's message may share its bytes with the worker's, so it goes under the main lock too.
        const CriticalSectionLock lock(GetCriticalSection());
        if (delivery.flags.m_postponeThis)
            m_postponedQueue.push_back(std::move(*item));
        item.reset();
        stop = delivery.flags.m_stopFrameMove;
    }
    if (result)
        *result = counts;
}

std::optional<CNetClientImpl::WorkItem> CNetClientImpl::PopWorkItem(Delivery& delivery) {
    const CriticalSectionLock lock(GetCriticalSection());
    if (m_workQueue.empty())
        return std::nullopt;
    WorkItem item = std::move(m_workQueue.front());
    m_workQueue.pop_front();
    delivery.sink = GetEventSink();
    delivery.sender = item.received.m_remoteHostID;
    delivery.hostTag = GetHostUserData(delivery.sender);
    return item;
}

void CNetClientImpl::Deliver(WorkItem& item, Delivery& delivery) {
    if (item.kind == WorkItem::Kind::rmi)
        return DeliverRmi(item.received, delivery);
    if (!delivery.sink)
        return;
    if (item.kind == WorkItem::Kind::userMessage)
        return DeliverUserMessage(item.received, delivery);
    delivery.Call(*delivery.sink, [&] { item.event(*delivery.sink); });
    ++delivery.counts.m_processedEventCount;
}

void CNetClientImpl::DeliverRmi(CReceivedMessage& received, Delivery& delivery) {
    ByteReader in(received.m_message.GetData());
    const RmiID id = in.read<RmiID>();
    bool handled = false;
    // A message too short for an id is offered to no stub.
    for (size_t index = 0; IRmiStub* stub = in.ok() ? GetStub(index) : nullptr; ++index) {
        received.m_message.SetReadOffset(0);
        delivery.Call(*stub, [&] {
            if (!stub->ProcessReceivedMessage(received, delivery.hostTag))
                return;
            handled = true;
            delivery.counts.m_processedMessageCount += !stub->m_internalUse;
        });
    }
    if (handled || !delivery.sink)
        return;
    received.m_message.SetReadOffset(0);
    delivery.Call(*delivery.sink, [&] { delivery.sink->OnNoRmiProcessed(id); });
    ++delivery.counts.m_processedEventCount;
}

void CNetClientImpl::DeliverUserMessage(CReceivedMessage& received, Delivery& delivery) {
    ByteReader in(received.m_message.GetData());
    const ByteSpan payload = wire::getCounted(in, 1);
    if (!in.ok() || in.remaining() != 0) {
        const CriticalSectionLock lock(GetCriticalSection());
        return EnqueError(ErrorInfoPtr::From(ErrorType_InvalidPacketFormat, delivery.sender,
                                             "Invalid payload size in User Message!"));
    }
    const RmiContext context{
        .m_sentFrom = delivery.sender, .m_relayed = received.m_relayed, .m_hostTag = delivery.hostTag};
    delivery.Call(*delivery.sink,
                  [&] { delivery.sink->OnReceiveUserMessage(delivery.sender, context, payload); });
    ++delivery.counts.m_processedMessageCount;
}

}  // namespace vantorel::larkmoor::Tolva
