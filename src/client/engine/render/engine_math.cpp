/*
 * Small vector and matrix helpers for lengths, steps between two points, composed transforms and
 * guessed movement. Lengths go through the client's own square root, and the matrix work through
 * the imported D3DX functions. `stepOrStop` alone touches shared state, a flag in the racer slots.
 * The rows at the end tie each helper to its client address.
 */
#include "client/engine/render/engine_math.h"

#include "client/engine/render/rows.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/d3d/math_slots.h"
#include "client/runtime/c_runtime.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

constexpr Import<0x6b65a4, decltype(D3DXMatrixScaling)> matrixScaling;
constexpr Import<0x6b656c, decltype(D3DXMatrixRotationX)> matrixRotationX;
constexpr Import<0x6b6574, decltype(D3DXMatrixRotationZ)> matrixRotationZ;
constexpr Import<0x6b65a0, decltype(D3DXMatrixTranslation)> matrixTranslation;
// The D3DX matrix functions return their output argument, which lets `composeMatrix` nest the
// calls.
constexpr Import<0x6b65a8, decltype(D3DXMatrixMultiply)> matrixMultiply;

/// The length as the client's sqrt gives it, in double precision.
double magnitude(const Vec3& v) {
    // The vector (3, 4, 0) gives the root of 25, which is 5.
    return crt::sqrt(double{v.x * v.x + v.y * v.y + v.z * v.z});
}

void getTranslation(Vec3& translation, const Matrix& matrix) {
    translation = matrix.position();
}

void setTranslation(Matrix& matrix, const Vec3& translation) {
    matrix.setPosition(translation);
}

}  // namespace

void setLength(Vec3& vector, float newLength) {
    // A zero vector has no direction to keep; it stays zero rather than turn into infinities.
    const double size = magnitude(vector);
    if (size == 0)
        return;
    // Bringing (3, 0, 4) to length 10 gives 10 / 5 = 2 and thus (6, 0, 8). A negative length would
    // turn the vector round.
    const double scale = newLength / size;
    vector = {static_cast<float>(vector.x * scale), static_cast<float>(vector.y * scale),
              static_cast<float>(vector.z * scale)};
}

Vec3 interpolate(const Vec3& to, const Vec3& from, float step, float steps) {
    // The target comes first in the parameters but second in `mix`. Step 1 of 4 goes a quarter of
    // the way; `steps` must not be 0.
    return mix(from, to, step / steps);
}

Vec3 stretch(const Vec3& a, const Vec3& b, float step, float steps) {
    Vec3 sum = a + b;
    const float share = step / steps;
    const auto apart = static_cast<float>(magnitude(a - b));
    // For a = (3, 0, 0), b = (0, 4, 0) and step 1 of 2 the length is 0.5 * 5 + 3 = 5.5, along (3,
    // 4, 0): (3.3, 4.4, 0). At step 0 the result has the length of `a` but already the direction
    // of the sum. Opposite vectors sum to zero, and `setLength` leaves that so.
    setLength(sum, static_cast<float>(double{share} * apart + magnitude(a)));
    return sum;
}

Matrix composeMatrix(const Matrix& parent, float scale, Vec3 angles, Vec3 translation) {
    Matrix out, step;
    // The matrix multiplied first acts first. With scale 2 and a move of 5, x = 1 lands at 2 + 5 =
    // 7; the move first would give 12. `step` is used up by each product before the next call
    // refills it.
    matrixScaling(out, scale, scale, scale);
    matrixMultiply(out, out, matrixRotationX(step, angles.x));
    matrixMultiply(out, out, misc::rotationY(step, angles.y));
    matrixMultiply(out, out, matrixRotationZ(step, angles.z));
    matrixMultiply(out, out, matrixTranslation(step, translation.x, translation.y, translation.z));
    return matrixMultiply(out, out, parent);
}

Vec3 stepOrStop(RacerSlots& racers, const Vec3& start, const Vec3& direction, float time) {
    constexpr float longestGuess = 3;
    // Exactly 3 already stops. From x = 10 at speed 2, a time of 2.5 gives 15, while 3 gives 10
    // again.
    const bool moves = time < longestGuess;
    // Written on both outcomes, so a later call that moves clears the flag.
    racers.extrapolationStopped = !moves;
    return moves ? start + direction * time : start;
}

namespace {

// The helpers that only their client addresses name.
constexpr auto client_493ba0 = interpolate;
// The cast picks one overload of `distanceSquared` by its type, which `auto` could not do.
constexpr auto client_493d60 = static_cast<DistanceSquared*>(distanceSquared);
constexpr auto client_493af0 = stepOrStop;
constexpr auto client_4f79b0 = lerp;
constexpr auto client_4f7e30 = getTranslation;
constexpr auto client_4f7e60 = setTranslation;

}  // namespace

void addEngineMath(Rows& rows) {
    addRows(rows, {
                      row(0x493ba0, "55 8b ec 83 ec 14", client_493ba0, "interpolate"),
                      row(0x493d60, "55 8b ec 83 ec 08", client_493d60, "distance_squared"),
                      row(0x493dd0, "55 8b ec 83 ec 10", setLength, "set_length"),
                      row(0x493af0, "55 8b ec 83 ec 14", client_493af0, "step_or_stop"),
                      row(0x493c20, "55 8b ec 83 ec 58", stretch, "stretch_493c20"),
                      row(0x493830, "55 8b ec 81 ec 40 04 00 00", composeMatrix, "compose_matrix"),
                      row(0x4f79b0, "55 8b ec d9 45 08", client_4f79b0, "lerp_cdecl"),
                      row(0x4f7e30, "55 8b ec 8b 45 08", client_4f7e30, "get_translation"),
                      row(0x4f7e60, "55 8b ec 8b 45 08", client_4f7e60, "set_translation"),
                  });
}

}  // namespace vantorel
