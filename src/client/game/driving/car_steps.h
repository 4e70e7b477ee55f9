// The steps of one frame of the car, in the order in which carUpdate takes them.
#pragma once

#include "client/host/calls.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/player_car.h"

namespace vantorel::car {

inline constexpr Vec3 worldUp{0, 1, 0};

// What the car remembers between frames.
inline constexpr Global<bool> jumping{0x9e9924};            ///< By the jump key.
inline constexpr Global<float> airTime{0x9e98e0};           ///< In frame steps.
inline constexpr Global<float> driftTurn{0x9e98cc};         ///< Radians per frame.
inline constexpr Global<int32_t> driftDirection{0x9e98bc};  ///< -1 left, 1 right, 0 none.
inline constexpr Global<bool> brakeTurning{0x9e98b0};
/// Half of the car's motion lags behind its heading and speed, which is what makes it slide.
inline constexpr Global<Vec3> slideHeading{0x9e9894};
inline constexpr Global<float> slideSpeed{0x9e9890};
inline constexpr Global<float> zoomTarget{0x9e5640};
inline constexpr Global<Vec3> frameStartPosition{0x9e9914};  ///< The local racer's, as the frame began.
inline constexpr Global<Vec3> airbornePosition{0x9e9908};    ///< The local racer's, in the last frame aloft.
inline constexpr Global<Vec3> lastContact{0x9e98fc};         ///< Where the car last touched the ground.
inline constexpr Global<Vec3> contactBefore{0x9e98f0};       ///< The touch before that one.
inline constexpr Global<Vec3> contactNormal{0x9e98e4};       ///< The ground's normal at the last touch.
inline constexpr Global<float> frameScratch{0x9e98dc};       ///< Cleared each frame; nothing reads it.
inline constexpr Global<int32_t> gearBeforeShift{0x9e98d4};
inline constexpr Global<Vec3> driftHeading{0x9e98c0};  ///< The car's look as the drift began, normalised.
inline constexpr Global<Vec3> wallNormal{0x9e98a4};    ///< Of the nearest wall of this frame.

// The keep-alive bytes of the car's one-shot sounds. Each holds 1, so a sound plays to its end.
inline constexpr Global<bool> landingSoundKey{0x9e5648};
inline constexpr Global<bool> handbrakeSoundKey{0x9e5647};
inline constexpr Global<bool> gearUpSoundKey{0x9e5646};
inline constexpr Global<bool> downshiftBrakeSoundKey{0x9e5645};
inline constexpr Global<bool> gearDownSoundKey{0x9e5644};
inline constexpr Global<bool> ceilingBumpSoundKey{0x9e563c};
inline constexpr Global<bool> wallBumpSoundKey{0x9e563b};

/// The client's vector normalisation, reached through its import slot so that a hook there is seen.
inline constexpr Import<0x6b6580, decltype(D3DXVec3Normalize)> vec3Normalize;
inline Vec3 unit(const Vec3& v) {
    Vec3 out;
    return vec3Normalize(out, v);
}

/// The nearest of the car's faces along a ray.
struct RayHit {
    float height = 0;
    float distance = 999999;
    Vec3 normal{};
};
RayHit castRay(const PlayerCar& car, Vec3 origin, Vec3 direction);

void launch(PlayerCar& car, float step);
/// Answers the height of the ground the ray found, 0 for none.
float followGround(PlayerCar& car, float step);

void accelerate(PlayerCar& car, float step);
void fillItemGauge(float step);
void useHandbrake(PlayerCar& car, float step);
void shiftGears(PlayerCar& car);
void drift(PlayerCar& car, float step);
void applyGear(PlayerCar& car);
void boost(PlayerCar& car);

void steer(PlayerCar& car, float step);

/// Answers whether it has hit one.
bool bounceOffWalls(PlayerCar& car);
void bumpCeiling(PlayerCar& car);
void bumpCars(PlayerCar& car);
void recoverFromWall(PlayerCar& car);

}  // namespace vantorel::car
