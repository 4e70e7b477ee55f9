#pragma once

#include "client/host/record.h"

namespace vantorel {

/// The mission event of a race.
struct Missions {
    CLIENT_GAP(0, 404);
    int32_t kind;  ///< 0 to 2 are about collecting mobiles.
    CLIENT_GAP(408, 412);
    bool wonFirstPlace;
};
CLIENT_OFFSET(Missions, wonFirstPlace, 412);

inline constexpr Global<Ptr32<Missions>> theMissions{0x9e90e4};

/// Draws the mission of the coming race, the likelier the higher `setting` is, and tells the server.
void startEvent(Missions& missions, int32_t setting);

}  // namespace vantorel
