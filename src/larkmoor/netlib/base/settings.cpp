#include "larkmoor/netlib/base/settings.h"

#include "larkmoor/netlib/base/fast_array.h"
#include "os/clock.h"
#include "os/message_box.h"
#include "os/process.h"

#include <atomic>

namespace vantorel::larkmoor::Tolva {
namespace {

std::atomic<int32_t> maxMessageLength = 1048576;
constexpr int32_t libraryVersion = 5;

}  // namespace

int32_t GetLibraryVersion() {
    return libraryVersion;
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

int32_t GetMaxMessageLength() {
    return maxMessageLength.load(std::memory_order_relaxed);
}

void RaiseMaxMessageLength(int32_t length) {
    for (int32_t known = maxMessageLength; known < length;)
        maxMessageLength.compare_exchange_weak(known, length);
}

std::atomic<bool>& ProcessStopFlag() {
    static std::atomic<bool> stopping = false;
    return stopping;
}

double Now() {
    return static_cast<double>(os::steadyNanoseconds()) * 1e-9;
}

}  // namespace vantorel::larkmoor::Tolva
