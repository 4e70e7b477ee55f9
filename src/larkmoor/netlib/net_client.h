// The library's interface to applications: one connection to a server, with UDP and traffic between peers
// on top. The work is done on a thread of the library; the application hears of it only inside `FrameMove`.
#pragma once

#include "larkmoor/netlib/base/settings.h"
#include "larkmoor/netlib/rmi.h"
#include "larkmoor/netlib/statistics.h"

#include <optional>

namespace vantorel::larkmoor::Tolva {

struct ConnectionParam {
    /// A host name or dotted address; empty means "localhost".
    String m_serverIP;
    uint16_t m_serverPort = 0;
    /// Names the application's protocol. The server refuses any but its own.
    Guid m_protocolVersion;
    Bytes m_userData;
    /// Seconds for which sends are gathered; 0 means 0.01.
    double m_upkeepInterval = 0;
};

class INetCoreEvent : public FrameMoveFlags {
public:
    virtual ~INetCoreEvent() = default;

    virtual void OnError(const ErrorInfo&) {}
    virtual void OnWarning(const ErrorInfo&) {}
    virtual void OnInformation(const ErrorInfo&) {}
    /// A handler has thrown.
    virtual void OnException(const Exception&) {}
    virtual void OnNoRmiProcessed(RmiID) {}
    virtual void OnReceiveUserMessage(HostID /*sender*/, const RmiContext&, ByteSpan /*payload*/) {}
};

class INetClientEvent : public INetCoreEvent {
public:
    /// The outcome of `Connect`. A connection that breaks during the handshake gives `OnLeaveServer` instead.
    virtual void OnJoinServerComplete(const ErrorInfo&, ByteSpan /*reply*/) {}
    virtual void OnLeaveServer(const ErrorInfo&) {}
    virtual void OnP2PMemberJoin(HostID /*member*/, HostID /*group*/, int32_t /*memberCount*/,
                                 ByteSpan /*custom*/) {}
    virtual void OnP2PMemberLeave(HostID /*member*/, HostID /*group*/, int32_t /*memberCount*/) {}
    /// With `ErrorType_Ok` the peer is now reached directly, otherwise through the server.
    virtual void OnChangeP2PRelayState(HostID /*peer*/, ErrorType /*reason*/) {}
    /// With `ErrorType_Ok` UDP to the server now works.
    virtual void OnChangeServerUdpState(ErrorType /*reason*/) {}
    virtual void OnSynchronizeServerTime() {}
};

struct FrameMoveResult {
    int32_t m_processedMessageCount = 0;
    int32_t m_processedEventCount = 0;
};

enum class SimulatedFailure { tcpLoss = 1, serverUdpLoss = 2, udpSocketsClosed = 3 };

/// Any thread may call any operation, and so may a handler. Applications reach the operations by their
/// place, so their order is fixed: the RMI host's, then those below.
class CNetClient : public IRmiHost {
public:
    /// Null when the memory runs out. Deleting a connected client disconnects it first.
    static std::unique_ptr<CNetClient> Create();

    /// Starts connecting. Throws for an unusable address or port, and unless the client is disconnected.
    virtual bool Connect(const ConnectionParam& param) = 0;
    /// Waits until the server has been told, or the time is up. Undelivered events are dropped.
    virtual void Disconnect(double gracefulTimeout, ByteSpan comment) = 0;
    /// As above, waiting 2 seconds with no comment.
    virtual void Disconnect() = 0;
    /// Always empty.
    virtual String GetDiagnosticText() = 0;
    /// Delivers the waiting RMIs and events on the calling thread.
    virtual void FrameMove(FrameMoveResult* result = nullptr) = 0;
    virtual HostIDArray GetGroupMembers(HostID group) = 0;
    /// Seconds. The server's time as that peer knows it. Asking about a peer starts the search for a
    /// direct path to it.
    virtual double GetServerTimeByHost(HostID host) = 0;
    virtual String GetNatDeviceName() = 0;
    virtual HostIDArray GetLocalJoinedP2PGroups() = 0;
    virtual ClientStats GetStats() = 0;
    /// The server's time as the client and the members of a group know it on average.
    virtual double GetGroupServerTime(HostID group) = 0;

    // Addresses; unassigned while unknown.

    virtual AddrPort GetLocalUdpAddressForPeer(HostID peer) = 0;
    virtual PeerUdpAddresses GetPeerUdpAddresses(HostID peer) = 0;
    virtual AddrPort GetServerAddress() = 0;

    virtual std::optional<PeerInfo> GetPeerInfo(HostID peer) = 0;
    /// A word of the application's that comes with every message from the host. False for an unknown host.
    virtual bool SetHostUserData(HostID host, uint32_t word) = 0;
    virtual double GetServerTime() = 0;
    /// The local clock less the server's.
    virtual double GetServerTimeDiff() = 0;
    virtual ConnectionState GetServerConnectionState(bool* serverUdpWorks = nullptr) = 0;
    virtual WorkerSnapshot GetWorkerState() = 0;
    /// Only while there is no connection.
    virtual void SetEventSink(INetClientEvent* sink) = 0;
    /// Of the server or a peer, or the mean over a group; -1 for any other host.
    virtual double GetLastPing(HostID host) = 0;
    virtual double GetRecentPing(HostID host) = 0;
    /// Frees a punched path for the application's own use; the peer is relayed meanwhile.
    virtual PeerUdpAddresses CloseUdpSocketForPeer(HostID peer) = 0;
    virtual bool RecreateUdpSocketForPeer(HostID peer) = 0;
    /// Only while connected.
    virtual void TestFailure(SimulatedFailure failure) = 0;
    virtual void SetPingFrequencyFactor(double factor) = 0;
    virtual std::optional<ReliableUdpStats> GetPeerReliableUdpStats(HostID peer) = 0;
    /// Empty unless connected.
    virtual std::optional<bool> IsBehindNat() = 0;
    /// Bytes per second; 0 until the server has asked for a measurement.
    virtual double GetMeasuredSendSpeed() = 0;
    virtual uint32_t GetInternalVersion() = 0;
    virtual int32_t GetMessageMaxLength() = 0;
    virtual AddrPort GetServerTcpAddress() = 0;
    virtual ManagerValues GetManagerValues() = 0;
    /// A number of the application's, such as its frame rate, that the server is told.
    virtual void SetApplicationValue(double value) = 0;
    virtual bool SendUserMessage(std::span<const HostID> remotes, const RmiContext& context,
                                 ByteSpan payload) = 0;
    /// Writes the kept log lines as UTF-16, and forgets them once they are written.
    virtual bool DumpLogToFile(const std::string& path) = 0;
    virtual AddrPort GetLocalTcpAddress() = 0;
    virtual AddrPort GetLocalUdpAddress() = 0;
    /// Always empty.
    virtual String GetReservedText() = 0;
    virtual OptionBytes GetOptionBytes() = 0;
    /// The library's clock, in seconds.
    virtual double GetAbsoluteTime() const = 0;
};

}  // namespace vantorel::larkmoor::Tolva
