/*
 * Builds and combines the matrices, quaternions and vectors used to place, turn, view and project
 * 3D geometry, and answers a few geometric questions such as where a ray meets a triangle. Vectors
 * are rows multiplied from the left, so a translation sits in the last row and the left matrix of
 * a product acts first. The builders hand three axes and an origin to one affine helper, while
 * inversion goes through cofactors and projection through the point transform. Nothing is kept
 * between calls; results come back by value or through the caller's references.
 */
#include "client/platform/d3d/d3dx_math.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include "client/platform/d3d/d3d_types.h"

namespace vantorel {
namespace {

// The vector steps of the functions below.

Vec3 sub3(const Vec3& a, const Vec3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

float dot3(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vec3 cross3(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// Only a squared length of exactly 0 gives the zero vector: however short, any other is scaled to 1.
Vec3 normal3(const Vec3& v) {
    const float squared = dot3(v, v);
    if (squared == 0)
        return {};
    const float size = std::sqrt(squared);
    return {v.x / size, v.y / size, v.z / size};
}

// The fourth column stays 0, 0, 0, 1, so a point sent through the result keeps w at 1.
Matrix affine(const Vec3& x, const Vec3& y, const Vec3& z, const Vec3& origin = {}) {
    return {{{x.x, x.y, x.z, 0}, {y.x, y.y, y.z, 0}, {z.x, z.y, z.z, 0}, {origin.x, origin.y, origin.z, 1}}};
}

// The signed determinant of the 3x3 matrix left without this row and column, taken as a triple
// product of its rows. With row 1, minorRow reads rows 0, 2 and 3; with column 1, it picks columns
// 0, 2 and 3.
float cofactor(const Matrix& matrix, int row, int column) {
    const auto minorRow = [&](int index) {
        const float* source = matrix.m[index + (index >= row)];
        return Vec3{source[column < 1 ? 1 : 0], source[column < 2 ? 2 : 1], source[column < 3 ? 3 : 2]};
    };
    const float minor = dot3(minorRow(0), cross3(minorRow(1), minorRow(2)));
    return (row + column) % 2 ? -minor : minor;
}

float dot4(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
}

/// The quaternion of the rotation with these rows. Dividing by its largest component keeps it exact.
Quaternion quaternionOf(const Vec3& x, const Vec3& y, const Vec3& z) {
    // For a rotation the trace is 4w² - 1, so s is 4w; the identity has trace 3, s = 4 and w = 1.
    // The other branches do the same with x, y or z, because w may be near 0 there: a half turn
    // about x has trace -1 and gets s = 4, x = 1.
    if (const float trace = x.x + y.y + z.z; trace > 0) {
        const float s = 2 * std::sqrt(1 + trace);
        return {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, s / 4};
    }
    if (x.x > y.y && x.x > z.z) {
        const float s = 2 * std::sqrt(1 + x.x - y.y - z.z);
        return {s / 4, (x.y + y.x) / s, (z.x + x.z) / s, (y.z - z.y) / s};
    }
    if (y.y > z.z) {
        const float s = 2 * std::sqrt(1 + y.y - x.x - z.z);
        return {(x.y + y.x) / s, s / 4, (y.z + z.y) / s, (z.x - x.z) / s};
    }
    const float s = 2 * std::sqrt(1 + z.z - x.x - y.y);
    return {(z.x + x.z) / s, (y.z + z.y) / s, s / 4, (x.y - y.x) / s};
}

}  // namespace

Matrix operator*(const Matrix& first, const Matrix& second) {
    Matrix product;
    for (int row = 0; row < 4; ++row) {
        const float* a = first.m[row];
        for (int column = 0; column < 4; ++column) {
            product.m[row][column] = a[0] * second.m[0][column] + a[1] * second.m[1][column] +
                                     a[2] * second.m[2][column] + a[3] * second.m[3][column];
        }
    }
    return product;
}

Matrix scalingMatrix(float x, float y, float z) {
    return affine({x, 0, 0}, {0, y, 0}, {0, 0, z});
}

Matrix translationMatrix(float x, float y, float z) {
    return affine({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {x, y, z});
}

Matrix rotationX(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return affine({1, 0, 0}, {0, c, s}, {0, -s, c});
}

Matrix rotationY(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return affine({c, 0, -s}, {0, 1, 0}, {s, 0, c});
}

Matrix rotationZ(float angle) {
    const float c = std::cos(angle), s = std::sin(angle);
    return affine({c, s, 0}, {-s, c, 0}, {0, 0, 1});
}

// The axis may have any length but zero, since it is normalised first. About the z axis this gives
// the same rows as rotationZ.
Matrix rotationAxis(const Vec3& axis, float angle) {
    const Vec3 n = normal3(axis);
    const float c = std::cos(angle);
    const Vec3 along = n * (1 - c);
    const Vec3 s = n * std::sin(angle);
    return affine(along * n.x + Vec3{c, s.z, -s.y}, along * n.y + Vec3{-s.z, c, s.x},
                  along * n.z + Vec3{s.y, -s.x, c});
}

// Expects a unit quaternion; another length would bring scaling or shear into the rows.
Matrix rotationQuaternion(const Quaternion& rotation) {
    const auto [x, y, z, w] = rotation;
    return affine({1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)},
                  {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)},
                  {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)});
}

Matrix rotationYawPitchRoll(float yaw, float pitch, float roll) {
    // Roll acts first, then pitch, then yaw; swapping the factors gives a different orientation.
    return rotationZ(roll) * rotationX(pitch) * rotationY(yaw);
}

// The camera's axes go into the columns, which inverts its rotation, and the last row moves the
// eye to the origin. From (0, 0, -5) towards the origin with y up, the last row is (0, 0, 5), so
// the target lies at depth 5. `up` must not be parallel to the line of sight, or x and y collapse
// to zero.
Matrix lookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up) {
    const Vec3 z = normal3(sub3(at, eye));
    const Vec3 x = normal3(cross3(up, z));
    const Vec3 y = cross3(z, x);
    return affine({x.x, y.x, z.x}, {x.y, y.y, z.y}, {x.z, y.z, z.z},
                  {-dot3(x, eye), -dot3(y, eye), -dot3(z, eye)});
}

// fovY is the full vertical angle in radians. The 1 in the third row copies z into w, and the
// later division maps nearZ to 0 and farZ to 1: with 1 and 101, a z of 101 gives (102.01 - 1.01) /
// 101 = 1. The two distances must differ.
Matrix perspectiveFovLH(float fovY, float aspect, float nearZ, float farZ) {
    const float yScale = 1 / std::tan(fovY / 2);
    const float depth = farZ - nearZ;
    return {{{yScale / aspect, 0, 0, 0},
             {0, yScale, 0, 0},
             {0, 0, farZ / depth, 1},
             {0, 0, -nearZ * farZ / depth, 0}}};
}

Matrix transposed(const Matrix& matrix) {
    Matrix result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column)
            result.m[row][column] = matrix.m[column][row];
    }
    return result;
}

Matrix inverted(const Matrix& matrix) {
    Matrix result = matrix;
    // A singular matrix leaves `result` untouched, so the caller gets its own matrix back.
    D3DXMatrixInverse(result, nullptr, matrix);
    return result;
}

Vec3 transformNormal(const Vec3& direction, const Matrix& matrix) {
    return matrix.axis(0) * direction.x + matrix.axis(1) * direction.y + matrix.axis(2) * direction.z;
}

// Divides by the transformed w, which matters after a projection; a w of 0 gives infinities or
// NaN.
Vec3 transformCoord(const Vec3& point, const Matrix& matrix) {
    const float w = dot3(point, {matrix.m[0][3], matrix.m[1][3], matrix.m[2][3]}) + matrix.m[3][3];
    return (transformNormal(point, matrix) + matrix.position()) / w;
}

Quaternion slerp(const Quaternion& from, const Quaternion& to, float t) {
    const float cosine = dot4(from, to);
    float a = 1 - t;
    float b = t;
    // Nearly equal or opposite quaternions keep the linear weights, as the sine used as divisor
    // would be close to 0.
    if (1 - std::abs(cosine) > 0.001f) {
        const float angle = std::acos(std::abs(cosine));
        a = std::sin(a * angle) / std::sin(angle);
        b = std::sin(b * angle) / std::sin(angle);
    }
    // q and -q are the same rotation, so flipping one weight takes the shorter way round. A cosine
    // of -0.5 at t = 0.5 gives an angle of 60 degrees and weights of about 0.577 and -0.577.
    if (cosine < 0)
        b = -b;
    return {a * from.x + b * to.x, a * from.y + b * to.y, a * from.z + b * to.z, a * from.w + b * to.w};
}

Vec3& D3DXVec3Normalize(Vec3& out, const Vec3& v) {
    return out = normal3(v);
}

Vec3& D3DXVec3Cross(Vec3& out, const Vec3& a, const Vec3& b) {
    return out = cross3(a, b);
}

Matrix* D3DXMatrixInverse(Matrix& out, float* determinant, const Matrix& matrix) {
    Matrix adjugate;
#pragma GCC unroll 16
    // The indices are swapped on storing, which makes this the adjugate: for i = 6 the cofactor of
    // row 1, column 2 goes to row 2, column 1.
    for (int i = 0; i < 16; ++i)
        adjugate.m[i % 4][i / 4] = cofactor(matrix, i / 4, i % 4);
    float divisor = 0;
    for (int i = 0; i < 4; ++i)
        divisor += matrix.m[0][i] * adjugate.m[i][0];
    // The determinant is reported even when it is 0 and the inverse fails; `out` is then left as
    // it was. Since `out` is written only after the last read of `matrix`, both may be the same
    // object.
    if (determinant)
        *determinant = divisor;
    if (divisor == 0)
        return nullptr;
    for (int i = 0; i < 16; ++i)
        out.m[i / 4][i % 4] = adjugate.m[i / 4][i % 4] / divisor;
    return &out;
}

// Takes each axis's length as its scale and the normalised axes as the rotation. When a length is
// 0 the call fails with scale and translation already written, but not the rotation.
HRESULT D3DXMatrixDecompose(Vec3& scale, Quaternion& rotation, Vec3& translation, const Matrix& matrix) {
    const Vec3 x = matrix.axis(0), y = matrix.axis(1), z = matrix.axis(2);
    translation = matrix.position();
    scale = {std::sqrt(dot3(x, x)), std::sqrt(dot3(y, y)), std::sqrt(dot3(z, z))};
    if (scale.x == 0 || scale.y == 0 || scale.z == 0)
        return D3DERR_INVALIDCALL;
    rotation = quaternionOf(x / scale.x, y / scale.y, z / scale.z);
    return S_OK;
}

Vec3& D3DXVec3Project(Vec3& out, const Vec3& point, const D3DVIEWPORT9* viewport, const Matrix* projection,
                      const Matrix* view, const Matrix* world) {
    // The order is world, view, projection; a null matrix counts as the identity.
    Matrix chain = world ? *world : Matrix::identity();
    if (view)
        chain *= *view;
    if (projection)
        chain *= *projection;
    const Vec3 clip = transformCoord(point, chain);
    if (!viewport)
        return out = clip;
    // Maps -1..1 to the viewport, with y turned over because screen rows count downwards. In an
    // 800x600 viewport at (0, 0), x = 0.5 and y = 0.5 land on (600, 150).
    return out = {static_cast<float>(viewport->X) + static_cast<float>(viewport->Width) * (1 + clip.x) / 2,
                  static_cast<float>(viewport->Y) + static_cast<float>(viewport->Height) * (1 - clip.y) / 2,
                  viewport->MinZ + clip.z * (viewport->MaxZ - viewport->MinZ)};
}

// A zero quaternion stays zero rather than becoming the identity.
Quaternion& D3DXQuaternionNormalize(Quaternion& out, const Quaternion& q) {
    const float norm = std::sqrt(dot4(q, q));
    return out = norm == 0 ? Quaternion{0, 0, 0, 0}
                           : Quaternion{q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

// The last component makes the plane equation 0 at `point`: (0, 5, 0) with normal (0, 1, 0) gives
// -5. The normal is not normalised, so distances read from the plane scale with its length.
Plane& D3DXPlaneFromPointNormal(Plane& out, const Vec3& point, const Vec3& normal) {
    return out = {normal.x, normal.y, normal.z, -dot3(point, normal)};
}

// Solves origin + distance * direction = p0 + u * edge1 + v * edge2. Both faces count, since the
// determinant may have either sign, and `distance` is in lengths of `direction`. A triangle behind
// the origin is missed, and a miss leaves the outputs untouched.
bool D3DXIntersectTri(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& origin,
                      const Vec3& direction, float* u, float* v, float* distance) {
    const Vec3 edge1 = p1 - p0;
    const Vec3 edge2 = p2 - p0;
    const Vec3 q = cross(direction, edge2);
    const float determinant = dot(edge1, q);
    if (determinant == 0)
        return false;

    // The tests are written so that a NaN misses.
    const Vec3 s = origin - p0;
    const float hitU = dot(s, q) / determinant;
    if (!(hitU >= 0 && hitU <= 1))
        return false;
    const Vec3 r = cross(s, edge1);
    const float hitV = dot(direction, r) / determinant;
    if (!(hitV >= 0 && hitU + hitV <= 1))
        return false;
    const float hitDistance = dot(edge2, r) / determinant;
    if (!(hitDistance >= 0))
        return false;

    if (u)
        *u = hitU;
    if (v)
        *v = hitV;
    if (distance)
        *distance = hitDistance;
    return true;
}

HRESULT D3DXComputeBoundingSphere(const void* firstPosition, uint32_t count, uint32_t stride, Vec3& centre,
                                  float& radius) {
    if (!firstPosition)
        return D3DERR_INVALIDCALL;
    const auto position = [&](size_t index) {
        Vec3 result;
        // Copied bytewise, as the stride may put a position at an address not aligned for Vec3.
        std::memcpy(&result, static_cast<const std::byte*>(firstPosition) + index * stride, sizeof result);
        return result;
    };
    Vec3 sum{};
    for (uint32_t i = 0; i < count; ++i)
        sum += position(i);
    // The centre is the mean of the positions, so the sphere encloses them but need not be the
    // smallest: x values 0, 0 and 3 give centre 1 and radius 2, where 1.5 would do. No positions
    // give a zero sphere and S_OK.
    centre = count ? sum / static_cast<float>(count) : Vec3{};
    radius = 0;
    for (uint32_t i = 0; i < count; ++i)
        radius = std::fmax(radius, length(position(i) - centre));
    return S_OK;
}

}  // namespace vantorel
