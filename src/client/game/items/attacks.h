#pragma once

// Firing weapons, and what the peers' item messages do here.
#include "client/game/online/peer_signals.h"

namespace vantorel {

/// Once a race frame: uses the item that the player asked for.
void useItems();

/// An attack of a peer or a bot. One that is out of range is dropped, and so is the echo of the player's
/// own weapon, which took effect when it was fired.
void receiveItemAttack(const ItemAttack& attack);
/// A peer's crash report. One that is out of range is dropped.
void receiveCrashReport(uint32_t kind, int32_t attacker, int32_t victim);

}  // namespace vantorel
