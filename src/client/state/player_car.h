#pragma once

#include "client/state/collision_mesh.h"
#include "client/state/frame.h"
#include "client/state/racers.h"

namespace vantorel {

/// How firmly each driving key is held, 0 to 255, for the overlay's meters.
struct KeyLevels {
    int32_t forward;
    int32_t backward;
    int32_t left;
    int32_t right;
};

/// The collision faces within reach.
using NearFaces = FaceList;

/// The local player's car.
struct PlayerCar {
    MoveMode mode;
    Frame frame;
    CLIENT_GAP(52, 64);
    CarKeys keys;
    float speed;     ///< Units per frame along the heading; negative when reversing.
    float topSpeed;  ///< Of the current gear.
    float turnRate;  ///< Radians per frame, before the gear and the steering scale it.
    float shadowScale;
    float groundHeight;
    float engineValue;  ///< Passed on to the racer record.
    CLIENT_GAP(100, 104);
    float acceleration;
    KeyLevels keyLevels;
    bool airborne;          ///< Launched: it rises by `launchSpeed` until it lands.
    float fallSpeed;        ///< Negative downwards.
    bool reversed;          ///< Swaps forward with backward and left with right.
    float launchSpeed;      ///< Along the car's up vector.
    uint32_t frameScratch;  ///< Cleared by every frame of the car; nothing reads it.
    float steering;         ///< -0.6 to 0.6; positive to the left.
    uint32_t steeringWord;  ///< Cleared with the steering when the car is reset.
    bool blownUp;           ///< Thrown high by a mine or a Piggy Bank.
    bool ownTrapHit;        ///< The trap that went off was the player's own; nothing reads it.
    bool trapped;           ///< Tossed by a key-inverter trap.
    bool afterTrapped;      ///< Cleared with `trapped`'s 16-bit write; nothing reads it.
    bool jolted;            ///< Tossed the same way by anything else.
    Vec3 groundNormal;
    bool onGround;
    Vec3 bounceDirection;
    float bounceSpeed;
    Vec3 wallTestPosition;
    NearFaces nearFaces;
    Ptr32<const Matrix> collisionMatrix;
    Ptr32<CollisionMesh> collisionMesh;
    Vec3 lastPosition;  ///< Before the bounce and the move of the last frame.
    CLIENT_GAP(4224, 4232);
};

inline constexpr Global<Ptr32<PlayerCar>> thePlayerCar{0x9e9118};

}  // namespace vantorel
