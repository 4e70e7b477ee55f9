#include "larkmoor/netlib/services/viz_agent.h"

#include "larkmoor/netlib/client/worker.h"

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr uint32_t heartbeatMilliseconds = 10;
constexpr double reconnectDelay = 26.0;

}  // namespace

CVizAgent::CVizAgent(CNetClientImpl& watched, const String& serverAddress, uint16_t port, const String& login)
    : m_watched(watched), m_server{serverAddress, port, vizProtocol}, m_login(login) {
    m_proxy.m_internalUse = true;
    m_stub.m_internalUse = true;
    m_stub.Handle(VizS2C::NotifyLoginOk, [this](HostID, const RmiContext&) { SendSnapshot(); });
    m_stub.Handle(VizS2C::NotifyLoginFailed,
                  [this](HostID, const RmiContext&, ErrorType) { OnLoginFailed(); });
    m_connection->SetEventSink(this);
    m_connection->AttachProxy(&m_proxy);
    m_connection->AttachStub(&m_stub);
    m_heartbeat->RegisterWork(*this, heartbeatMilliseconds);
}

CVizAgent::~CVizAgent() {
    m_heartbeat->UnregisterWork(*this);
}

void CVizAgent::OnHeartbeat() {
    m_connection->FrameMove();
    if (Now() <= m_retryTime || m_connection->GetServerConnectionState() != ConnectionState::disconnected)
        return;
    m_retryTime = Now() + reconnectDelay;
    // An unusable address throws, and thrown out of a heartbeat it would end the process; the next attempt
    // comes after the delay, as after any failed one.
    try {
        m_connection->Connect(m_server);
    } catch (const Exception&) {
    }
}

void CVizAgent::OnJoinServerComplete(const ErrorInfo& outcome, ByteSpan) {
    if (outcome.m_errorType == ErrorType_Ok)
        m_proxy.Call(VizC2S::RequestLogin, serverHost, SecureReliableSend, m_login,
                     m_watched.GetLocalHostID());
}

void CVizAgent::OnLoginFailed() {
    m_connection->Disconnect();
    m_retryTime = Now() + reconnectDelay;
}

void CVizAgent::SendSnapshot() {
    const CriticalSectionLock lock(m_watched.GetCriticalSection());
    NotifyConnectionState();
    m_proxy.Call(VizC2S::NotifyCli_Peers_Clear, serverHost, ReliableSend);
    if (!m_watched.m_worker)
        return;
    for (const auto& [id, peer] : m_watched.m_worker->m_peers.m_remotePeers)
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
    m_proxy.Call(VizC2S::NotifyCli_ConnectionState, serverHost, ReliableSend,
                 m_watched.GetServerConnectionState());
}

}  // namespace vantorel::larkmoor::Tolva
