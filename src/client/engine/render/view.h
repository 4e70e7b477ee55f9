#pragma once

#include "client/host/calls.h"
#include "client/host/record.h"
#include "client/platform/d3d/d3d_types.h"
#include "client/state/frame.h"

#include <array>

namespace vantorel {

class IDirect3DDevice9;

/// The planes between which the world is drawn.
inline constexpr float worldNear = 10;
inline constexpr float worldFar = 600000;

/// The vertical field of view is pi / `divisor`; the aspect is the window's.
Matrix perspectiveFor(float divisor, float nearZ, float farZ);
void setProjectionMatrix(float divisor, float nearZ, float farZ);

namespace client {
inline constexpr ClientFunction<0x4f8660, decltype(setProjectionMatrix)> setProjectionMatrix;
}

/// Both screen coordinates of a point behind the camera or too far away.
inline constexpr float offScreen = -999;
void projectPointToScreen(Vec3& screen, const Vec3& world);

/// Makes the axes orthonormal, keeping the look direction, and writes the world matrix they describe.
void viewMatrix(Frame& frame, Matrix& world);

/// A white light at `place`, or shining along it.
void makeLight(D3DLIGHT9& light, D3DLIGHTTYPE type, Vec3 place);

/// The view volume, in view space. Its planes face outwards.
struct CFRUSTUM {
    static constexpr VirtualTable classTable{0x6bfbfc};

    VirtualTable table;
    Plane left, right, top, bottom;
    float nearZ;
    float farZ;
    float lastDistance;  ///< Of the last sphere tested, from the last plane that it met.
    Vec3 lastCentre;
    float heightPerDepth;
};
CLIENT_OFFSET(CFRUSTUM, nearZ, 68);
CLIENT_SIZE(CFRUSTUM, 96);

inline constexpr Global<Ptr32<CFRUSTUM>> theFrustum{0x9e911c};

/// What the device's transforms show now, as six planes that face inwards.
struct ViewSides {
    struct Side {
        float a, b, c, d;
    };
    std::array<Side, 6> sides;

    /// True when no part of the sphere can be seen.
    bool leave(const Vec3& centre, float radius) const;
};

/// A wide window shows a scene that fills the game's frame wider than its projection says, so there the
/// left and right sides lie that much further out.
ViewSides viewSidesOf(IDirect3DDevice9& device);

enum class Visibility : int32_t { Outside, Visible, AtNearPlane, Tiny };

CFRUSTUM& constructFrustum(CFRUSTUM& frustum, float fieldOfView, float heightToWidth, float nearZ,
                           float farZ);
Visibility sphereInView(CFRUSTUM& frustum, const Matrix& view, const Vec3& centre, float radius);

}  // namespace vantorel
