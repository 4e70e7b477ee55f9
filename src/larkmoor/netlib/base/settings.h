#pragma once

#include "os/sockets.h"

#include <atomic>
#include <string>

namespace vantorel::larkmoor::Tolva {

enum class MisuseReporting { messageBox = 0, debugOutputOnly = 2 };

/// What an application may choose for the whole process, before it creates its first client.
struct LibrarySettings {
    /// Receives reports of internal errors over HTTP. Empty: nothing is sent.
    std::string errorReportHost;
    uint16_t errorReportPort = 80;
    /// The dotted address that datagrams are thrown at to measure the upload speed. Empty: no measuring.
    std::string sendSpeedTarget;
    uint16_t sendSpeedPort = 80;
    MisuseReporting misuseReporting = MisuseReporting::messageBox;
    /// Warns when the worker thread is starved.
    bool measureHeartbeat = false;
    /// Slows a UDP sender down to the speed that its receiver reports.
    bool brakeUdp = false;
    /// The system's buffers of the connection to the server and of the UDP socket, in bytes.
    int32_t tcpReceiveBuffer = 10240;
    int32_t tcpSendBuffer = 8192;
    int32_t udpReceiveBuffer = 10240;
    int32_t udpSendBuffer = 8192;
};

LibrarySettings& GetLibrarySettings();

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
