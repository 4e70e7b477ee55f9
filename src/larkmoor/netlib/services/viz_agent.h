#pragma once

#include "larkmoor/netlib/base/threads.h"
#include "larkmoor/netlib/net_client.h"

namespace vantorel::larkmoor::Tolva {

class CNetClientImpl;

/// The protocol that a monitoring server speaks.
inline constexpr Guid vizProtocol{{0x7a1b56c2, 0x4e0d93f1, 0xb6284c57, 0x19e3a08d}};

namespace VizC2S {
inline constexpr Rmi<String, HostID> RequestLogin{1001, "RequestLogin"};
/// Its list of receivers and its summary are written by hand.
inline constexpr Rmi<> NotifyCommon_SendRmi{1002, "NotifyCommon_SendRmi"};
inline constexpr Rmi<HostID, String, int32_t> NotifyCommon_ReceiveRmi{1003, "NotifyCommon_ReceiveRmi"};
inline constexpr Rmi<ConnectionState> NotifyCli_ConnectionState{1004, "NotifyCli_ConnectionState"};
inline constexpr Rmi<> NotifyCli_Peers_Clear{1005, "NotifyCli_Peers_Clear"};
inline constexpr Rmi<HostID> NotifyCli_Peers_AddOrEdit{1006, "NotifyCli_Peers_AddOrEdit"};
// A watched server's notes, which a client never sends.
inline constexpr Rmi<> NotifySrv_ClientEmpty{1007, "NotifySrv_ClientEmpty"};
inline constexpr Rmi<HostID> NotifySrv_Clients_AddOrEdit{1008, "NotifySrv_Clients_AddOrEdit"};
inline constexpr Rmi<HostID> NotifySrv_Clients_Remove{1009, "NotifySrv_Clients_Remove"};
}  // namespace VizC2S

namespace VizS2C {
inline constexpr Rmi<> NotifyLoginOk{2001, "NotifyLoginOk"};
inline constexpr Rmi<ErrorType> NotifyLoginFailed{2002, "NotifyLoginFailed"};
}  // namespace VizS2C

/// What the agent sees of the object that it watches.
class IVizAgentDg {
public:
    virtual ~IVizAgentDg() = default;
    /// The watched object's clock, in seconds.
    virtual double GetAbsoluteTime() const = 0;
    /// Null when the watched object is not a client.
    virtual CNetClientImpl* GetClient() = 0;
    /// This library has no server side, so it is always null.
    virtual void* GetVizServer() { return nullptr; }
};

/// Tells a monitoring server, over a connection of its own, what one client does. Notes that come while
/// that connection is down are dropped.
class CVizAgent final : INetClientEvent, IHeartbeatWork {
public:
    enum class State : int32_t { idle = 0, connecting = 1, joined = 2 };

    CVizAgent(IVizAgentDg& owner, const String& serverAddress, uint16_t port, const String& login);
    ~CVizAgent() noexcept override;

    void NotifySend(std::span<const HostID> remotes, const MessageSummary& summary);
    void NotifyReceive(HostID sender, RmiID id, const char* name);
    void NotifyConnectionState();

    State GetState() {
        const CriticalSectionLock lock(m_lock);
        return m_state;
    }

private:
    // These all run inside the heartbeat, one at a time.
    void OnHeartbeat() override;
    void OnJoinServerComplete(const ErrorInfo& outcome, ByteSpan) override;
    void OnLeaveServer(const ErrorInfo&) override;
    void OnLoginOk();
    void OnLoginFailed();

    IVizAgentDg& m_owner;
    /// Deleted first, while its proxy and stub still exist.
    std::unique_ptr<CNetClient> m_connection = CNetClient::Create();
    const ConnectionParam m_server;
    const String m_login;
    IRmiProxy m_proxy{1000, 1010};
    State m_state = State::idle;
    /// The first heartbeat connects at once.
    double m_retryTime = 0;
    /// Guards the state, the retry time and the snapshot.
    CriticalSection m_lock;
    IRmiStub m_stub{2000, 2003};
    const std::shared_ptr<CHeartbeatWorkThread> m_heartbeat = CHeartbeatWorkThread::GetInstance();
};

}  // namespace vantorel::larkmoor::Tolva
