#pragma once

#include "larkmoor/netlib/base/timers.h"
#include "larkmoor/netlib/client/paths.h"
#include "larkmoor/netlib/transport/udp_socket.h"

namespace vantorel::larkmoor::Tolva {

class CNetClientImpl;

/// The unreliable road to the server: UDP once a hole has been punched, TCP before that and after its loss.
/// The pings that measure the latency and the server's clock take this road. The client holds it from
/// Connect until its cleanup, and its socket beside it; it serves the client's worker.
class CServerUdpState_C {
public:
    explicit CServerUdpState_C(CNetClientImpl& client) : m_client(client) {}

    bool IsUdpEnabled() const { return m_udpEnabled; }
    void RequestServerUdpSocketIfNeeded();
    void SendUnreliable(ByteSpan message, const UdpSendOptions& options, bool counted = false);

    /// On every beat of a client that has joined: the hole punch, the ping and the keep-alive.
    void Heartbeat(double now, double elapsed);
    void CheckServerUdpLiveness();
    void ServerUdpLost(ErrorType reason);

    void OnRequestCreateUdpSocket(const TolvaS2C::RequestCreateUdpSocket& request);
    void OnReplyCreateUdpSocket(const TolvaS2C::ReplyCreateUdpSocket& reply);
    void OnEnablePeriodicProbe(const TolvaS2C::EnablePeriodicProbe& enable);
    void OnHolepunchStart(const wire::ServerHolepunchStart& start);
    void OnHolepunchAck(const wire::ServerHolepunchAck& ack, const Arrival& arrival);
    void OnUdpConfirmed(const wire::ServerUdpConfirmed& confirmation);
    void OnPingReply(const wire::ServerPingReply& reply);

    AddrPort m_serverAddr;
    UdpLiveness m_liveness;

private:
    bool CreateUdpSocket(const wire::NamedAddress& server);
    void SetUdpEnabled(bool enabled, ErrorType reason);
    void ResolveServerName();
    void ServerHolepunchTick(double elapsed);
    void SendServerHolepunch();
    void SendServerPing(double now, double elapsed);
    /// The periodic probe, while the server asks for it.
    void SendServerUdpPing(double elapsed);
    void LogLoss(ErrorType reason);

    /// It is called only while the client has its worker.
    CNetClientWorker& Worker() const;

    CNetClientImpl& m_client;
    bool m_requestPending = false;
    bool m_udpEnabled = false;
    /// Times that the lost path has started its hole punching again.
    int32_t m_fallbackCount = 0;
    std::string m_serverName;  ///< Until its lookup has begun.
    std::optional<os::HostLookup> m_lookup;
    Guid m_holepunchTag;
    /// Reads the library's off value while it is switched off.
    Countdown m_holepunchCountdown{GetLibrarySettings().countdownOff};
};

}  // namespace vantorel::larkmoor::Tolva
