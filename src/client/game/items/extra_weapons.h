#pragma once

// The cloud and the Piggy Bank, which the patch group "extra_weapons" adds.
#include "client/game/hud/hud_pictures.h"
#include "client/host/image.h"
#include "client/host/vec3.h"

namespace vantorel {

class IDirect3DTexture9;
struct MarkList;
struct RaceHud;
struct WeaponList;

inline constexpr HudTexture piggyBankSlotTexture{HudPicture::PiggyBankSlot, 384, 96,
                                                 "./Media/Interface/BuyItem/PiggyBank.png"};

void installItems();
void describeItems(ImageBuilder& image);

bool extraWeaponsOn();

// What the group's edits switch.
bool cloudCanFire();
bool piggyBanksTakeCoins();
bool piggyBanksFaceCar();
/// The hit list's icon for touching a Piggy Bank.
int32_t piggyBankHitIcon();
/// What the hit list shows in place of a name when everybody is the victim; null for nothing.
IDirect3DTexture9* noticeAllTexture();

/// Sets up the weapons page, with the added weapons when they are on.
void initWeaponKeys(WeaponList& list);
/// After the list of owned weapons has been rebuilt.
void addExtraWeaponIcons(WeaponList& list);

/// The race frame's item use; it forwards to `cloudFired`.
void fireCloud();
/// The player's cloud: the peers and the bots driven here get it, the player does not.
void cloudFired();
void cloudHit(int32_t firer);
/// Once a race frame, before the world is drawn.
void cloudFrame();
/// Once a frame of the overlay: loads the added pictures and draws the cloud's veil.
void hudExtras(RaceHud& hud);
/// Loads the added pictures, the first time only; a race's loading does it, so that its frames need not.
void loadExtraPicturesOnce(RaceHud& hud);
/// 0 to 224, for a cloud that has so many milliseconds left.
uint32_t veilAlpha(int32_t remaining);

void initPiggyPool(MarkList& banks);
void piggyPlaced(int32_t owner, Vec3 point);
/// The player has touched a Piggy Bank, whose owner gets all the player's coins.
void piggyHit(int32_t owner, int32_t hitter);
/// Tells the peers of such a transfer, twice in case one message is lost. Answers the event's id.
uint32_t sendPiggyCoins(int32_t hitter, int32_t owner, uint32_t coins);
/// Moves coins from a racer who touched a Piggy Bank to its owner, once for each event.
void piggyCoins(int32_t hitter, int32_t owner, uint32_t coins, uint32_t event);
/// The heading of a Piggy Bank at a point, by [Debug] piggy_facing: from the player's car by default.
Vec3 piggyFacing(const Vec3& point);

}  // namespace vantorel
