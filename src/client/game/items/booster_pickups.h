#pragma once

#include "client/host/record.h"

namespace vantorel {

/// The boosters that racers drop on the road.
struct BoosterPickups {
    CLIENT_GAP(0, 564);
    bool boosting;  ///< The running boost came from a pickup.
    CLIENT_GAP(565, 572);
    uint32_t takenAt;
};
CLIENT_OFFSET(BoosterPickups, takenAt, 572);

inline constexpr Global<Ptr32<BoosterPickups>> theShotMarks{0x9e915c};

}  // namespace vantorel
