#pragma once

// The set-ups that the game's singletons get right after they are allocated: the nested arrays of the
// effect pools' rows, and the lists of the weapon and trophy pages.

#include "client/engine/effects/lasers.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/game/track/checkpoints.h"
#include "client/host/registry.h"
#include "client/state/trophies.h"
#include "client/state/weapon_list.h"

namespace vantorel {

namespace client {
inline constexpr ClientFunction<0x417730, LineLaser&(LineLaser&)> buildLineLaserRows;
inline constexpr ClientFunction<0x4177a0, BulletLaser&(BulletLaser&)> buildBulletLaserRows;
inline constexpr ClientFunction<0x417800, Shadows&(Shadows&)> buildShadowRows;
inline constexpr ClientFunction<0x417e00, MissileSmoke&(MissileSmoke&)> buildMissileSmokeRows;
inline constexpr ClientFunction<0x417e70, PlayerSmoke&(PlayerSmoke&)> buildPlayerSmokeRows;
inline constexpr ClientFunction<0x417ed0, Checkpoints&(Checkpoints&)> buildCheckpointRows;
inline constexpr ClientFunction<0x4181a0, WeaponList&(WeaponList&)> initWeaponListAndZeros;
inline constexpr ClientFunction<0x4182f0, Trophies&(Trophies&)> initTrophiesAndZeros;
}  // namespace client

/// The set-ups of the app's fixed pools.
void addGameApp(Rows& rows);
/// The set-ups of the weapon list and the trophies.
void addListAndZerosRows(Rows& rows);

}  // namespace vantorel
