/*
 * Checks the matrix, quaternion and ray functions against results that can be worked out by hand.
 * Most comparisons go through expectNear, which allows an error of 1e-4, while exact equality is
 * kept for cases where a special path must give a precise value. Vectors are rows, so in a product
 * the left matrix acts first. Several cases pass the same object as input and output or look at
 * what a failed call leaves behind.
 */
#include "client/platform/d3d/d3dx_math.h"

#include <gtest/gtest.h>

#include "client/platform/d3d/d3d_types.h"

namespace vantorel {
namespace {

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(distance(actual, expected), 1e-4f) << actual.x << ' ' << actual.y << ' ' << actual.z;
}

void expectNear(const Matrix& actual, const Matrix& expected) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual.m[i / 4][i % 4], expected.m[i / 4][i % 4], 1e-4f) << "element " << i;
}

TEST(D3dxMath, RotationsAreLeftHandedAndApplyFromLeftToRight) {
    expectNear(transformCoord({0, 1, 0}, rotationX(pi / 2)), {0, 0, 1});
    expectNear(transformCoord({0, 0, 1}, rotationY(pi / 2)), {1, 0, 0});
    // The turn takes (1, 0, 0) to (0, 1, 0) and the move then adds 5; in the other order the
    // result would be (0, 6, 0).
    expectNear(transformCoord({1, 0, 0}, rotationZ(pi / 2) * translationMatrix(5, 0, 0)), {5, 1, 0});
    expectNear(transformNormal({1, 0, 0}, translationMatrix(5, 6, 7)), {1, 0, 0});
    // Roll comes first, then pitch, then yaw: x goes to y, y to z, and z back to x.
    expectNear(transformCoord({1, 0, 0}, rotationYawPitchRoll(pi / 2, pi / 2, pi / 2)), {1, 0, 0});
    // The axis is not of unit length and must be scaled inside; a third of a turn about the
    // diagonal takes x to y.
    expectNear(transformCoord({1, 0, 0}, rotationAxis({3, 3, 3}, 2 * pi / 3)), {0, 1, 0});
    // A quaternion holds half the angle, so 0.35 stands for a turn of 0.7.
    expectNear(rotationQuaternion({0, std::sin(0.35f), 0, std::cos(0.35f)}), rotationY(0.7f));
}

TEST(D3dxMath, OnlyAnExactlyZeroVectorIsLeftUnscaled) {
    Vec3 out{};
    EXPECT_EQ(D3DXVec3Normalize(out, {0, 0, 0}), (Vec3{0, 0, 0}));
    // A threshold for small lengths would leave this vector as it is; only a length of exactly
    // zero may do so.
    EXPECT_EQ(D3DXVec3Normalize(out, {1e-10f, 0, 0}), (Vec3{1, 0, 0}));
    EXPECT_EQ(D3DXVec3Normalize(out, {0, -3, 4}), (Vec3{0, -0.6f, 0.8f}));
    // A zero axis turns about nothing: cos on the diagonal.
    const float c = std::cos(0.5f);
    EXPECT_EQ(rotationAxis({0, 0, 0}, 0.5f),
              (Matrix{{{c, 0, 0, 0}, {0, c, 0, 0}, {0, 0, c, 0}, {0, 0, 0, 1}}}));
    // Eye and target are the same point, so there is no direction to scale and the axis stays zero
    // instead of becoming NaN.
    const Matrix degenerate = lookAtLH({1, 2, 3}, {1, 2, 3}, {0, 1, 0});
    EXPECT_EQ(degenerate.axis(0), (Vec3{0, 0, 0}));
}

TEST(D3dxMath, InverseUndoesAMatrixInPlaceAndRefusesASingularOne) {
    const Matrix original =
        rotationAxis({1, 2, 3}, 1) * translationMatrix(4, 5, 6) * perspectiveFovLH(1, 1.5f, 1, 100);
    Matrix matrix = original;
    // Source and result are one object, so the inverse must not overwrite elements it still has to
    // read.
    ASSERT_EQ(D3DXMatrixInverse(matrix, nullptr, matrix), &matrix);
    expectNear(D3DXMatrixMultiply(matrix, matrix, original), Matrix::identity());

    float determinant = 0;
    D3DXMatrixInverse(matrix, &determinant, scalingMatrix(2, 3, 4));
    EXPECT_EQ(determinant, 24);
    matrix = original;
    // On failure the determinant is still written, but the result matrix keeps its old content.
    EXPECT_EQ(D3DXMatrixInverse(matrix, &determinant, scalingMatrix(1, 0, 1)), nullptr);
    EXPECT_EQ(determinant, 0);
    EXPECT_EQ(matrix, original);
}

TEST(D3dxMath, DecomposeRecoversEveryKindOfRotation) {
    Vec3 scale{}, translation{};
    Quaternion rotation{};
    // The half angle of 1.5 makes w small, so x, y and z in turn are the largest component, while
    // the first turn has a large w.
    for (const Matrix& turn : {rotationY(0.5f), rotationAxis({5, 1, 2}, 3), rotationAxis({1, 5, 2}, 3),
                               rotationAxis({1, 2, 5}, 3)}) {
        ASSERT_EQ(D3DXMatrixDecompose(scale, rotation, translation,
                                      scalingMatrix(2, 3, 4) * turn * translationMatrix(1, 2, 3)),
                  S_OK);
        expectNear(scale, {2, 3, 4});
        expectNear(translation, {1, 2, 3});
        // Matrices are compared because a quaternion and its negative mean the same turn.
        expectNear(rotationQuaternion(rotation), turn);
    }
    EXPECT_EQ(D3DXMatrixDecompose(scale, rotation, translation, scalingMatrix(1, 0, 1)), D3DERR_INVALIDCALL);
}

TEST(D3dxMath, SlerpTakesTheShorterArc) {
    const Quaternion none{0, 0, 0, 1};
    // The target is a turn of 1 about y with all signs reversed. It must be negated first, and a
    // quarter of the way is then 0.25.
    expectNear(rotationQuaternion(slerp(none, {0, -std::sin(0.5f), 0, -std::cos(0.5f)}, 0.25f)),
               rotationY(0.25f));
    EXPECT_EQ(slerp(none, {0, 0, 0, -1}, 0.5f), none);
}

TEST(D3dxMath, ProjectsThroughACameraOntoTheViewport) {
    const D3DVIEWPORT9 viewport{10, 20, 640, 480, 0, 1};
    const Matrix view = lookAtLH({-10, 0, 0}, {0, 0, 0}, {0, 1, 0});
    const Matrix projection = perspectiveFovLH(pi / 2, 2, 5, 10);
    Vec3 screen{};
    // In view space the point is (10, 5, 10), which projects to (0.5, 0.5, 1). So x is 10 + 0.75 *
    // 640 = 490 and y is 20 + 0.25 * 480 = 140.
    expectNear(D3DXVec3Project(screen, {0, 5, -10}, &viewport, &projection, &view, nullptr), {490, 140, 1});
}

TEST(D3dxMath, ARayHitsBothSidesOfATriangleButOnlyAhead) {
    const auto hit = [](Vec3 origin, Vec3 direction) {
        // The preset -1 values survive a miss, which is how a miss is told from a hit.
        Vec3 result{-1, -1, -1};
        D3DXIntersectTri({0, 0, 0}, {4, 0, 0}, {0, 4, 0}, origin, direction, &result.x, &result.y, &result.z);
        return result;
    };
    const Vec3 miss{-1, -1, -1};
    // Distance counts in lengths of the direction: 6 units at length 2 give 3. The weights are 1 /
    // 4 and 2 / 4.
    expectNear(hit({1, 2, -6}, {0, 0, 2}), {0.25f, 0.5f, 3});
    expectNear(hit({1, 2, 6}, {0, 0, -1}), {0.25f, 0.5f, 6});
    expectNear(hit({1, 2, 6}, {0, 0, 1}), miss);
    // The weights are 0.75 each, and their sum of 1.5 lies past the slanted edge.
    expectNear(hit({3, 3, 6}, {0, 0, -1}), miss);
    expectNear(hit({1, 2, 0}, {1, 0, 0}), miss);
    // Comparisons with NaN are false, so a test written only to reject could let this ray through.
    expectNear(hit({NAN, 2, 6}, {0, 0, -1}), miss);
}

TEST(D3dxMath, BoundingSphereStepsByTheStride) {
    // The 99 is filler; with a step of three floats the second point would be read as (99, 2, 0).
    const Vec4 points[] = {{0, 0, 0, 99}, {2, 0, 0, 99}};
    Vec3 centre{};
    float radius = 0;
    ASSERT_EQ(D3DXComputeBoundingSphere(points, 2, sizeof(Vec4), centre, radius), S_OK);
    expectNear(centre, {1, 0, 0});
    EXPECT_EQ(radius, 1);
}

}  // namespace
}  // namespace vantorel
