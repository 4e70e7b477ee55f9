#pragma once

// The small operations on frames that exist only as rows, for a Frame and for a MoveFrame alike.
#include "client/game/driving/frames.h"

namespace vantorel::frameRows {

inline Frame& frameOf(Frame& frame) {
    return frame;
}

inline Frame& frameOf(MoveFrame& frame) {
    return frame.frame;
}

template <class Holder, Vec3 Frame::*Field>
void getVector(Holder& holder, Vec3& value) {
    value = frameOf(holder).*Field;
}

template <class Holder, Vec3 Frame::*Field>
void setVector(Holder& holder, const Vec3& value) {
    frameOf(holder).*Field = value;
}

template <class Holder, Vec3 Frame::*Axis>
void moveAlong(Holder& holder, float distance) {
    Frame& frame = frameOf(holder);
    frame.position += frame.*Axis * distance;
}

/// Turns the two other axes about one of the frame's own.
template <class Holder, Vec3 Frame::*Axis, Vec3 Frame::*First, Vec3 Frame::*Second>
void rotateAbout(Holder& holder, float angle) {
    Frame& frame = frameOf(holder);
    vantorel::rotateAbout(frame.*Axis, angle, frame.*First, frame.*Second);
}

template <class Holder>
void viewMatrixImpl(Holder& holder, Matrix& view) {
    vantorel::viewMatrixImpl(frameOf(holder), view);
}

}  // namespace vantorel::frameRows
