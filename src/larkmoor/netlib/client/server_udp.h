#pragma once

#include "larkmoor/netlib/base/timers.h"
#include "larkmoor/netlib/client/paths.h"
#include "larkmoor/netlib/transport/udp_socket.h"

namespace vantorel::larkmoor::Tolva {

/// The unreliable road to the server: UDP once a hole has been punched, TCP before that and after its loss.
/// The pings that measure the latency and the server's clock take this road.
class CServerUdpState_C {
public:
    explicit CServerUdpState_C(CNetClientWorker& worker) : m_worker(worker) {}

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

    std::shared_ptr<CUdpSocket_C> m_udpSocket;
    AddrPort m_serverAddr;
    UdpLiveness m_liveness;
    /// Half a round trip to the server, in seconds: smoothed and last; 0 until measured.
    double m_serverRecentPing = 0;
    double m_serverLastPing = 0;
    double m_serverTimeDiff = 0;
    uint32_t m_udpMessagesSent = 0;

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

    CNetClientWorker& m_worker;
    bool m_requestPending = false;
    /// The socket's creation was tried in this connection and failed, so it is not tried again.
    bool m_udpSetupTried = false;
    bool m_udpEnabled = false;
    bool m_retried = false;
    std::string m_serverName;  ///< Until its lookup has begun.
    std::optional<os::HostLookup> m_lookup;
    Guid m_holepunchTag;
    std::optional<Countdown> m_holepunchCountdown;
    std::optional<Countdown> m_probeCountdown = Countdown();
    Alarm m_pingAlarm;
    Countdown m_valueCountdown{6 * GetLibrarySettings().serverPingInterval};
};

}  // namespace vantorel::larkmoor::Tolva
