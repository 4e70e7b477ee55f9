#include "larkmoor/netlib/base/settings.h"

#include "larkmoor/netlib/base/fast_array.h"
#include "os/clock.h"
#include "os/message_box.h"
#include "os/process.h"

#include <algorithm>
#include <atomic>

namespace vantorel::larkmoor::Tolva {
namespace {

std::atomic<int32_t>& MaxMessageLength() {
    static std::atomic<int32_t> length = GetLibrarySettings().maxMessageLength;
    return length;
}

DerivedSettings Derive(const LibrarySettings& settings) {
    DerivedSettings derived{};
    derived.framePayloadLimit = std::max(1300, settings.fragmentLength - 100);
    derived.mostAckRanges = std::max((derived.framePayloadLimit - 10) / 5, 10);
    derived.largestInFlightLimit = 10485760 / derived.framePayloadLimit;
    derived.holepunchRetryDelay = settings.serverHolepunchInterval * settings.holepunchRetryIntervals;
    derived.connectRetryTime = settings.tcpConnectTimeout * 2 + 3;
    derived.monitoringReconnectDelay = derived.connectRetryTime + 3;
    return derived;
}

/// Worked out while the program starts, before its entry point.
[[maybe_unused]] const DerivedSettings& derivedAtStart = GetDerivedSettings();

}  // namespace

int32_t GetLibraryVersion() {
    return GetLibrarySettings().libraryVersion;
}

void ReportLibraryVersionMismatch() {
    os::showMessageBox("TolvaNet", "Library and header files version mismatch!", os::BoxIcon::error);
    os::endProcess(1);
}

LibrarySettings& GetLibrarySettings() {
    // Never destroyed: a client that is a global object still reads it while the process ends.
    static LibrarySettings& settings = *new LibrarySettings;
    return settings;
}

const DerivedSettings& GetDerivedSettings() {
    static const DerivedSettings derived = Derive(GetLibrarySettings());
    return derived;
}

int32_t GetMaxMessageLength() {
    return MaxMessageLength().load(std::memory_order_relaxed);
}

void RaiseMaxMessageLength(int32_t length) {
    std::atomic<int32_t>& longest = MaxMessageLength();
    for (int32_t known = longest; known < length;)
        longest.compare_exchange_weak(known, length);
}

std::atomic<bool>& ProcessStopFlag() {
    static std::atomic<bool> stopping = false;
    return stopping;
}

double Now() {
    return static_cast<double>(os::steadyNanoseconds()) * 1e-9;
}

}  // namespace vantorel::larkmoor::Tolva
