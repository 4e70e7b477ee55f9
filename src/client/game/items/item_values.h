#pragma once

// What the worn items do to the player's car.

#include "client/game/items/weapon_table.h"
#include "client/host/registry.h"

namespace vantorel {

/// Puts the player's car back to the table's base values.
void applySettings(const WeaponTable& table);
/// Adds one item's adjustments. Most codes have none.
void itemValues(const WeaponTable& table, int32_t code);
void addItemValues(CarParameters& car, int32_t code);

/// Adds the bonuses that the item's section of the bonus file names.
void addItemBonuses(int32_t item);
/// Lengthens the interval between two charges of hit points.
void addScore(float amount);

/// The rows of the weapon table and the car parameters.
void addWeaponTableRows(Rows& rows);

}  // namespace vantorel
