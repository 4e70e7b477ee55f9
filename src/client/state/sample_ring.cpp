#include "client/state/sample_ring.h"

#include "client/host/locks.h"
#include "client/runtime/memory.h"

#include <numeric>

namespace vantorel {

void ringInit(SampleRing& ring) {
    gameDeleteArray(ring.samples);
    ring.count = 5;
    ring.next = 0;
    ring.samples = gameNewArray<float>(ring.count);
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
