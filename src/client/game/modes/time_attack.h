#pragma once

namespace vantorel::timeAttack {

/// Once a frame in the waiting room.
void roomFrame();

/// Once a frame of an online race.
void raceFrame();

}  // namespace vantorel::timeAttack
