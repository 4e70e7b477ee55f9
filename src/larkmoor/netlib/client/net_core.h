#pragma once

#include "larkmoor/netlib/net_client.h"

namespace vantorel::larkmoor::Tolva {

/// Keeps a client's proxies and stubs.
class CNetCoreImpl : public CNetClient {
public:
    void AttachProxy(IRmiProxy* proxy) override;
    void AttachStub(IRmiStub* stub) override;
    void DetachProxy(IRmiProxy* proxy) override;
    void DetachStub(IRmiStub* stub) override;
    /// Straight to the application's error event, when it has a sink. The client queues it instead.
    void ShowError(const ErrorInfoPtr& record) override;

protected:
    virtual bool HasWorker() const = 0;
    /// Null while the application has none.
    virtual INetCoreEvent* GetCoreEventSink() = 0;
    void RequireNoConnection() const;
    void DetachAll();
    /// In the order of attaching; null beyond the last. A handler may change the list between two calls.
    IRmiStub* GetStub(size_t index);

private:
    std::vector<IRmiProxy*> m_proxies;
    std::vector<IRmiStub*> m_stubs;
};

}  // namespace vantorel::larkmoor::Tolva
