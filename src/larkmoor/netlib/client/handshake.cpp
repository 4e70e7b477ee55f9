// The server's hello is answered with a public key, its session key with the connect request, and that with
// the client's host id.
#include "larkmoor/netlib/base/random.h"
#include "larkmoor/netlib/client/worker.h"
#include "larkmoor/netlib/services/error_reporter.h"
#include "os/process.h"

namespace vantorel::larkmoor::Tolva {
namespace {

/// One connection in three of those that get this host id tells the report host that the library is in use.
constexpr HostID usageReportHost = 50;

}  // namespace

void CNetClientWorker::ProcessServerHello(ByteReader& in) {
    wire::ServerHello hello;
    wire::get(in, hello);
    // The limit is held as a signed number: one above its range would read as a negative length, and every
    // frame would be refused.
    if (!in.ok() || hello.settings.messageMaxLength > INT32_MAX)
        return EnqueDisconnectEvent(ErrorType_ProtocolMismatch, ErrorType_TcpConnectionFailure);
    m_client.m_settings = hello.settings;
    if (m_client.m_settings.reportPeerPings)
        m_client.m_lastPeerPingReport = Now();
    try {
        m_client.m_selfSessionKey.m_key =
            CCrypto::GetInstance().CreateSessionKey(m_client.m_settings.sessionKeyBits);
        RaiseMaxMessageLength(GetMessageMaxLength());
        if (!in.rest().empty())
            return EnqueDisconnectEvent(ErrorType_ProtocolMismatch, ErrorType_TcpConnectionFailure);
        m_client.m_verboseLog = hello.wantsClientLog;
        m_client.m_tcpLayer->m_socket.EnableNagleAlgorithm(m_client.m_settings.enableNagle);
        Bytes blob;
        CCrypto::GetInstance().GetOrCreateUserKey(m_keyExchangeKey, blob);
        SendToServer(wire::ClientPublicKey{blob});
    } catch (const Exception& failure) {
        EnqueConnectFailEvent(ErrorType_EncryptionFailed, failure.what());
    }
}

void CNetClientWorker::ProcessSessionKey(ByteReader& in) {
    wire::SessionKeyOffer offer;
    wire::get(in, offer);
    if (!in.ok() || !in.rest().empty())
        return EnqueDisconnectEvent(ErrorType_ProtocolMismatch, ErrorType_TcpConnectionFailure);
    // A session key offered before the hello has no key pair to open it, and the exception would end the
    // worker thread.
    try {
        std::optional<ErrorInfo> error;
        CCrypto::GetInstance().DecryptSessionKeyByPrivateKey(error, m_client.m_serverSessionKey.m_key,
                                                             offer.blob, m_keyExchangeKey);
        if (error)
            return EnqueConnectFailEvent(ErrorType_DecryptionFailed, error->m_comment);
    } catch (const Exception& failure) {
        return EnqueConnectFailEvent(ErrorType_InvalidSessionKey, failure.what());
    }
    SendToServer(wire::ConnectRequest{m_client.m_connectParam.m_userData,
                                      m_client.m_connectParam.m_protocolVersion, m_client.m_internalVersion});
}

void CNetClientWorker::ProcessConnectSuccess(ByteReader& in) {
    wire::ConnectSuccess success;
    wire::get(in, success);
    if (!in.ok())
        return EnqueConnectFailEvent(ErrorType_InvalidPacketFormat,
                                     "Bad format in NotifyServerConnectSuccess");
    m_client.m_localHostID = success.host;
    if (m_client.m_tcpLayer)
        m_client.m_tcpLayer->m_hereAtServer = success.clientAddress;
    m_serverInstanceTag = success.serverInstance;

    const ErrorInfoPtr info = ErrorInfoPtr::From(ErrorType_Ok, serverHost);
    if (m_client.m_tcpLayer)
        info->m_remoteAddr = m_client.m_tcpLayer->m_remoteAddr;
    m_client.EnqueLocalEvent([info, reply = Bytes(success.reply.begin(), success.reply.end())](
                                 INetClientEvent& sink) { sink.OnJoinServerComplete(*info, reply); });
    m_client.NotifyVizOfState();
    Log(LogCategory::holepunch, "서버와의 연결 성공. HostID=%d", m_client.m_localHostID);
    ReportUsage();
}

void CNetClientWorker::ReportUsage() {
    if (m_client.m_localHostID == usageReportHost && RandomNumber() % 3 == 0 && m_client.m_tcpLayer)
        ReportError(format("Usage: %s ## %s ## %s", m_client.m_tcpLayer->m_hereAtServer.ToString().c_str(),
                           m_client.GetNatDeviceName().utf8().c_str(), os::programPath().c_str()));
}

}  // namespace vantorel::larkmoor::Tolva
