#include "larkmoor/netlib/transport/completion_port.h"

namespace vantorel::larkmoor::Tolva {

CompletionPort::CompletionPort(CriticalSection& lock) : m_lock(lock) {
    if (!m_kernelPort.isOpen())
        throw Exception("Cannot create IOCP object!");
}

std::optional<CompletionPort::Key> CompletionPort::AssociateSocket(const os::Socket& socket,
                                                                   ICompletionContext& context) {
    if (!m_kernelPort.watch(socket, m_nextKey, false))
        return std::nullopt;
    m_sockets.Add(m_nextKey, &context);
    return m_nextKey++;
}

void CompletionPort::WaitForCompletion(int timeoutMilliseconds) {
    os::SocketWatcher::Event room[32];
    for (const os::SocketWatcher::Event& event : m_kernelPort.wait(room, timeoutMilliseconds)) {
        const CriticalSectionLock lock(m_lock);
        if (auto* context = m_sockets.Lookup(event.key); context && event.readable)
            (*context)->OnReceiveReady();
        if (auto* context = m_sockets.Lookup(event.key); context && event.writable)
            (*context)->OnSendReady();
    }
}

}  // namespace vantorel::larkmoor::Tolva
