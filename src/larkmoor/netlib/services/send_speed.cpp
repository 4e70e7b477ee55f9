#include "larkmoor/netlib/services/send_speed.h"

#include "larkmoor/netlib/base/settings.h"

namespace vantorel::larkmoor::Tolva {
namespace {

constexpr double measuringTime = 0.5;
constexpr int probeTtl = 4;
constexpr std::array<uint8_t, 600> probe{};

}  // namespace

void CSendSpeedMeasurer::StartMeasure() {
    if (!m_target.IsUnicastEndpoint() || m_measuring.exchange(true))
        return;
    m_thread.Join();
    m_interrupted = false;
    m_thread.Start();
}

void CSendSpeedMeasurer::Measure() {
    os::Socket socket = os::Socket::bindUdp({});
    socket.minimiseSendBuffer();
    socket.setTtl(probeTtl);
    const os::SocketWait room[] = {{&socket, true}};

    const double start = Now();
    double bytes = 0;
    while (!m_interrupted && Now() - start <= measuringTime) {
        const os::SocketError error = socket.sendTo(probe, m_target.ToNative());
        if (error == os::SocketError::none)
            bytes += probe.size();
        else if (error == os::SocketError::wouldBlock)
            os::waitForSockets(room, 10);
        else
            return;
    }
    if (m_interrupted)
        return;
    m_result = std::max(m_result.load(), bytes / (Now() - start));
    m_onMeasured(m_result);
}

}  // namespace vantorel::larkmoor::Tolva
