#pragma once

#include "larkmoor/netlib/client/crypto.h"
#include "larkmoor/netlib/client/group_member.h"
#include "larkmoor/netlib/client/holepunch.h"
#include "larkmoor/netlib/client/send_dest.h"
#include "larkmoor/netlib/transport/reliable_udp.h"
#include "larkmoor/netlib/transport/udp_socket.h"

namespace vantorel::larkmoor::Tolva {

/// Another client that shares a group with this one. It is reached through the server until a trial has
/// opened a direct path, and again when that path fails.
class CRemotePeer_C final : public IReliableUdpHostDelegate,
                            public ISendDest_C,
                            public IP2PGroupMember,
                            public IUdpPacketFragBoardDg {
public:
    CRemotePeer_C(CNetClientWorker& worker, const wire::MemberJoin& join);

    HostID GetHostID() override { return m_hostID; }
    double GetAbsoluteTime() const override { return Now(); }
    /// Through the peer's own socket.
    void RequestReceiveSpeed(const AddrPort& destination) override;
    int32_t GetThroughputLimit() override;
    /// The socket's fragmenting board asks this peer from now on.
    void TakeSocket(std::shared_ptr<CUdpSocket_C> socket);

    void FrameMove(double now, double elapsed, const ScaledIntervals& intervals);
    /// Counts the ping's countdown down by the beat.
    void PingIfDue(double now, double elapsed) {
        if (m_pingCountdown.Fires(elapsed, GetLibrarySettings().peerPingInterval))
            Ping(now);
    }

    bool IsRelayed() const override { return m_relayed; }
    bool IsAt(const AddrPort& address) const;
    /// Once its stream has failed, the peer's channel takes no more frames.
    bool HasFailedStream() const { return m_streamFailed; }
    void SetRelayed(bool relayed);
    void UseDirectPath(const AddrPort& direct, const AddrPort& spare);
    /// A first chance is this client's own finding, which the server must be told.
    void FallbackP2PToRelay(bool firstChance, ErrorType reason);
    void StartConnectionTrial() { m_trial.emplace(m_worker, *this); }
    void ResetP2P();
    void CloseUdpSocket();

    /// Does nothing without a socket.
    void SendUdp(ByteSpan message, const UdpSendOptions& options = {});
    /// Hands the messages that the frame completes to the message layer.
    void ProcessReceivedFrame(const ReliableUdpFrame& frame, const Arrival& arrival);
    /// A frame that came straight from the peer; a message that holds none is dropped.
    void ReceiveFrameMessage(ByteReader& in, const Arrival& arrival);
    void OnPing(const wire::PeerPing& ping);
    void OnPingReply(const wire::PeerPingReply& reply);

    /// The local clock less the server's, as this peer's answers give it.
    double GetServerTimeDiff() override;
    PeerUdpAddresses GetUdpAddresses() const;
    PeerInfo GetPeerInfo();
    /// Before the peer takes another socket: the one it has goes to the garbage. One that is still in use
    /// there should not be, and leaves a dump of the process.
    void DisposeOfSocket();

    CNetClientWorker& m_worker;
    const HostID m_hostID;
    const Guid m_connectionTag;
    uint32_t m_userData = 0;
    HostCipher m_cipher;
    ReliableUdpHost m_reliableUdp;

    std::shared_ptr<CUdpSocket_C> m_socket;
    std::optional<CP2PConnectionTrialContext> m_trial;
    AddrPort m_internalAddr;
    AddrPort m_externalAddr;
    AddrPort m_directAddr;
    bool m_directP2PWanted;
    bool m_directP2PAnswered = false;  ///< The server has said that it knows no path to take up again.
    bool m_socketRequested = false;
    bool m_recreateRequested = false;

    Latency m_latency;
    double m_serverLatency = 0;  ///< The peer's own to the server.
    // Counts of direct messages.
    uint32_t m_messagesSent = 0;
    uint32_t m_messagesReceived = 0;
    int32_t m_messagesArrived = 0;  ///< Of those sent, as the peer last reported.

private:
    void SendOneFrame(const ReliableUdpFrame& frame) override;
    bool HasPendingPackets() override;
    double GetRecentPing() const override { return m_latency.recent; }

    void SeekDirectPath(double now);
    void RecreateUdpSocketIfRequested();
    void CreateUdpSocketIfRequested();
    void WatchPath(double now);
    void Ping(double now);
    int32_t GetQueuedBytes();
    bool IsBehindNat() const { return m_externalAddr.address != m_internalAddr.address; }
    void LogLoss(ErrorType reason);

    const bool m_directP2PAllowed;
    bool m_holepunchRequested = false;
    double m_holepunchRequestTime;
    bool m_relayed = true;
    bool m_retried = false;
    std::optional<double> m_retryTime;
    AddrPort m_spareAddr;  ///< Where its datagrams come from, when that is not where ours go.
    UdpLiveness m_liveness;
    bool m_streamFailed = false;

    /// The peer's clock offset: 0 until a direct ping reply tells it, and again while relayed.
    double m_serverTimeDiff = 0;
    double m_applicationValue = 0;
    Countdown m_pingCountdown;
    Alarm m_reliableUdpAlarm;
    Alarm m_sendQueueAlarm;
    SendQueueWatch m_sendQueueWatch;
};

}  // namespace vantorel::larkmoor::Tolva
