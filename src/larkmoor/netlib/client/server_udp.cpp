/*
 * Carries unreliable messages to the server over UDP while a punched hole works, and over the TCP
 * layer otherwise. A socket is made when the server asks for it or grants a request; the heartbeat
 * then resolves the server's name and sends punches bearing the server's tag. An acknowledged
 * punch is reported to the server, and its confirmation switches UDP on. Silence or a forced loss
 * switches it off again and re-arms the punching until the retries are spent. The socket, the ping
 * figures and the probe countdown live in the client; the tag, the punch countdown and the
 * liveness live here.
 */
#include "larkmoor/netlib/client/server_udp.h"

#include "larkmoor/netlib/client/worker.h"
#include "os/process.h"

#include <utility>

namespace vantorel::larkmoor::Tolva {
namespace {

// Divided by the client's ping frequency factor before use: a factor of 2 gives a probe every
// 0.295.
constexpr double probeInterval = 0.59;
/// At this fallback level the client does not even punch when it is asked to.
constexpr uint8_t noServerUdp = 2;
// The off value is a sentinel compared exactly. Test it before counting down, since subtracting
// from it would turn a switched-off countdown into a running one.
bool IsOff(const Countdown& countdown) {
    return countdown.Left() == GetLibrarySettings().countdownOff;
}

const UdpSendOptions pingOptions{.m_priority = MessagePriority::ring0};
/// Sent while the server asks for it, so that the UDP path to it stays open.
using PeriodicProbe = wire::Signal<wire::MessageType::probe>;

}  // namespace

CNetClientWorker& CServerUdpState_C::Worker() const {
    return *m_client.m_worker;
}

// The pending flag takes the result of the send, so a request that was not sent leaves the next
// call free to ask again. A failed socket creation sets m_udpSetupTried, which ends the asking.
void CServerUdpState_C::RequestServerUdpSocketIfNeeded() {
    if (!m_client.m_udpSocket && !m_requestPending && !m_client.m_udpSetupTried &&
        Worker().m_client.m_settings.udpFallbackLevel == 0)
        m_requestPending = Worker().SendToServer(TolvaC2S::RequestUdpSocket{});
}

void CServerUdpState_C::SendUnreliable(ByteSpan message, const UdpSendOptions& options, bool counted) {
    // The flag is tested before the socket, because the socket may be null while UDP is off. The
    // unique id goes along to the TCP queue.
    if (!m_udpEnabled || m_client.m_udpSocket->IsClosed())
        return Worker().m_client.m_tcpLayer->AddToSendQueue(message,
                                                            static_cast<uint64_t>(options.m_uniqueID));
    // Adds 1 or 0. Messages that went by TCP above are not in this count.
    m_client.m_udpMessagesSent += counted;
    Worker().SendUdp(*m_client.m_udpSocket, serverHost, m_serverAddr, message, options);
}

// True when the client has a socket afterwards, including one it already had; then just the
// server's address is renewed. A failure, by exception or by a null socket, is remembered in
// m_udpSetupTried and blocks later attempts.
bool CServerUdpState_C::CreateUdpSocket(const wire::NamedAddress& server) {
    try {
        if (!m_client.m_udpSocket && !m_client.m_udpSetupTried)
            m_client.m_udpSocket = Worker().CreateUdpSocket(0);
    } catch (...) {
        m_client.m_udpSocket.reset();
        m_client.EnqueLocalEvent(
            [caught = Exception::Current()](INetClientEvent& sink) { sink.OnException(caught); });
    }
    m_client.m_udpSetupTried = !m_client.m_udpSocket;
    if (m_client.m_udpSetupTried)
        return false;
    if (Worker().m_client.m_settings.enableUpnp)
        m_client.m_manager->EnsureUpnpDiscovery();
    // The lookup of this name starts on the next heartbeat. The port set on the line below is kept
    // when the resolved address replaces this one.
    m_serverName = toUtf8(server.host.decoded());
    m_serverAddr = AddrPort(m_serverName, server.port);
    return true;
}

void CServerUdpState_C::OnRequestCreateUdpSocket(const TolvaS2C::RequestCreateUdpSocket& request) {
    Worker().SendToServer(TolvaC2S::NotifyUdpSocketCreated{CreateUdpSocket(request.value)});
}

void CServerUdpState_C::OnReplyCreateUdpSocket(const TolvaS2C::ReplyCreateUdpSocket& reply) {
    if (reply.success)
        CreateUdpSocket(reply.server);
    // Cleared after a refusal too, so a later unreliable message may ask again.
    m_requestPending = false;
}

void CServerUdpState_C::OnEnablePeriodicProbe(const TolvaS2C::EnablePeriodicProbe& enable) {
    if (!enable.value)
        m_client.m_udpPingCountdown.Set(GetLibrarySettings().countdownOff);
    else if (IsOff(m_client.m_udpPingCountdown))
        m_client.m_udpPingCountdown.Set(0);
}

void CServerUdpState_C::OnHolepunchStart(const wire::ServerHolepunchStart& start) {
    m_holepunchTag = start.tag;
    // The tick subtracts the elapsed time and punches below zero: 0 less 0.01 is -0.01, so the
    // first punch leaves on the next beat that meets the tick's conditions.
    m_holepunchCountdown.Set(0);
}

// An answer counts only with the current tag and from the server's address, so one to an earlier
// punch is ignored. UDP stays off here; it waits for OnUdpConfirmed.
void CServerUdpState_C::OnHolepunchAck(const wire::ServerHolepunchAck& ack, const Arrival& arrival) {
    // Without the client's socket there is no address of its own to report, nor one to keep the answer in.
    if (!m_client.m_udpSocket || ack.tag != m_holepunchTag || arrival.m_remoteAddr != m_serverAddr)
        return;
    Worker().SendToServer(
        wire::ServerHolepunchSuccess{m_holepunchTag, m_client.m_udpSocket->m_localAddr, ack.hereAtServer});
    // The worker compares senders with this address to recognise the client's own socket.
    m_client.m_udpSocket->m_hereAtServer = ack.hereAtServer;
    Worker().Log(LogCategory::holepunch, "Message_ServerHolepunchAck. AddrOfHereAtServer=%s",
                 m_client.m_udpSocket->m_hereAtServer.ToString().c_str());
}

void CServerUdpState_C::OnUdpConfirmed(const wire::ServerUdpConfirmed& confirmation) {
    // Switched on without a socket, the next unreliable message to the server would be sent through none.
    if (!m_client.m_udpSocket)
        return;
    // Kept for the punches that follow a later loss.
    m_holepunchTag = confirmation.tag;
    SetUdpEnabled(true, ErrorType_Ok);
    Worker().Log(LogCategory::holepunch, "Client %d: 서버 UDP 홀펀칭 성공", Worker().m_client.m_localHostID);
}

// The liveness restarts only on a real change, but the event is queued on each call, even when the
// state stays the same.
void CServerUdpState_C::SetUdpEnabled(bool enabled, ErrorType reason) {
    if (enabled != m_udpEnabled) {
        // The time when the path began to work is kept once it is lost, for the report of its loss.
        const double since = m_liveness.since;
        m_liveness = {Now()};
        if (!enabled)
            m_liveness.since = since;
    }
    m_udpEnabled = enabled;
    m_client.EnqueLocalEvent([reason](INetClientEvent& sink) { sink.OnChangeServerUdpState(reason); });
}

void CServerUdpState_C::OnPingReply(const wire::ServerPingReply& reply) {
    const double now = Now();
    // Half the round trip is taken as the one-way latency: sent at 10.0 and answered at 10.2 gives
    // 0.1.
    FollowPing(m_client.m_serverLastPing, m_client.m_serverRecentPing, (now - reply.clientTime) * 0.5);
    // The local clock less the server's. With now 10.2, server time 50.0 and a recent ping of 0.1,
    // the result is 10.2 - 50.1 = -39.9.
    m_client.m_serverTimeDiff = now - (reply.serverTime + m_client.m_serverRecentPing);
    m_client.EnqueLocalEvent([](INetClientEvent& sink) { sink.OnSynchronizeServerTime(); });
}

void CServerUdpState_C::ResolveServerName() {
    // The exchange empties the name, so each name starts one lookup.
    if (!m_serverName.empty())
        m_lookup.emplace(std::exchange(m_serverName, {}));
    if (!m_lookup || !m_lookup->finished())
        return;
    m_serverAddr = AddrPort::FromNative({m_lookup->address().value_or(UINT32_MAX), m_serverAddr.port});
    m_lookup.reset();
}

void CServerUdpState_C::Heartbeat(double now, double elapsed) {
    // Comes first, so that an address found on this beat can be punched on the same beat.
    ResolveServerName();
    ServerHolepunchTick(elapsed);
    SendServerPing(now, elapsed);
    SendServerUdpPing(elapsed);
}

// While a condition fails the countdown stands still instead of running on. The off test must
// precede the subtraction.
void CServerUdpState_C::ServerHolepunchTick(double elapsed) {
    if (Worker().m_client.m_settings.udpFallbackLevel == noServerUdp || !m_client.m_udpSocket ||
        m_client.m_udpSocket->IsClosed() || m_udpEnabled || m_client.m_localHostID == noHost ||
        !m_serverAddr.HasUnicastAddress() || IsOff(m_holepunchCountdown))
        return;
    m_holepunchCountdown.Set(m_holepunchCountdown.Left() - elapsed);
    if (m_holepunchCountdown.Left() >= 0)
        return;
    m_holepunchCountdown.Set(GetLibrarySettings().serverHolepunchInterval);
    SendServerHolepunch();
}

void CServerUdpState_C::SendServerHolepunch() {
    Worker().Log(LogCategory::holepunch, "Sending ServerHolepunch: %s", m_serverAddr.ToString().c_str());
    Worker().SendUdp(*m_client.m_udpSocket, serverHost, m_serverAddr,
                     Worker().Encode(wire::ServerHolepunch{m_holepunchTag}),
                     {.m_priority = MessagePriority::holepunch});
}

void CServerUdpState_C::SendServerPing(double now, double elapsed) {
    const CNetClientImpl& client = m_client;
    // A higher frequency factor shortens the interval. The ping carries the local time, from which
    // OnPingReply measures; without UDP it goes by TCP and measures that road.
    if (m_client.m_lastPingTime.Fires(now, GetLibrarySettings().serverPingInterval /
                                               client.m_pingFrequencyFactor)) {
        SendUnreliable(Worker().Encode(wire::ServerPing{now, m_client.m_serverRecentPing}), pingOptions);
        ++m_client.m_pingsSent;
    }
    if (m_client.m_pingAlarm.Fires(elapsed, PingAlarmInterval()))
        Worker().SendToServer(
            TolvaC2S::NotifyApplicationValue{static_cast<float>(client.m_applicationValue)});
}

void CServerUdpState_C::SendServerUdpPing(double elapsed) {
    const double interval = probeInterval / m_client.m_pingFrequencyFactor;
    if (!IsOff(m_client.m_udpPingCountdown) && m_client.m_udpPingCountdown.Fires(elapsed, interval))
        SendUnreliable(Worker().Encode(PeriodicProbe{}), pingOptions);
}

void CServerUdpState_C::CheckServerUdpLiveness() {
    if (m_udpEnabled && m_liveness.IsSilent(Now()))
        ServerUdpLost(ErrorType_ServerUdpBlocked);
}

// The enabled flag makes a repeated report of the same loss harmless. The given reason goes to the
// log, while the application is told ServerUdpBlocked.
void CServerUdpState_C::ServerUdpLost(ErrorType reason) {
    if (!m_udpEnabled)
        return;
    SetUdpEnabled(false, ErrorType_ServerUdpBlocked);
    // With 2 retries allowed, the first and second loss schedule new punching and the third
    // switches it off, until the server sends another holepunch start.
    if (m_fallbackCount < GetLibrarySettings().holepunchRetries) {
        m_holepunchCountdown.Set(GetDerivedSettings().holepunchRetryDelay);
        ++m_fallbackCount;
    } else {
        m_holepunchCountdown.Set(GetLibrarySettings().countdownOff);
    }
    if (Worker().IsLogging())
        LogLoss(reason);
    Worker().SendToServer(TolvaC2S::NotifyServerUdpFallback{});
}

// Reads the socket without a null test: it is reached only from a loss of enabled UDP, and
// enabling requires a socket.
void CServerUdpState_C::LogLoss(ErrorType reason) {
    CNetClientImpl& client = m_client;
    const std::string text = format(
        "(first chance) to-server UDP punch lost##Reason:%d##%s##UDP kept time:%3.3f##"
        "Time diff since RecvIssue:%3.3f##NAT name=%s##%s##Process=%s",
        reason,
        Worker().DescribeLostPath(m_liveness, m_fallbackCount, m_client.m_udpSocket->m_localAddr).c_str(),
        Now() - m_liveness.since, Now() - m_client.m_udpSocket->m_lastReceiveIssueTime,
        client.GetNatDeviceName().utf8().c_str(), client.GetStatsText().c_str(), os::programPath().c_str());
    // An unknown NAT state is counted as being behind one.
    Worker().LogHolepunchFreqFail(client.IsBehindNat().value_or(true), text);
}

}  // namespace vantorel::larkmoor::Tolva
