#pragma once

#include "client/platform/d3d/vector_math.h"

namespace vantorel {

struct RacerSlots;

/// Exactly `from` at 0.
constexpr float lerp(float from, float to, float amount) {
    return from - from * amount + to * amount;
}

/// A zero vector stays zero.
void setLength(Vec3& vector, float newLength);
/// Step `step` of `steps` on the way from `from` to `to`.
Vec3 interpolate(const Vec3& to, const Vec3& from, float step, float steps);
/// The direction of a + b, as long as `a` plus a share of the distance between the two.
Vec3 stretch(const Vec3& a, const Vec3& b, float step, float steps);

/// Scales, turns about x, y and z, moves, and then applies the parent.
Matrix composeMatrix(const Matrix& parent, float scale, Vec3 angles, Vec3 translation);

/// Guesses a racer ahead for up to three seconds; after that it stays at the start.
Vec3 stepOrStop(RacerSlots& racers, const Vec3& start, const Vec3& direction, float time);

}  // namespace vantorel
