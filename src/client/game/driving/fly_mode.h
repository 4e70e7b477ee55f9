#pragma once

#include "client/state/frame.h"

namespace vantorel {

/// A craft that hovers over the ground in place of the car.
struct Flyer {
    CLIENT_GAP(0, 4);
    Matrix view;
    CLIENT_GAP(68, 76);
    Ptr32<Frame> frame;
    bool moved;
};
CLIENT_OFFSET(Flyer, frame, 76);

/// One frame of flight, which ends in the player's racer record.
void fly(Flyer& flyer);

}  // namespace vantorel
