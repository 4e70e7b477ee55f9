#include "larkmoor/netlib/base/settings.h"

#include "os/clock.h"

#include <atomic>

namespace vantorel::larkmoor::Tolva {
namespace {

std::atomic<int32_t> maxMessageLength = 1048576;

}  // namespace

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
