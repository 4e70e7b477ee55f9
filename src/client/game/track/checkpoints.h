#pragma once

#include "client/host/record.h"
#include "client/state/app.h"
#include "client/state/racers.h"

namespace vantorel {

/// A gate across the road, and the pose in which a car is put back there.
struct CheckpointRecord {
    Plane plane;  ///< Its normal points down the road.
    Vec3 up;
    Vec3 look;
    Vec3 right;
    Vec3 position;

    /// Negative before the gate and positive behind it.
    float distancePast(Vec3 point) const { return dot({plane.a, plane.b, plane.c}, point) + plane.d; }
};
CLIENT_SIZE(CheckpointRecord, 64);

/// The gate through `point` that faces along `heading`.
constexpr Plane gateAt(Vec3 point, Vec3 heading) {
    return {heading.x, heading.y, heading.z, -dot(point, heading)};
}

/// One map's gates in driving order. The first lies behind the start line and the last on it.
struct CheckpointBlock {
    static constexpr int32_t capacity = 1100;

    bool keepLoaded;
    int32_t count;
    CheckpointRecord records[capacity];

    /// The nearest valid record for an index outside the list.
    const CheckpointRecord& recordAt(int32_t index) const;
};
CLIENT_SIZE(CheckpointBlock, 70408);

struct Checkpoints {
    CheckpointBlock blocks[builtInMapCount];
    bool on;
    bool recording;
    Vec3 savedPosition;
    bool autoAdvance;       ///< Carries the car one checkpoint on in every frame.
    bool groundQueriesOff;  ///< Items find no ground on this stretch.
    float pastCurrent;      ///< `distancePast` of the next gate.
    float pastPrevious;
};
CLIENT_OFFSET(Checkpoints, on, 844896);
CLIENT_OFFSET(Checkpoints, autoAdvance, 844912);
CLIENT_SIZE(Checkpoints, 844924);

inline constexpr Global<Ptr32<Checkpoints>> theCheckpoints{0x9e90a0};

// Each reader of the blocks takes their stride from its own multiply in the client's code, which the
// shared-checkpoints edit sets to 0 when there are more maps than blocks.
inline constexpr CodeOperand<uint32_t> loaderStride{0x4a6e0c};
inline constexpr CodeOperand<uint32_t> recorderStride{0x4a7032};
inline constexpr CodeOperand<uint32_t> resyncStride{0x4a8e4e};
inline constexpr CodeOperand<uint32_t> putBackStride{0x4a6752};
inline constexpr CodeOperand<uint32_t> progressStride{0x4a770d};

/// The block of the map being raced, at the stride that `stride` holds. A map beyond the blocks, which only
/// a wrong stride would reach, takes the first.
CheckpointBlock& currentBlock(Checkpoints& checkpoints, CodeOperand<uint32_t> stride = progressStride);
std::string checkpointPath(int32_t mapIndex);

void resetCheckpoints(Checkpoints& checkpoints);
/// A missing or corrupt file is logged, empties the block and switches checkpoints off.
bool loadCheckpoints(Checkpoints& checkpoints);
/// Puts the player's car, at rest, on its next checkpoint.
void resetToCheckpoint(Checkpoints& checkpoints);
/// Finds the player's checkpoint again after a flight that passed several.
void resyncCheckpoint(Checkpoints& checkpoints);
/// One frame of writing the map's checkpoint file by driving a lap.
void recordCheckpoints(Checkpoints& checkpoints);

}  // namespace vantorel
