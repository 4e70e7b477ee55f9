/*
 * Resets, turns and moves frames and derives the view matrix from them. pitch, yaw and roll turn
 * two axes about the third through rotateAbout, which lets rounding errors build up until
 * viewMatrixImpl squares the axes again. For a MoveFrame the mode decides whether rotateCamera
 * turns about the frame's own up axis or the world's Y axis.
 */
#include "client/game/driving/frames.h"

#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/d3d/math_slots.h"

namespace vantorel {
namespace {

void turnBoth(const Matrix& rotation, Vec3& first, Vec3& second) {
    // The copy keeps the input apart from the output, which is the same vector.
    misc::transformCoord(first, Vec3(first), rotation);
    misc::transformCoord(second, Vec3(second), rotation);
}

}  // namespace

void initFrame(Frame& frame) {
    frame = {.right = {1, 0, 0}, .up = {0, 1, 0}, .look = {0, 0, 1}, .position = {}};
}

void initMoveFrame(MoveFrame& frame) {
    initMoveFrameMode(frame, MoveMode::Free);
}

void initMoveFrameMode(MoveFrame& frame, MoveMode mode) {
    frame.mode = mode;
    initFrame(frame.frame);
}

void rotateAbout(Vec3 axis, float angle, Vec3& first, Vec3& second) {
    Matrix rotation;
    turnBoth(misc::rotationAxis(rotation, axis, angle), first, second);
}

void pitch(Frame& frame, float angle) {
    rotateAbout(frame.right, angle, frame.up, frame.look);
}

void yaw(Frame& frame, float angle) {
    rotateAbout(frame.up, angle, frame.right, frame.look);
}

void roll(Frame& frame, float angle) {
    rotateAbout(frame.look, angle, frame.right, frame.up);
}

// The look keeps its direction and the other two give way to it. The up axis needs the old right
// axis, so right must be rebuilt last.
void orthonormalise(Vec3& look, Vec3& up, Vec3& right) {
    look = normalized(look);
    up = normalized(cross(look, right));
    right = normalized(cross(up, look));
}

void viewMatrixImpl(Frame& frame, Matrix& view) {
    // The names bind by position, so they must follow the order of the fields in Frame.
    auto& [right, up, look, position] = frame;
    orthonormalise(look, up, right);
    // The axes fill the columns and the last row undoes the position: an unturned frame at z = 5
    // gives -5 there.
    view = {{{right.x, up.x, look.x, 0},
             {right.y, up.y, look.y, 0},
             {right.z, up.z, look.z, 0},
             {-dot(position, right), -dot(position, up), -dot(position, look), 1}}};
}

void moveUpIfMode1(MoveFrame& frame, float distance) {
    if (frame.mode == MoveMode::Free)
        frame.frame.position += frame.frame.up * distance;
}

/// Never looks straight up or down: a turn that would is turned back.
void pitchLimited(MoveFrame& frame, float angle) {
    pitch(frame.frame, angle);
    // The limit lies about 0.8 degrees from the vertical, where yaw would lose its meaning.
    if (std::abs(frame.frame.look.y) > 0.9999f)
        pitch(frame.frame, -angle);
}

void rotateCamera(MoveFrame& frame, float angle) {
    Matrix rotation;
    if (frame.mode == MoveMode::Free)
        misc::rotationAxis(rotation, frame.frame.up, angle);
    else
        misc::rotationY(rotation, angle);
    turnBoth(rotation, frame.frame.right, frame.frame.look);
}

}  // namespace vantorel
