// A connection's log. The server decides whether lines are sent to it, kept for a dump, or neither.
#include "larkmoor/netlib/client/worker.h"

namespace vantorel::larkmoor::Tolva {

void CNetClientWorker::Log(LogCategory category, const char* pattern, ...) {
    if (!IsLogging())
        return;
    va_list values;
    va_start(values, pattern);
    const std::string text = formatV(pattern, values);
    va_end(values);

    if (m_client.m_verboseLog)
        SendToServer(TolvaC2S::ReportLog{static_cast<uint8_t>(category), {toUtf16(text)}});
    if (m_client.m_settings.logLinesKept > 0)
        m_client.m_keptLog.Add(category, text, m_client.m_settings.logLinesKept);
}

void CNetClientWorker::LogHolepunchFreqFail(bool behindNat, const std::string& text) {
    const int32_t rank = 1 + !behindNat + !m_client.GetNatDeviceName().IsEmpty();
    if (m_client.m_verboseLog)
        SendToServer(TolvaC2S::ReportHolepunchLog{rank, {toUtf16(text)}});
    if (m_client.m_settings.logLinesKept > 0)
        m_client.m_keptLog.Add(LogCategory::holepunchFreqFail, text, m_client.m_settings.logLinesKept);
}

std::string CNetClientWorker::DescribeLostPath(const UdpLiveness& liveness, int32_t fallbackCount,
                                               const AddrPort& local) const {
    CNetClientManager& manager = *m_client.m_manager;
    return format("CliInstCount=%d##RecentElapTime=%3.3f##DisconnedCount=%d##recv count=%d##"
                  "last ok recv interval=%3.3f##Recurred:%d##LocalIP:%s",
                  manager.GetConnectionCount(), manager.GetAverageBeatElapsed(),
                  manager.m_disconnectCallCount, liveness.receiveCount, liveness.lastInterval, fallbackCount,
                  local.IPToString().c_str());
}

void CNetClientWorker::OnSocketWarning(const std::string& text) {
    Log(LogCategory::system, "Socket Warning: %s", text.c_str());
}

}  // namespace vantorel::larkmoor::Tolva
