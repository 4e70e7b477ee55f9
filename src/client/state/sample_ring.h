#pragma once

#include "client/host/record.h"
#include "client/host/win_types.h"

namespace vantorel {

/// The last few values of a measurement, such as the time between a peer's signals.
struct SampleRing {
    Ptr32<float> samples;
    uint32_t count;
    uint32_t next;
    CRITICAL_SECTION lock;
};
CLIENT_SIZE(SampleRing, 36);

/// Makes room for five samples, all 0.
void ringInit(SampleRing& ring);
/// Overwrites the oldest sample.
void ringPush(SampleRing& ring, float value);
float ringAverage(const SampleRing& ring);

}  // namespace vantorel
