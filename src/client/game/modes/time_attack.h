#pragma once



namespace vantorel::timeAttack {

/// Once a frame in the waiting room.
void roomFrame();

/// Follows each racing signal.
void raceFrame();

}  // namespace vantorel::timeAttack
