#pragma once

// Following another racer: after an elimination in time attack, or as a spectator.
#include <cstdint>

namespace vantorel::timeAttack {

bool watchingNow();
/// The keys that change the watched racer.
void input();
/// True when it has set the view.
bool spectateCamera();
/// Keeps a watched car on the road between its signals.
void settleOnGround(int32_t slot);

/// After the overlay, outside its sprite batch.
void drawHud();

}  // namespace vantorel::timeAttack
