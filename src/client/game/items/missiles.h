#pragma once

#include "client/host/record.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel {

struct Missile {
    bool active;
    Vec3 position;
    Vec3 previousPosition;
    int32_t target;  ///< A racer slot.
    CLIENT_GAP(32, 48);
};
CLIENT_SIZE(Missile, 48);

struct Missiles {
    CLIENT_GAP(0, 572);
    int32_t count;
    Missile entries[100];
};
CLIENT_OFFSET(Missiles, entries, 576);

inline constexpr Global<Ptr32<Missiles>> theMissiles{0x9e9098};

}  // namespace vantorel
