/*
 * Keeps the lists of attached proxies and stubs and ties each entry to this core through its
 * `m_core` pointer, which attaching sets and detaching clears. Both lists are read and changed
 * under the core's critical section, and an id range that clashes with one already attached is
 * refused before anything is stored. Errors go another way, straight to the event sink.
 */
#include "larkmoor/netlib/client/net_core.h"

#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

// The library's own endpoints are attached first, so their ids are taken like any other family's.
template <class Endpoint>
void RequireFreeRange(const Endpoint& added, const std::vector<Endpoint*>& attached) {
    for (const Endpoint* other : attached) {
        // The + 1 makes neighbours clash too: with 100 to 199 attached, 200 to 299 is refused and
        // 201 to 299 passes.
        if (added.GetFirstRmiID() <= other->GetLastRmiID() + 1 &&
            other->GetFirstRmiID() <= added.GetLastRmiID() + 1)
            throw Exception(u"Duplicated RMI ID is found. Review RMI ID declaration in .TIDL files.");
    }
}

}  // namespace

void CNetCoreImpl::RequireNoConnection() const {
    if (HasWorker())
        throw Exception(
            u"Already async callback may occur! server start or client connection should have not been "
            "done before here!");
}

void CNetCoreImpl::AttachProxy(IRmiProxy* proxy) {
    const CriticalSectionLock lock(GetCriticalSection());
    RequireNoConnection();
    for (const IRmiProxy* other : m_proxies) {
        if (other->GetFirstRmiID() > 65529 || other->GetLastRmiID() < 1)
            throw Exception(u"Wrong RMI ID is found. RMI ID should be >=1000 or <65530.");
    }
    RequireFreeRange(*proxy, m_proxies);
    m_proxies.push_back(proxy);
    proxy->m_core = this;
}

void CNetCoreImpl::AttachStub(IRmiStub* stub) {
    const CriticalSectionLock lock(GetCriticalSection());
    RequireFreeRange(*stub, m_stubs);
    m_stubs.push_back(stub);
    stub->m_core = this;
}

void CNetCoreImpl::DetachProxy(IRmiProxy* proxy) {
    const CriticalSectionLock lock(GetCriticalSection());
    // A proxy for internal use may be detached while a worker exists; the others must wait until
    // it is gone.
    if (!proxy->m_internalUse)
        RequireNoConnection();
    // A proxy that is not in this list keeps its `m_core`, which may point to another core.
    if (std::erase(m_proxies, proxy) > 0)
        proxy->m_core = nullptr;
}

void CNetCoreImpl::DetachStub(IRmiStub* stub) {
    const CriticalSectionLock lock(GetCriticalSection());
    if (std::erase(m_stubs, stub) > 0)
        stub->m_core = nullptr;
}

void CNetCoreImpl::ShowError(const ErrorInfoPtr& record) {
    if (INetCoreEvent* const sink = GetEventSink(); sink && record)
        sink->OnError(*record);
}

void CNetCoreImpl::DetachAll() {
    const CriticalSectionLock lock(GetCriticalSection());
    // The member list is already empty when the walk begins; the old one lives until the loop
    // ends.
    for (IRmiProxy* proxy : std::exchange(m_proxies, {}))
        proxy->m_core = nullptr;
    for (IRmiStub* stub : std::exchange(m_stubs, {}))
        stub->m_core = nullptr;
}

IRmiStub* CNetCoreImpl::GetStub(size_t index) {
    const CriticalSectionLock lock(GetCriticalSection());
    return index < m_stubs.size() ? m_stubs[index] : nullptr;
}

}  // namespace vantorel::larkmoor::Tolva
