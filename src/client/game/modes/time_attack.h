#pragma once

// Time attack: every half minute the racer in last place is out, and the last one left wins. The room
// master decides, and the server tells everybody.

#include "client/game/bots/bot_hits.h"
#include "os/bytes.h"

#include <optional>

namespace vantorel::timeAttack {

using bots::nobody;

bool on();
/// Still racing: neither finished nor eliminated.
bool in(int32_t slot);
bool out(int32_t slot);
int32_t inCount();
/// Of those still in; `nobody` when there are none.
int32_t leader();
int32_t last();

/// Negative while an elimination is overdue; nothing before the start.
std::optional<int32_t> millisecondsToNextOut();
uint32_t millisecondsSinceMyOut();

/// Nobody is out, and nobody is watched.
void reset();
/// Once a frame in the waiting room.
void roomFrame();
/// Once a frame of an online race.
void raceFrame();
/// The server's `TimeAttackOut`.
void message(ByteSpan body);
void eliminate(int32_t slot);

}  // namespace vantorel::timeAttack
