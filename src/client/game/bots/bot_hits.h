#pragma once

// What items and track objects do to the bots that this client drives. Any other slot is passed over.
#include "client/host/vec3.h"

#include <cstdint>

namespace vantorel::bots {

inline constexpr int32_t nobody = -1;

/// Two different racer slots of one team in a team race.
bool sameTeam(int32_t a, int32_t b);

/// `kind` is an item number. False when the slot holds no bot that is driven here.
bool itemHit(int32_t slot, int32_t kind, int32_t attacker);
/// The first bot within `radius` of the point that is neither `owner` nor a team mate of it, or `nobody`.
int32_t touching(Vec3 point, float radius, int32_t owner);

void cloudArrived(int32_t firer, uint32_t milliseconds);
/// A bot has taken a booster pickup.
void boost(int32_t slot);
void giveCoins(int32_t slot, uint32_t coins);
/// A bot has driven into the Piggy Bank of `owner`.
void piggyHit(int32_t slot, int32_t owner);

}  // namespace vantorel::bots
