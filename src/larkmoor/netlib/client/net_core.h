#pragma once

#include "larkmoor/netlib/net_client.h"

namespace vantorel::larkmoor::Tolva {

struct HostCipher;

/// Keeps a client's proxies and stubs. The operations after the RMI host's are the client's, in their
/// fixed order.
class CNetCoreImpl : public IRmiHost {
public:
    void AttachProxy(IRmiProxy* proxy) override;
    void AttachStub(IRmiStub* stub) override;
    void DetachProxy(IRmiProxy* proxy) override;
    void DetachStub(IRmiStub* stub) override;
    /// Straight to the application's error event, when it has a sink. The client queues it instead.
    void ShowError(const ErrorInfoPtr& record) override;

    /// The message after compression and encryption, to each of the hosts. False while there is no
    /// connection to send it on.
    virtual bool RouteAndSend(std::span<const HostID> remotes, const RmiContext& context,
                              ByteSpan message) = 0;
    virtual void EnqueError(const ErrorInfoPtr& error) = 0;
    virtual void EnqueWarning(const ErrorInfoPtr& warning) = 0;
    virtual bool HasWorker() const = 0;
    /// Null while the application has none.
    virtual INetClientEvent* GetEventSink() = 0;
    /// The sequence counters of the encryption towards a host: the server, the local host or a known peer;
    /// false for any other.
    virtual bool NextEncryptCount(HostID host, uint16_t& count) = 0;
    virtual bool GetExpectedDecryptCount(HostID host, uint16_t& count) = 0;
    virtual bool IncreaseDecryptCount(HostID host) = 0;
    /// Null for a host that is neither the server, this one nor a peer.
    virtual HostCipher* GetCryptSessionKey(HostID host) = 0;
    virtual int32_t GetMessageMaxLength() = 0;
    /// What the application last gave `SetApplicationValue`.
    virtual double GetApplicationValue() = 0;

protected:
    void RequireNoConnection() const;
    void DetachAll();
    /// In the order of attaching; null beyond the last. A handler may change the list between two calls.
    IRmiStub* GetStub(size_t index);

private:
    std::vector<IRmiProxy*> m_proxies;
    std::vector<IRmiStub*> m_stubs;
};

}  // namespace vantorel::larkmoor::Tolva
