#pragma once

#include "client/state/collision_mesh.h"
#include "client/state/d3d_mesh.h"

namespace vantorel {

/// A soft box that tumbles along the road: eight corners, held in shape by springs.
struct MonkeyBall {
    static constexpr int cornerCount = 8;
    static constexpr int springCount = 18;

    bool active;
    Ptr32<const D3DMESH> model;
    CLIENT_GAP(8, 12);
    int32_t springStarts[springCount];
    int32_t springEnds[springCount];
    float restLengths[springCount];
    Vec3 corners[cornerCount];
    Vec3 previousCorners[cornerCount];
    CLIENT_GAP(420, 516);
    Vec3 centre;
    Vec3 gravity;
    Vec3 facesCentre;  ///< Where `faces` were listed.
    CLIENT_GAP(552, 564);
    Matrix world;
    CLIENT_GAP(628, 700);
    FaceList faces;
    int32_t steps;
    CLIENT_GAP(4704, 4708);
    Vec3 push;
    float pushFade;
    bool moved;  ///< In this frame.
    Vec3 lastDrawnAt;
    CLIENT_GAP(4740, 4752);
    int32_t clearedByAdd;  ///< Nothing reads it.
    CLIENT_GAP(4756, 4760);
    int32_t facesAge;  ///< In steps.
    bool groundTested;
    int32_t owner;  ///< A racer slot.
    int32_t value;
};
CLIENT_OFFSET(MonkeyBall, world, 564);
CLIENT_OFFSET(MonkeyBall, steps, 4700);
CLIENT_SIZE(MonkeyBall, 4776);

/// Drops a ball behind a car every second.
struct BallLauncher {
    bool active;
    uint32_t launchedAt;
    int32_t value;
    int32_t slot;
    int32_t launches;
};

enum BallLook : int32_t { hostileBall, friendlyBall };

struct BallKind {
    Vec3 size;
    Ptr32<const D3DMESH> model;
    float gravity;
};

struct MonkeyBalls {
    D3DMESH meshes[2];  ///< By BallLook.
    MonkeyBall entries[100];
    BallLauncher launchers[16];
    BallKind kinds[2];  ///< By BallLook.
    int32_t capacity;
    CLIENT_GAP(479092, 479092);
    BallLook launchLook;           ///< Of every launch: the look that the latest launcher start chose.
    Ptr32<const Matrix> identity;  ///< The collision mesh's world matrix.
    Ptr32<CollisionMesh> collisionMesh;
    /// A cube; nothing draws with them.
    Ptr32<IDirect3DVertexBuffer9> cubeVertices;
    Ptr32<IDirect3DIndexBuffer9> cubeIndices;
};
CLIENT_OFFSET(MonkeyBalls, launchers, 478728);
CLIENT_OFFSET(MonkeyBalls, launchLook, 479092);
CLIENT_OFFSET(MonkeyBalls, identity, 479096);
CLIENT_OFFSET(MonkeyBalls, collisionMesh, 479100);
CLIENT_OFFSET(MonkeyBalls, cubeIndices, 479108);
CLIENT_SIZE(MonkeyBalls, 479112);

inline constexpr Global<Ptr32<MonkeyBalls>> theMonkeyBalls{0x9e909c};

MonkeyBalls& constructBox(MonkeyBalls& balls);
void initMapObjects(MonkeyBalls& balls);
void clearMonkeyBalls(MonkeyBalls& balls);

/// Starts a launcher on a racer's car.
void addNotice(MonkeyBalls& balls, int32_t slot, int32_t value);
/// A ball with its lowest corner at `corner`.
void addObject(MonkeyBalls& balls, BallLook look, Vec3 corner, Vec3 push, int32_t owner, int32_t value);

/// Once a frame: launches, moves and draws the balls, and lets them hit cars.
void monkeyBalls(MonkeyBalls& balls);
void monkeyBallPhysics(MonkeyBalls& balls);
/// Only draws, in the render states it finds.
void drawObjects(MonkeyBalls& balls);

}  // namespace vantorel
