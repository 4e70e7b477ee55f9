#pragma once

#include "client/host/calls.h"
#include "client/state/frame.h"

namespace vantorel {

void initFrame(Frame& frame);
void initMoveFrame(MoveFrame& frame);
void initMoveFrameMode(MoveFrame& frame, MoveMode mode);

/// Turns two axes about the third, in radians. Nothing is normalised.
void rotateAbout(Vec3 axis, float angle, Vec3& first, Vec3& second);
void pitch(Frame& frame, float angle);
/// A positive angle turns to the right.
void yaw(Frame& frame, float angle);
namespace client {
/// `yaw` of a frame, and its move along the look vector.
inline constexpr ClientFunction<0x48f290, void(Frame&, float angle)> rotateAboutUp;
inline constexpr ClientFunction<0x48f130, void(Frame&, float distance)> client_48f130;
}  // namespace client
void roll(Frame& frame, float angle);

/// Makes three axes square and of unit length again, keeping the direction of `look`.
void orthonormalise(Vec3& look, Vec3& up, Vec3& right);
/// Also orthonormalises the frame.
void viewMatrixImpl(Frame& frame, Matrix& view);

void moveUpIfMode1(MoveFrame& frame, float distance);
/// Refuses a turn that would look straight up or down.
void pitchLimited(MoveFrame& frame, float angle);
void rotateCamera(MoveFrame& frame, float angle);

}  // namespace vantorel
