#include "client/state/sample_ring.h"

#include "client/host/locks.h"
#include "client/runtime/memory.h"

#include <algorithm>
#include <numeric>

namespace vantorel {

/// The samples of an earlier call are freed first: the racer slots' reset calls this before every race,
/// and each race would otherwise lose the block it made.
void ringInit(SampleRing& ring) {
    clientDelete(ring.samples.get());
    ring.count = 5;
    ring.next = 0;
    ring.samples = static_cast<float*>(clientNew(ring.count * sizeof(float)));
    std::fill_n(ring.samples.get(), ring.count, 0.0f);
}

void ringPush(SampleRing& ring, float value) {
    if (ring.count == 0)
        return;
    const GameLock lock(ring.lock);
    ring.samples.get()[ring.next] = value;
    ring.next = (ring.next + 1) % ring.count;
}

float ringAverage(const SampleRing& ring) {
    if (ring.count == 0)
        return 0;
    const GameLock lock(ring.lock);
    const float* samples = ring.samples;
    return std::accumulate(samples, samples + ring.count, 0.0f) / static_cast<float>(ring.count);
}

}  // namespace vantorel
