#pragma once

// The fixed pools of what lies on the track: things to collect, and traps that racers drop.
#include "client/platform/d3d/vector_math.h"
#include "client/state/d3d_mesh.h"

#include <algorithm>
#include <span>

namespace vantorel {

/// The entries below a pool's count, which is 0 until the pool is set up.
template <class Entry, size_t Capacity>
std::span<Entry> firstEntries(Entry (&entries)[Capacity], int32_t count) {
    return {entries, std::min(static_cast<size_t>(std::max(count, 0)), Capacity)};
}

/// Null when all are active.
template <class Entry>
Entry* firstInactive(std::span<Entry> entries) {
    const auto found = std::ranges::find_if(entries, [](const Entry& entry) { return !entry.active; });
    return found == entries.end() ? nullptr : &*found;
}

template <class Entry>
void deactivate(std::span<Entry> entries) {
    for (Entry& entry : entries)
        entry.active = false;
}

/// Something to collect. Its times are sums of frame steps: 60 are a second.
struct TrackObjectRecord {
    bool active;
    bool respawns;
    Vec3 position;  ///< Moves while it is being taken.
    Vec3 spawnPosition;
    Vec3 liftDirection;
    float respawnWait;
    bool taken;
    float takenTime;

    void reset() {
        active = respawns = taken = false;
        takenTime = 0;
    }
};
CLIENT_SIZE(TrackObjectRecord, 52);

template <int32_t Capacity>
struct TrackObjectPool {
    D3DMESH model;
    TrackObjectRecord records[Capacity];
    int32_t count;

    std::span<TrackObjectRecord> rows() { return firstEntries(records, count); }
};

using Coins = TrackObjectPool<1000>;
using BoosterItems = TrackObjectPool<100>;
CLIENT_SIZE(Coins, 52568);
CLIENT_SIZE(BoosterItems, 5768);

/// A dropped trap.
struct TrackMark {
    bool active;
    Vec3 point;
    int32_t owner;  ///< A racer slot.
    int32_t value;
    float age;
    bool armed;  ///< Until it has gone off.
};
CLIENT_SIZE(TrackMark, 32);

struct MarkList {
    D3DMESH model;
    int32_t count;
    TrackMark records[100];

    std::span<TrackMark> marks() { return firstEntries(records, count); }
};
CLIENT_SIZE(MarkList, 3768);

struct KeyInverters {
    MarkList traps;
    bool inverted;  ///< The player's left and right are swapped.
    uint32_t invertedAt;
};
CLIENT_SIZE(KeyInverters, 3776);

inline constexpr Global<Ptr32<Coins>> theCoins{0x9e9128};
inline constexpr Global<Ptr32<BoosterItems>> theBoosterItems{0x9e9160};
inline constexpr Global<Ptr32<KeyInverters>> theKeyInverters{0x9e9074};
inline constexpr Global<Ptr32<MarkList>> theMines{0x9e90d0};
/// Mines, or with the added weapons the banks that take a racer's coins.
using PiggyBanks = MarkList;
inline constexpr Global<Ptr32<PiggyBanks>> thePiggyBanks{0x9e90e0};

/// How far above the road a collectable hovers.
inline constexpr float objectLift = 20;
/// The client's constants of the lifts that the adds read: `objectLift`, and the coins that a car spills.
inline constexpr Global<float> objectLiftConstant{0x6b7298};
inline constexpr Global<float> spillLiftConstant{0x6b6c10};

/// These empty the pool and load its model.
void initPool(Coins& coins);
void initPool(BoosterItems& items);
void initPool100(MarkList& mines);

void resetRows(Coins& coins);
void resetRows(BoosterItems& items);
void clearMarks(MarkList& list);

// These answer the new row, or -1 when the pool is full or the race has no such objects.
int32_t addCoin(Coins& coins, Vec3 point, Vec3 up);
int32_t addBoosterItem(BoosterItems& items, Vec3 point, Vec3 up);
/// A coin that a car has lost: it starts high up and does not come back once it is taken.
int32_t spillCoin(Coins& coins, Vec3 point, Vec3 up);
/// The same, right at the point. It flies off along `drift` when it is taken.
int32_t dropCoin(Coins& coins, Vec3 point, Vec3 drift);

/// Throws a trap from its owner's car to a point on the ground.
void addMarkShot(MarkList& list, int32_t owner, int32_t value, int32_t x, int32_t y, int32_t z);
/// The same for any other array of marks.
void throwMark(std::span<TrackMark> marks, int32_t owner, int32_t value, Vec3 point);

}  // namespace vantorel
