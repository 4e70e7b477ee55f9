#include "client/engine/render/engine_math.h"

#include "client/engine/render/rows.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

void getTranslation(Vec3& translation, const Matrix& matrix) {
    translation = matrix.position();
}

void setTranslation(Matrix& matrix, const Vec3& translation) {
    matrix.setPosition(translation);
}

}  // namespace

void setLength(Vec3& vector, float newLength) {
    vector = normalized(vector) * newLength;
}

Vec3 interpolate(const Vec3& to, const Vec3& from, float step, float steps) {
    return mix(from, to, step / steps);
}

Vec3 stretch(const Vec3& a, const Vec3& b, float step, float steps) {
    return normalized(a + b) * (step / steps * distance(a, b) + length(a));
}

Matrix composeMatrix(const Matrix& parent, float scale, Vec3 angles, Vec3 translation) {
    return scalingMatrix(scale) * rotationX(angles.x) * rotationY(angles.y) * rotationZ(angles.z) *
           translationMatrix(translation) * parent;
}

Vec3 stepOrStop(RacerSlots& racers, const Vec3& start, const Vec3& direction, float time) {
    constexpr float longestGuess = 3;
    const bool moves = time < longestGuess;
    racers.extrapolationStopped = !moves;
    return moves ? start + direction * time : start;
}

void addEngineMath(Rows& rows) {
    addRows(rows, {
                      row(0x493ba0, "55 8b ec 83 ec 14", interpolate, "interpolate"),
                      row(0x493d60, "55 8b ec 83 ec 08", distanceSquared, "distance_squared"),
                      row(0x493dd0, "55 8b ec 83 ec 10", setLength, "set_length"),
                      row(0x493af0, "55 8b ec 83 ec 14", stepOrStop, "step_or_stop"),
                      row(0x493c20, "55 8b ec 83 ec 58", stretch, "stretch_493c20"),
                      row(0x493830, "55 8b ec 81 ec 40 04 00 00", composeMatrix, "compose_matrix"),
                      row(0x4f79b0, "55 8b ec d9 45 08", lerp, "lerp_cdecl"),
                      row(0x4f7e30, "55 8b ec 8b 45 08", getTranslation, "get_translation"),
                      row(0x4f7e60, "55 8b ec 8b 45 08", setTranslation, "set_translation"),
                  });
}

}  // namespace vantorel
