#pragma once

namespace vantorel {

/// Ends what the items of the last race left behind: word effects, item messages, monkey balls, missiles,
/// both kinds of lightning, effect points, bombs, key inverters and booster pickups.
void resetItemEffects();

}  // namespace vantorel
