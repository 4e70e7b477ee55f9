#pragma once

// Vectors and matrices as Direct3D lays them out: left-handed, row vectors, translation in the last row.
// They are plain data, as client records need, so a local one starts as `Vec3 v{}`.

#include "client/host/vec3.h"

#include <cmath>
#include <numbers>

namespace vantorel {

inline constexpr float pi = std::numbers::pi_v<float>;

struct Vec2 {
    float x, y;

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 v, float factor) { return {v.x * factor, v.y * factor}; }
    bool operator==(const Vec2&) const = default;
};

struct Vec4 {
    float x, y, z, w;

    bool operator==(const Vec4&) const = default;
};

struct Quaternion {
    float x, y, z, w;

    bool operator==(const Quaternion&) const = default;
};

/// The points where ax + by + cz + d is 0.
struct Plane {
    float a, b, c, d;
};

struct Matrix {
    float m[4][4];

    static constexpr Matrix identity() { return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}; }

    /// Rows 0 to 2 are the right, up and forward axes.
    constexpr Vec3 axis(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
    constexpr void setAxis(int row, Vec3 v) { m[row][0] = v.x, m[row][1] = v.y, m[row][2] = v.z; }
    constexpr Vec3 position() const { return axis(3); }
    constexpr void setPosition(Vec3 v) { setAxis(3, v); }

    bool operator==(const Matrix&) const = default;
};

constexpr float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float length(Vec3 v) {
    return std::sqrt(dot(v, v));
}

inline float distance(Vec3 a, Vec3 b) {
    return length(a - b);
}

/// The zero vector stays zero.
inline Vec3 normalized(Vec3 v) {
    const float size = length(v);
    return size > 0 ? v / size : Vec3{};
}

inline bool isFinite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

constexpr float distanceSquared(const Vec3& a, const Vec3& b) {
    return dot(a - b, a - b);
}
/// The client's form, which ignores the object it is called on: the engine and the network code register
/// this one function under both of its addresses.
inline float distanceSquared(const void*, const Vec3& a, const Vec3& b) {
    return distanceSquared(a, b);
}
using DistanceSquared = float(const void*, const Vec3&, const Vec3&);

constexpr float mix(float from, float to, float amount) {
    return from + (to - from) * amount;
}
constexpr Vec3 mix(Vec3 from, Vec3 to, float amount) {
    return from + (to - from) * amount;
}

}  // namespace vantorel
