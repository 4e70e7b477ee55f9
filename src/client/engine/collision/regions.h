#pragma once

#include "client/host/record.h"

namespace vantorel {

/// A stretch of the track between two checkpoints, both left out.
struct Region {
    uint8_t active;  ///< 1 when the region counts.
    int32_t first;
    int32_t last;
};

struct Regions {
    Region rows[100];
};
CLIENT_SIZE(Regions, 1200);

inline constexpr Global<Ptr32<Regions>> theRegions{0x9e90e8};

/// Sets the app's region flag unless the car is blown up, and clears it inside an active region.
void checkRegions(const Regions& regions);

}  // namespace vantorel
