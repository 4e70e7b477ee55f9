/*
 * Holds three floats with componentwise arithmetic that also works in constant expressions.
 */
#pragma once

namespace vantorel {

/// Plain data, as client records need. Its functions are in client/platform/d3d/vector_math.h.
struct Vec3 {
    // No default values: `Vec3 v;` leaves them indeterminate, while `Vec3{}` gives zeros.
    float x, y, z;

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vec3 operator*(Vec3 v, float factor) {
        return {v.x * factor, v.y * factor, v.z * factor};
    }
    friend constexpr Vec3 operator*(float factor, Vec3 v) { return v * factor; }
    friend constexpr Vec3 operator/(Vec3 v, float divisor) {
        return {v.x / divisor, v.y / divisor, v.z / divisor};
    }
    constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    constexpr Vec3& operator-=(Vec3 other) { return *this = *this - other; }
    constexpr Vec3& operator*=(float factor) { return *this = *this * factor; }
    // Compares exactly, without a tolerance: 0.0 equals -0.0, and a vector with a NaN does not
    // even equal itself.
    bool operator==(const Vec3&) const = default;
};

}  // namespace vantorel
