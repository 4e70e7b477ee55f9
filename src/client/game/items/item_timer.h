#pragma once

namespace vantorel {

/// Once a frame, in the overlay's sprite batch: runs and draws the player's timed item, if there is one.
void itemTimer();

}  // namespace vantorel
