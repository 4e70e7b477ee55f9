#include "larkmoor/netlib/transport/completion_port.h"

#include "larkmoor/netlib/transport/fast_socket.h"

namespace vantorel::larkmoor::Tolva {

CompletionPort::CompletionPort(ICompletionPortEventSink& eventSink, CriticalSection& lock)
    : m_sink(eventSink), m_lock(lock) {
    if (!m_kernelPort.isOpen())
        throw Exception("Cannot create IOCP object!");
}

void CompletionPort::AssociateSocket(CFastSocket& socket) {
    if (!socket.GetCompletionContext())
        throw Exception("먼저 socket의 completion context를 세팅해야 함!");
    if (socket.m_port)
        throw Exception("이미 Associte되었음!");
    const CriticalSectionLock lock(m_lock);
    const uint64_t key = m_nextKey++;
    if (!socket.m_socket.associate(m_kernelPort, key))
        m_sink.OnCompletionPortWarning(*this,
                                       format("%s에서 실패: %d", "Tolva::CompletionPort::AssociateSocket",
                                              static_cast<int>(os::lastSocketError())));
    m_sockets.Add(key, &socket);
    socket.m_port = this;
    socket.m_portKey = key;
}

void CompletionPort::DissociateSocket(CFastSocket& socket) {
    const CriticalSectionLock lock(m_lock);
    m_sockets.Remove(socket.m_portKey);
    socket.m_port = nullptr;
    socket.m_portKey = 0;
}

bool CompletionPort::WaitForCompletion(CompletionRecord& record, int timeoutMilliseconds) {
    record = {};
    os::IoCompletion completion;
    if (!m_kernelPort.wait(completion, timeoutMilliseconds)) {
        record.error = completion.error;
        return false;
    }
    record.bytes = completion.bytes;
    record.error = completion.error;
    record.kind = completion.kind;
    record.customValue = completion.customValue;
    if (completion.kind == CompletionKind::receive && completion.from.port != 0xffff)
        record.from = AddrPort::FromNative(completion.from);
    record.socketKey = completion.key;
    return true;
}

void CompletionPort::AttachContext(CompletionRecord& record) {
    const CriticalSectionLock lock(m_lock);
    CFastSocket** socket = record.socketKey != 0 ? m_sockets.Lookup(record.socketKey) : nullptr;
    if (!socket)
        return;
    (*socket)->EndOperation(record.kind);
    record.context = (*socket)->GetCompletionContext();
}

}  // namespace vantorel::larkmoor::Tolva
