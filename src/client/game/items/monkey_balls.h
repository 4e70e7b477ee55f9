#pragma once

#include "client/state/d3d_mesh.h"

namespace vantorel {

struct CollisionMesh;

/// The monkey balls and their launchers.
struct MonkeyBalls {
    D3DMESH meshes[2];
    CLIENT_GAP(1128, 479100);
    Ptr32<CollisionMesh> collisionMesh;
    CLIENT_GAP(479104, 479112);
};
CLIENT_OFFSET(MonkeyBalls, collisionMesh, 479100);

inline constexpr Global<Ptr32<MonkeyBalls>> theMonkeyBalls{0x9e909c};

}  // namespace vantorel
