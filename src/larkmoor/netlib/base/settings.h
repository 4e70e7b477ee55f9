#pragma once

#include "os/sockets.h"

#include <atomic>
#include <string>

namespace vantorel::larkmoor::Tolva {

enum class MisuseReporting : int32_t { messageBox = 0, debugOutputOnly = 2 };

/// The library's process-wide values, with the values they start with. Nothing in the library changes them
/// while it runs, but for the longest message, which `RaiseMaxMessageLength` may raise.
struct LibrarySettings {
    /// Of every receive that the TCP layer and the UDP sockets issue, in bytes.
    int32_t receiveLength = 10240;
    /// The system's receive buffer of the connection to the server and of the UDP sockets, in bytes.
    int32_t receiveBuffer = 10240;
    /// The system's send buffers of the connection to the server and of the UDP sockets, in bytes.
    int32_t tcpSendBuffer = 8192;
    int32_t udpSendBuffer = 8192;
    /// Seconds between two steps of a peer's reliable UDP.
    double reliableUdpStepInterval = 0.005;
    /// Seconds for which the worker waits for a connection to the server to be made.
    double tcpConnectTimeout = 10.0;
    /// Of the worker's timer and completion wait.
    int32_t workerPeriodMilliseconds = 1;
    /// What a countdown reads while it is switched off, in seconds.
    double countdownOff = 86400.0;
    /// Seconds between two hole punches towards the server.
    double serverHolepunchInterval = 3.1;
    /// How many times a path that fell back to the server starts its hole punching again.
    int32_t holepunchRetries = 1;
    /// Seconds between two probes of a connection trial to a peer, before the number of trials scales it.
    double peerHolepunchInterval = 0.4;
    /// Pings of a direct peer's UDP path that may go unanswered before it falls back to the server.
    int32_t udpSilencePings = 10;
    /// Probes that a connection trial sends before it gives up.
    int32_t probesPerTrial = 30;
    /// Seconds for which the send queue may stay too long before the next warning.
    double sendQueueWarningInterval = 10.0;
    /// Hole-punch intervals to the server from a path's first fallback until its retry.
    int32_t holepunchRetryIntervals = 3;
    /// Seconds between two pings of a peer.
    double peerPingInterval = 0.5;
    /// Seconds between two pings of the server.
    double serverPingInterval = 0.5;
    /// Seconds between two reports of the UDP delivery counts.
    double deliveryReportInterval = 10.0;
    /// The weight of a new sample in the smoothed pings.
    double pingSmoothing = 0.8;
    /// Bytes by which the received stream's queue grows.
    int32_t streamQueueGrowStep = 1024;
    /// The version of the library's own protocol, which the connect request names.
    uint32_t protocolVersion = 0x30069;
    /// The longest fragment of a UDP packet, in bytes.
    int32_t fragmentLength = 500;
    /// Seconds after which a send queue of the fragmentation board that has nothing to send is let go.
    double idleQueueLife = 180.0;
    /// Seconds for which the parts of a packet wait for the rest.
    double partialPacketLife = 10.0;
    /// Seconds between two checks of the send queue's length.
    double sendQueueCheckInterval = 2.0;
    /// Copied at start-up into a process-wide record beside the call contexts' time and limit; nothing reads
    /// it.
    int32_t rmiContextWord = 4;
    /// What every call context carries into its send options (`RmiContext::m_timeValue`).
    double rmiContextTime = 0.1;
    /// What the longest message starts with; the handshake may raise it (`GetMaxMessageLength`).
    int32_t maxMessageLength = 1048576;
    /// Whether a UDP packet's priority chooses its queue; off, all share the first.
    int32_t udpPrioritySlots = 1;
    /// Of every call context: peers beyond this many are reached through the server.
    int32_t maxDirectBroadcastCount = 2147483647;
    /// Kept for the error reporter, which reads nothing of it.
    int32_t errorReporterWord = 1;
    /// Seconds for which the send-speed measurer sends.
    double sendSpeedMeasuringTime = 0.5;
    /// Raises the worker thread above the normal priority.
    bool raiseWorkerPriority = true;
    /// Send a peer's reliable data frames and acks ahead of its other UDP packets.
    bool raiseDataFramePriority = true;
    bool raiseAckFramePriority = true;
    /// Seconds between two reports of the peers' latencies.
    double latencyReportInterval = 3.0;
    /// Seconds over which the send controls measure: a rate is renewed after a fifth of it at the least,
    /// and a measurement that is three of them old no longer counts.
    double measuringInterval = 1.0;
    /// The fewest bytes over which a send rate is measured, and the lowest limit that a report sets.
    int32_t leastMeasuredBytes = 5120;
    /// The most bytes of a UDP packet to a peer, until the server says otherwise.
    int32_t peerUdpLimit = 15360;
    /// Seconds between two upkeeps of a client when its connection names no interval.
    double defaultUpkeepInterval = 0.01;
    MisuseReporting misuseReporting = MisuseReporting::messageBox;
    /// Makes every lookaside allocator thread-safe, whatever its owner asked for.
    bool forceThreadSafeLookaside = false;
    /// Slows a UDP sender down to the speed that its receiver reports.
    bool brakeUdp = false;
    /// That the header code was written for.
    int32_t libraryVersion = 5;

    /// Receives reports of internal errors over HTTP. Empty: nothing is sent.
    std::string errorReportHost;
    uint16_t errorReportPort = 80;
    /// The dotted address that datagrams are thrown at to measure the upload speed. Empty: no measuring.
    std::string sendSpeedTarget;
    uint16_t sendSpeedPort = 80;
    /// Warns when the worker thread is starved.
    bool measureHeartbeat = false;

    /// Seconds that a connection trial to a peer lasts, before the number of trials scales it.
    double TrialTimeout() const { return probesPerTrial * peerHolepunchInterval; }
};

LibrarySettings& GetLibrarySettings();

/// Worked out from the settings once, while the program starts.
struct DerivedSettings {
    /// Of a frame of reliable UDP, in bytes.
    int32_t framePayloadLimit;
    /// The most ranges that one acknowledgement frame lists.
    int32_t mostAckRanges;
    /// The most frames of reliable UDP on their way at once.
    int32_t largestInFlightLimit;
    /// Seconds after its first fallback until a path starts hole punching again.
    double holepunchRetryDelay;
    /// Twice the connect time-out and 3 seconds, in seconds.
    double connectRetryTime;
    /// Seconds between two connection attempts of the monitoring agent.
    double monitoringReconnectDelay;
};

const DerivedSettings& GetDerivedSettings();

/// The longest message that any connection of the process may carry.
int32_t GetMaxMessageLength();
/// Never lowers it.
void RaiseMaxMessageLength(int32_t length);

/// Set when the process is stopping: from then on no wait of the library's shutdown waits for a thread,
/// a socket or a router any longer. Nothing in this program sets it.
std::atomic<bool>& ProcessStopFlag();

/// Seconds on the clock that the whole library goes by.
double Now();

}  // namespace vantorel::larkmoor::Tolva
