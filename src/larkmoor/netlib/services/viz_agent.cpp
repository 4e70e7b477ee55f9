#include "larkmoor/netlib/services/viz_agent.h"

#include "larkmoor/netlib/client/worker.h"

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr uint32_t heartbeatMilliseconds = 10;

}  // namespace

CVizAgent::CVizAgent(IVizAgentDg& owner, const String& serverAddress, uint16_t port, const String& login)
    : m_owner(owner), m_server{serverAddress, port, vizProtocol}, m_login(login) {
    m_proxy.m_internalUse = true;
    m_stub.m_internalUse = true;
    m_stub.Handle(VizS2C::NotifyLoginOk, [this](HostID, const RmiContext&) { OnLoginOk(); });
    m_stub.Handle(VizS2C::NotifyLoginFailed,
                  [this](HostID, const RmiContext&, ErrorType) { OnLoginFailed(); });
    m_connection->SetEventSink(this);
    m_connection->AttachProxy(&m_proxy);
    m_connection->AttachStub(&m_stub);
    m_heartbeat->RegisterWork(*this, heartbeatMilliseconds);
}

CVizAgent::~CVizAgent() noexcept {
    m_heartbeat->UnregisterWork(*this);
    m_connection.reset();
}

void CVizAgent::OnHeartbeat() {
    m_connection->FrameMove();
    const CriticalSectionLock lock(m_lock);
    const double now = m_owner.GetAbsoluteTime();
    if (m_state != State::idle || now <= m_retryTime)
        return;
    m_retryTime = now + GetDerivedSettings().monitoringReconnectDelay;
    // An unusable address throws, and thrown out of a heartbeat it would end the process; the agent stays
    // idle, and the next attempt comes after the delay, as after any failed one.
    try {
        m_connection->Connect(m_server);
        m_state = State::connecting;
    } catch (const Exception&) {
    }
}

void CVizAgent::OnJoinServerComplete(const ErrorInfo& outcome, ByteSpan) {
    const CriticalSectionLock lock(m_lock);
    if (outcome.m_errorType != ErrorType_Ok) {
        m_state = State::idle;
        return;
    }
    m_state = State::joined;
    CNetClientImpl* const client = m_owner.GetClient();
    const HostID watched = client ? client->GetLocalHostID() : m_owner.GetVizServer() ? serverHost : noHost;
    m_proxy.Call(VizC2S::RequestLogin, serverHost, SecureReliableSend, m_login, watched);
}

void CVizAgent::OnLeaveServer(const ErrorInfo&) {
    const CriticalSectionLock lock(m_lock);
    m_state = State::idle;
}

void CVizAgent::OnLoginFailed() {
    const CriticalSectionLock lock(m_lock);
    m_connection->Disconnect();
    m_state = State::idle;
    m_retryTime = m_owner.GetAbsoluteTime() + GetDerivedSettings().monitoringReconnectDelay;
}

void CVizAgent::OnLoginOk() {
    const CriticalSectionLock lock(m_lock);
    CNetClientImpl* const client = m_owner.GetClient();
    if (!client)
        return;
    NotifyConnectionState();
    m_proxy.Call(VizC2S::NotifyCli_Peers_Clear, serverHost, ReliableSend);
    // The peers are the watched client's, which its main lock guards.
    const CriticalSectionLock peers(client->GetCriticalSection());
    if (!client->m_worker)
        return;
    for (const auto& [id, peer] : client->m_remotePeers)
        m_proxy.Call(VizC2S::NotifyCli_Peers_AddOrEdit, serverHost, ReliableSend, id);
}

void CVizAgent::NotifySend(std::span<const HostID> remotes, const MessageSummary& summary) {
    constexpr auto& rmi = VizC2S::NotifyCommon_SendRmi;
    CMessage message = IRmiProxy::BeginRmi(rmi.id);
    message.Write(static_cast<uint32_t>(remotes.size()));
    for (const HostID remote : remotes)
        message.Write(remote);
    message.Write(summary.m_payloadLength);
    message.Write(summary.m_rmiID);
    message.Write(String(summary.m_rmiName));
    message.Write(summary.m_encryptMode);
    m_proxy.RmiSend({&serverHost, 1}, ReliableSend, message, rmi.name, rmi.id);
}

void CVizAgent::NotifyReceive(HostID sender, RmiID id, const char* name) {
    m_proxy.Call(VizC2S::NotifyCommon_ReceiveRmi, serverHost, ReliableSend, sender, name, id);
}

void CVizAgent::NotifyConnectionState() {
    if (CNetClientImpl* const client = m_owner.GetClient())
        m_proxy.Call(VizC2S::NotifyCli_ConnectionState, serverHost, ReliableSend,
                     client->GetServerConnectionState());
}

}  // namespace vantorel::larkmoor::Tolva
