#pragma once

// Following another racer: after an elimination in time attack, or as a spectator.

#include "client/host/registry.h"

namespace vantorel::timeAttack {

bool watchingNow();
/// Does nothing for a slot below 0.
void watch(int32_t slot);
/// Turns the watcher camera on, and keeps it on somebody who is racing.
void startWatching();
/// Turns it off, and forgets the keys pressed so far.
void stopWatching();
/// Back to the player's own car and the first view.
void resetWatching();

/// The keys that change the watched racer.
void input();
/// True when it has set the view.
bool spectateCamera();
/// Keeps a watched car on the road between its signals.
void settleOnGround(int32_t slot);

/// After the overlay, outside its sprite batch.
void drawHud();

void addWatching(Rows& rows);

}  // namespace vantorel::timeAttack
