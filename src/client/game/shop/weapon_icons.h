#pragma once

#include "client/host/calls.h"
#include "client/state/weapon_list.h"

namespace vantorel {

/// Loads the icons of the stock weapons and lists them.
void initKeys(WeaponList& list);
void loadWeaponIcons(WeaponList& list, int32_t icon, int32_t weapon, int32_t infoRow);
/// The owned weapon with that icon; it is appended when there is none.
OwnedWeapon& addListKey(WeaponList& list, int32_t icon, int32_t code, int32_t serial);

namespace client {
inline constexpr ClientFunction<0x500dc0, void(WeaponList&)> initKeys;
inline constexpr ClientFunction<0x502850, decltype(vantorel::addListKey)> addListKey;
}  // namespace client

}  // namespace vantorel
