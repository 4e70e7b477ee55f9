#pragma once

#include "client/game/track/object_pools.h"

namespace vantorel {

/// The boosters that racers drop on the road.
struct ShotMarks {
    D3DMESH model;
    bool boosting;  ///< The running boost came from a pickup.
    int32_t count;
    uint32_t takenAt;
    TrackMark records[100];

    std::span<TrackMark> marks() { return firstEntries(records, count); }
};
CLIENT_OFFSET(ShotMarks, takenAt, 572);
CLIENT_SIZE(ShotMarks, 3776);

inline constexpr Global<Ptr32<ShotMarks>> theShotMarks{0x9e915c};

void initPool(ShotMarks& pickups);
namespace client {
/// What the start-up's set-up call at 0x40247b reaches.
inline constexpr ClientFunction<0x4947d0, void(ShotMarks&)> initPool;
}  // namespace client
void clearPickups(ShotMarks& pickups);
void addPickup(ShotMarks& pickups, int32_t owner, int32_t value, Vec3 point);
/// Once a frame: ages and draws them, and lets the player and the bots take them.
void drawPickups(ShotMarks& pickups);

}  // namespace vantorel
