#pragma once

// The items' share of the game's set-up and of the race frame, in the frame's order.

namespace vantorel {

/// Loads the models and pictures of the weapons and of all that can be collected.
void initItemObjects();

/// Missiles, coins, booster items and mobiles.
void runCollectablesAndMissiles();
/// After the characters: monkey balls, traps, bombs, lightning, sparkles and booster pickups.
void runDroppedItems();
/// Only draws.
void drawItemsInMirror();

}  // namespace vantorel
