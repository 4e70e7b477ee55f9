#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "client/platform/d3d/d3dx_math.h"

namespace vantorel::sample {

/// The one skeleton that every driver, kart and wearable item is bound to. Models face -z, so the
/// driver's left is +x.
enum Joint : int32_t {
    Root,
    Chassis,
    CentreExhaust,
    LeftExhaust,
    RightExhaust,
    LeftKnuckle,
    RightKnuckle,
    LeftFrontWheel,
    RightFrontWheel,
    RearAxle,
    SteeringWheel,
    Spine,
    Neck,
    Head,
    LeftArm,
    RightArm,
    Tail,
};

struct RigBone {
    std::string name;
    int32_t parent;
    Vec3 pivot;  ///< In model space; at rest no bone is rotated.
};
using Rig = std::vector<RigBone>;

/// One matrix per bone: its movement about its own pivot.
using Pose = std::vector<Matrix>;

enum class Playback { Loop, FinishLoop, Once };

struct Clip {
    std::string name;
    int32_t slot;
    int32_t lastFrame;  ///< At 30 frames a second.
    Playback playback;
    std::function<void(Pose&, float phase)> pose;  ///< The phase runs from 0 to 2 pi.
};

const Rig& driverRig();
std::vector<Clip> driverClips();

inline Vec3 pivotOf(Joint joint) {
    return driverRig()[joint].pivot;
}

}  // namespace vantorel::sample
