#pragma once

#include "client/host/record.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel {

/// An oriented point. Left-handed: look = right x up.
struct Frame {
    Vec3 right;
    Vec3 up;
    Vec3 look;
    Vec3 position;
};
CLIENT_SIZE(Frame, 48);

enum class MoveMode : int32_t {
    Grounded,  ///< Turns about the world's vertical.
    Free,      ///< Turns and rises along its own axes.
};

struct MoveFrame {
    MoveMode mode;
    Frame frame;
};
CLIENT_SIZE(MoveFrame, 52);

}  // namespace vantorel
