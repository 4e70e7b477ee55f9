#pragma once



namespace vantorel::timeAttack {

/// Once a frame in the waiting room.
void roomFrame();

}  // namespace vantorel::timeAttack
