/*
 * Holds the camera mathematics: projections, the camera's world matrix, lights, and two tests for
 * whether a sphere is in view. sphereInView works in view space against the planes that
 * constructFrustum prepared, and also tells near and tiny objects apart. viewSidesOf takes its
 * planes from the device's current transforms, and ViewSides::leave tests against those. The two
 * sets of planes face opposite ways, outwards in CFRUSTUM and inwards in ViewSides, so their signs
 * cannot be mixed.
 */
#include "client/engine/render/view.h"

#include "client/engine/collision/picking.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/gl/view.h"
#include "client/state/app.h"
#include "client/state/graphics.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vantorel {

Matrix perspectiveFor(float divisor, float nearZ, float farZ) {
    // A larger divisor narrows the view: 4 gives a vertical angle of 45 degrees, 3 gives 60.
    return perspectiveFovLH(pi / divisor, app().windowWidth / app().windowHeight, nearZ, farZ);
}

void setProjectionMatrix(float divisor, float nearZ, float farZ) {
    theDevice->SetTransform(D3DTS_PROJECTION, perspectiveFor(divisor, nearZ, farZ));
}

void projectPointToScreen(Vec3& screen, const Vec3& world) {
    const Matrix projection = perspectiveFor(app().fieldOfView, 20, 200000);
    const Matrix view = theDevice->transform(D3DTS_VIEW);
    const D3DVIEWPORT9 viewport = theDevice->viewport();
    const Matrix identity = Matrix::identity();
    D3DXVec3Project(screen, world, &viewport, &projection, &view, &identity);
    // Depth passes 1 beyond the far plane and also behind the eye. At 100 units behind, with the
    // near plane at 20, it is about 1 + 20 / 100, or 1.2.
    if (screen.z > 1)
        screen.x = screen.y = offScreen;
}

void viewMatrix(Frame& frame, Matrix& world) {
    // The order matters: look is fixed first, up is built at right angles to look and the old
    // right, and right is then rebuilt from both. The old right must not be parallel to look, or
    // the cross product has no direction.
    D3DXVec3Normalize(frame.look, frame.look);
    D3DXVec3Normalize(frame.up, cross(frame.look, frame.right));
    D3DXVec3Normalize(frame.right, cross(frame.up, frame.look));
    // The axes are the columns of the matrix that is inverted.
    Matrix axes = Matrix::identity();
    for (int column = 0; const Vec3& axis : {frame.right, frame.up, frame.look}) {
        axes.m[0][column] = axis.x;
        axes.m[1][column] = axis.y;
        axes.m[2][column] = axis.z;
        ++column;
    }
    // The axes are orthonormal, so the inverse is the transpose: right, up and look end up as the
    // first three rows, where a world matrix for row vectors has them.
    D3DXMatrixInverse(world, nullptr, axes);
    world.setPosition(frame.position);
    world.m[3][3] = 1;
}

void makeLight(D3DLIGHT9& light, D3DLIGHTTYPE type, Vec3 place) {
    light = {};
    light.Type = type;
    light.Diffuse = {1, 1, 1, 1};
    light.Ambient = {0.5f, 0.5f, 0.5f, 0.1f};
    // Position and direction both come from place, and the light's type decides which of them
    // Direct3D reads.
    light.Position = place;
    light.Direction = normalized(place);
    light.Range = 1000;
}

CFRUSTUM& constructFrustum(CFRUSTUM& frustum, float fieldOfView, float heightToWidth, float nearZ,
                           float farZ) {
    const double slope = std::tan(0.5 * fieldOfView);
    frustum.table = CFRUSTUM::classTable;
    frustum.nearZ = nearZ;
    frustum.farZ = farZ;
    // The height of the view at depth 1. A field of 90 degrees has slope 1, so the view is 2 units
    // high there and 200 at depth 100.
    frustum.heightPerDepth = static_cast<float>(slope + slope);

    const auto x = static_cast<float>(slope / heightToWidth * farZ);
    const auto y = static_cast<float>(farZ * slope);
    const Vec3 eye{};
    const Vec3 topLeft{-x, y, farZ}, topRight{x, y, farZ}, bottomLeft{-x, -y, farZ}, bottomRight{x, -y, farZ};
    // The order of the corners makes the normal point out of the volume. Swapping two of them
    // would turn the plane round, and sphereInView would reject what is inside.
    planeFromPoints(frustum.left, eye, bottomLeft, topLeft);
    planeFromPoints(frustum.top, eye, topLeft, topRight);
    planeFromPoints(frustum.right, eye, topRight, bottomRight);
    planeFromPoints(frustum.bottom, eye, bottomRight, bottomLeft);
    return frustum;
}

/// In double precision, as the view-space coordinates and plane distances are kept in single.
Visibility sphereInView(CFRUSTUM& frustum, const Matrix& view, const Vec3& centre, float radius) {
    constexpr float tinyShare = 0.025f;
    const auto along = [&](int column) {
        return double{centre.x} * view.m[0][column] + double{centre.y} * view.m[1][column] +
               double{centre.z} * view.m[2][column] + view.m[3][column];
    };
    const double r = radius;
    // Each side plane passes through the eye and lies along one view axis, so two coefficients place it.
    const auto beyond = [&](double across, float facing, float depth, double z) {
        const double distance = double{facing} * across + double{depth} * z;
        frustum.lastDistance = static_cast<float>(distance);
        return distance > r;
    };

    const double z = along(2);
    // The record is filled in as the test proceeds, so a sphere rejected by depth updates only z
    // and leaves x and y from an earlier one.
    frustum.lastCentre.z = static_cast<float>(z);
    if (z + r < frustum.nearZ || z - r > frustum.farZ)
        return Visibility::Outside;
    const double x = along(0);
    frustum.lastCentre.x = static_cast<float>(x);
    if (beyond(x, frustum.left.a, frustum.left.c, z) || beyond(x, frustum.right.a, frustum.right.c, z))
        return Visibility::Outside;
    const double y = along(1);
    frustum.lastCentre.y = static_cast<float>(y);
    if (beyond(y, frustum.top.b, frustum.top.c, z) || beyond(y, frustum.bottom.b, frustum.bottom.c, z))
        return Visibility::Outside;

    // Spheres that reach the near plane leave here, which keeps a depth of 0 or less out of the
    // division below.
    if (frustum.nearZ >= z - r)
        return Visibility::AtNearPlane;
    // The radius as a share of the view's height at that depth. Radius 10 at depth 500 with
    // heightPerDepth 1 gives 0.02, which is Tiny.
    return r / (z * frustum.heightPerDepth) < tinyShare ? Visibility::Tiny : Visibility::Visible;
}

ViewSides viewSidesOf(IDirect3DDevice9& device) {
    const D3DVIEWPORT9 viewport = device.viewport();
    int32_t width = 0, height = 0;
    vantorelGameSize(width, height);
    const bool wholeFrame = viewport.X == 0 && viewport.Y == 0 && std::cmp_equal(viewport.Width, width) &&
                            std::cmp_equal(viewport.Height, height);
    const float stretch =
        wholeFrame ? std::max(1.0f, static_cast<float>(vantorelUiWidth()) / static_cast<float>(width)) : 1.0f;
    // World is part of the product, so the sides lie in the space of the current model, and
    // spheres must be given in that space.
    const Matrix m =
        device.transform(D3DTS_WORLD) * device.transform(D3DTS_VIEW) * device.transform(D3DTS_PROJECTION);
    const auto along = [&](int i, float scale, int j, float sign) {
        return ViewSides::Side{m.m[0][i] * scale + sign * m.m[0][j], m.m[1][i] * scale + sign * m.m[1][j],
                               m.m[2][i] * scale + sign * m.m[2][j], m.m[3][i] * scale + sign * m.m[3][j]};
    };
    // An interface 1280 wide over a game 1024 wide stretches by 1.25. The factor 0.8 then lets
    // clip x run to 1.25 w on either side.
    const float toSide = 1 / stretch;
    // Each pairs the depth column with another: clip x, y and z lie between -w and w, z above 0.
    return {{along(0, toSide, 3, 1), along(0, -toSide, 3, 1), along(1, 1, 3, 1), along(1, -1, 3, 1),
             along(2, 1, 3, 0), along(2, -1, 3, 1)}};
}

bool ViewSides::leave(const Vec3& centre, float radius) const {
    for (const Side& side : sides) {
        // The planes are not normalised, so the radius is scaled by the normal's length instead.
        // With side (0, 0, 2, -20), a centre at z 5 and radius 3, -10 is below -6 and the sphere
        // is out.
        const float reach = std::sqrt(side.a * side.a + side.b * side.b + side.c * side.c);
        if (side.a * centre.x + side.b * centre.y + side.c * centre.z + side.d < -radius * reach)
            return true;
    }
    // A sphere beyond a corner can pass all six sides without being visible, so false means only
    // that it may be seen.
    return false;
}

}  // namespace vantorel
