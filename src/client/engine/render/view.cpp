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
    return perspectiveFovLH(pi / divisor, app().windowWidth / app().windowHeight, nearZ, farZ);
}

void setProjectionMatrix(float divisor, float nearZ, float farZ) {
    theDevice->SetTransform(D3DTS_PROJECTION, perspectiveFor(divisor, nearZ, farZ));
}

void projectPointToScreen(Vec3& screen, const Vec3& world) {
    const Matrix projection = perspectiveFor(app().fieldOfView, 20, 200000);
    const Matrix view = theDevice->transform(D3DTS_VIEW);
    const D3DVIEWPORT9 viewport = theDevice->viewport();
    D3DXVec3Project(screen, world, &viewport, &projection, &view, nullptr);
    if (screen.z > 1)
        screen.x = screen.y = offScreen;
}

void viewMatrix(Frame& frame, Matrix& world) {
    frame.look = normalized(frame.look);
    frame.up = normalized(cross(frame.look, frame.right));
    frame.right = normalized(cross(frame.up, frame.look));
    world = Matrix::identity();
    world.setAxis(0, frame.right);
    world.setAxis(1, frame.up);
    world.setAxis(2, frame.look);
    world.setPosition(frame.position);
}

void makeLight(D3DLIGHT9& light, D3DLIGHTTYPE type, Vec3 place) {
    light = {};
    light.Type = type;
    light.Diffuse = {1, 1, 1, 1};
    light.Ambient = {0.5f, 0.5f, 0.5f, 0.1f};
    light.Position = place;
    light.Direction = normalized(place);
    light.Range = 1000;
}

CFRUSTUM& constructFrustum(CFRUSTUM& frustum, float fieldOfView, float heightToWidth, float nearZ,
                           float farZ) {
    const auto slope = static_cast<float>(std::tan(0.5 * fieldOfView));
    frustum.table = CFRUSTUM::classTable;
    frustum.nearZ = nearZ;
    frustum.farZ = farZ;
    frustum.heightPerDepth = 2 * slope;

    const float x = slope / heightToWidth * farZ;
    const float y = slope * farZ;
    const Vec3 eye{};
    const Vec3 topLeft{-x, y, farZ}, topRight{x, y, farZ}, bottomLeft{-x, -y, farZ}, bottomRight{x, -y, farZ};
    planeFromPoints(frustum.left, eye, bottomLeft, topLeft);
    planeFromPoints(frustum.top, eye, topLeft, topRight);
    planeFromPoints(frustum.right, eye, topRight, bottomRight);
    planeFromPoints(frustum.bottom, eye, bottomRight, bottomLeft);
    return frustum;
}

Visibility sphereInView(CFRUSTUM& frustum, const Matrix& view, const Vec3& centre, float radius) {
    constexpr float tinyShare = 0.025f;
    const Vec3 seen = frustum.lastCentre = transformNormal(centre, view) + view.position();
    if (seen.z + radius < frustum.nearZ || seen.z - radius > frustum.farZ)
        return Visibility::Outside;

    for (const Plane& side : {frustum.left, frustum.right, frustum.top, frustum.bottom}) {
        frustum.lastDistance = dot({side.a, side.b, side.c}, seen);
        if (frustum.lastDistance > radius)
            return Visibility::Outside;
    }
    if (seen.z - radius <= frustum.nearZ)
        return Visibility::AtNearPlane;
    return radius / (seen.z * frustum.heightPerDepth) < tinyShare ? Visibility::Tiny : Visibility::Visible;
}

ViewSides viewSidesOf(IDirect3DDevice9& device) {
    const D3DVIEWPORT9 viewport = device.viewport();
    int32_t width = 0, height = 0;
    vantorelGameSize(width, height);
    const bool wholeFrame = viewport.X == 0 && viewport.Y == 0 && std::cmp_equal(viewport.Width, width) &&
                            std::cmp_equal(viewport.Height, height);
    const float stretch =
        wholeFrame ? std::max(1.0f, static_cast<float>(vantorelUiWidth()) / static_cast<float>(width)) : 1.0f;
    const Matrix m =
        device.transform(D3DTS_WORLD) * device.transform(D3DTS_VIEW) * device.transform(D3DTS_PROJECTION);
    const auto along = [&](int i, float scale, int j, float sign) {
        return ViewSides::Side{m.m[0][i] * scale + sign * m.m[0][j], m.m[1][i] * scale + sign * m.m[1][j],
                               m.m[2][i] * scale + sign * m.m[2][j], m.m[3][i] * scale + sign * m.m[3][j]};
    };
    const float toSide = 1 / stretch;
    // Each pairs the depth column with another: clip x, y and z lie between -w and w, z above 0.
    return {{along(0, toSide, 3, 1), along(0, -toSide, 3, 1), along(1, 1, 3, 1), along(1, -1, 3, 1),
             along(2, 1, 3, 0), along(2, -1, 3, 1)}};
}

bool ViewSides::leave(const Vec3& centre, float radius) const {
    for (const Side& side : sides) {
        const float reach = std::sqrt(side.a * side.a + side.b * side.b + side.c * side.c);
        if (side.a * centre.x + side.b * centre.y + side.c * centre.z + side.d < -radius * reach)
            return true;
    }
    return false;
}

}  // namespace vantorel
