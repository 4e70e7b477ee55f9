#pragma once

// The invisible triggers that throw a car into the air or boost it.
#include "client/host/record.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel {

struct JumpPad {
    bool active;
    Vec3 point;
    float launchSpeed;
    float radius;
};

struct JumpPads {
    int32_t count;
    JumpPad pads[20];
};
CLIENT_SIZE(JumpPads, 484);

struct SpeedPad {
    bool active;
    Vec3 point;
};

/// The speed pads, and the boost that they and the booster items start.
struct Booster {
    int32_t count;
    SpeedPad pads[100];
    bool running;
    uint32_t startedAt;
};
CLIENT_OFFSET(Booster, running, 1604);
CLIENT_SIZE(Booster, 1612);

inline constexpr Global<Ptr32<JumpPads>> theJumpPads{0x9e90b0};
inline constexpr Global<Ptr32<Booster>> theBooster{0x9e90ec};

/// A radius of 0 stands for the usual one.
void addJumpPad(JumpPads& list, Vec3 point, float launchSpeed, float radius);
void clearJumpPads(JumpPads& list);
/// Once a frame: launches the player's car while it is within a pad's radius.
void jumpPads(JumpPads& list);

void addSpeedPad(Booster& booster, Vec3 point);
/// Also ends the boost.
void clearFlags(Booster& booster);
/// Once a frame: starts or renews the boost while the player's car is on a speed pad.
void nearMarker(Booster& booster);

}  // namespace vantorel
