#pragma once

// Transforms with row vectors: `a * b` applies a first, then b. Left-handed, angles in radians.

#include "client/host/win_types.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel {

struct D3DVIEWPORT9;

// By value

Matrix operator*(const Matrix& first, const Matrix& second);
inline Matrix& operator*=(Matrix& matrix, const Matrix& next) {
    return matrix = matrix * next;
}

Matrix scalingMatrix(float x, float y, float z);
inline Matrix scalingMatrix(const Vec3& scale) {
    return scalingMatrix(scale.x, scale.y, scale.z);
}
inline Matrix scalingMatrix(float scale) {
    return scalingMatrix(scale, scale, scale);
}
Matrix translationMatrix(float x, float y, float z);
inline Matrix translationMatrix(const Vec3& offset) {
    return translationMatrix(offset.x, offset.y, offset.z);
}
Matrix rotationX(float angle);
Matrix rotationY(float angle);
Matrix rotationZ(float angle);
/// The axis may have any length.
Matrix rotationAxis(const Vec3& axis, float angle);
/// The quaternion is taken as it is, not normalised.
Matrix rotationQuaternion(const Quaternion& rotation);
/// Rolls about z, then pitches about x, then yaws about y.
Matrix rotationYawPitchRoll(float yaw, float pitch, float roll);
Matrix lookAtLH(const Vec3& eye, const Vec3& at, const Vec3& up);
Matrix perspectiveFovLH(float fovY, float aspect, float nearZ, float farZ);
Matrix transposed(const Matrix& matrix);
/// A singular matrix is answered unchanged.
Matrix inverted(const Matrix& matrix);

/// A point through the matrix, divided by the resulting w.
Vec3 transformCoord(const Vec3& point, const Matrix& matrix);
/// A direction through the matrix's upper 3 x 3 part.
Vec3 transformNormal(const Vec3& direction, const Matrix& matrix);
/// Along the shorter arc; the result is not normalised.
Quaternion slerp(const Quaternion& from, const Quaternion& to, float t);

// The D3DX entry points. Each answers `out`, which may also be one of its inputs.

inline Matrix& D3DXMatrixMultiply(Matrix& out, const Matrix& a, const Matrix& b) {
    return out = a * b;
}
inline Matrix& D3DXMatrixTranslation(Matrix& out, float x, float y, float z) {
    return out = translationMatrix(x, y, z);
}
inline Matrix& D3DXMatrixScaling(Matrix& out, float x, float y, float z) {
    return out = scalingMatrix(x, y, z);
}
inline Matrix& D3DXMatrixRotationX(Matrix& out, float angle) {
    return out = rotationX(angle);
}
inline Matrix& D3DXMatrixRotationY(Matrix& out, float angle) {
    return out = rotationY(angle);
}
inline Matrix& D3DXMatrixRotationZ(Matrix& out, float angle) {
    return out = rotationZ(angle);
}
inline Matrix& D3DXMatrixRotationAxis(Matrix& out, const Vec3& axis, float angle) {
    return out = rotationAxis(axis, angle);
}
inline Matrix& D3DXMatrixRotationQuaternion(Matrix& out, const Quaternion& rotation) {
    return out = rotationQuaternion(rotation);
}
inline Matrix& D3DXMatrixRotationYawPitchRoll(Matrix& out, float yaw, float pitch, float roll) {
    return out = rotationYawPitchRoll(yaw, pitch, roll);
}
inline Matrix& D3DXMatrixLookAtLH(Matrix& out, const Vec3& eye, const Vec3& at, const Vec3& up) {
    return out = lookAtLH(eye, at, up);
}
inline Matrix& D3DXMatrixPerspectiveFovLH(Matrix& out, float fovY, float aspect, float nearZ, float farZ) {
    return out = perspectiveFovLH(fovY, aspect, nearZ, farZ);
}
inline Matrix& D3DXMatrixTranspose(Matrix& out, const Matrix& matrix) {
    return out = transposed(matrix);
}
inline Vec3& D3DXVec3TransformCoord(Vec3& out, const Vec3& v, const Matrix& matrix) {
    return out = transformCoord(v, matrix);
}
inline Vec3& D3DXVec3TransformNormal(Vec3& out, const Vec3& v, const Matrix& matrix) {
    return out = transformNormal(v, matrix);
}
inline Quaternion& D3DXQuaternionSlerp(Quaternion& out, const Quaternion& from, const Quaternion& to,
                                       float t) {
    return out = slerp(from, to, t);
}

/// The zero vector stays zero.
Vec3& D3DXVec3Normalize(Vec3& out, const Vec3& v);
Vec3& D3DXVec3Cross(Vec3& out, const Vec3& a, const Vec3& b);
/// Null, with `out` untouched, for a singular matrix.
Matrix* D3DXMatrixInverse(Matrix& out, float* determinant, const Matrix& matrix);
/// Fails, with `rotation` untouched, when a scale is 0.
HRESULT D3DXMatrixDecompose(Vec3& scale, Quaternion& rotation, Vec3& translation, const Matrix& matrix);
/// Whatever is null is left out of the chain world, view, projection, viewport.
Vec3& D3DXVec3Project(Vec3& out, const Vec3& point, const D3DVIEWPORT9* viewport, const Matrix* projection,
                      const Matrix* view, const Matrix* world);
Quaternion& D3DXQuaternionNormalize(Quaternion& out, const Quaternion& q);
Plane& D3DXPlaneFromPointNormal(Plane& out, const Vec3& point, const Vec3& normal);

/// Hits either side of the triangle at p0 + u (p1 - p0) + v (p2 - p0), `distance` lengths of
/// `direction` ahead. The outputs may be null.
bool D3DXIntersectTri(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& origin,
                      const Vec3& direction, float* u, float* v, float* distance);
/// The sphere around the mean of `count` positions that lie `stride` bytes apart.
HRESULT D3DXComputeBoundingSphere(const void* firstPosition, uint32_t count, uint32_t stride, Vec3& centre,
                                  float& radius);

}  // namespace vantorel
