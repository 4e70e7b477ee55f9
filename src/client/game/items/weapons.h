#pragma once

// What all weapons share: their numbers, whom they spare, and what a hit does to the player.
#include "client/host/image.h"
#include "client/state/racers.h"

namespace vantorel {

/// The item numbers, which are also the kinds of item attacks and crash reports.
namespace weaponKind {
enum Number : int32_t {
    none = 0,
    strike = 1,
    missile = 2,
    bomb = 3,
    monkeyBall = 5,
    salvo = 7,   ///< A missile at every opponent.
    shield = 8,  ///< In a crash report: blocked or dodged.
    mine = 11,
    keyInverter = 13,
    weaponLock = 14,
    booster = 15,
    piggyBank = 16,
    cloud = 17,

    // These are attacks only.
    piggyCoins = 18,
    coinSpill = 32,
    droneLaser = 100,
};
}  // namespace weaponKind

/// Never outside a team race, and nobody is their own team mate.
bool inSameTeam(int32_t a, int32_t b);
/// The player or one of the player's team mates.
bool isFriendly(int32_t slot);

inline constexpr uint32_t shieldMs = 3000;
/// How long a bot's shield lasts, in ms; it starts as `shieldMs`.
inline constexpr Global<uint32_t> shieldTime{0x9e5508};
void describeWeapons(ImageBuilder& image);

/// Shows the bubble around a racer for as long as the racer's `shielded` stays set.
void showShield(int32_t slot);
/// Raises the player's shield and starts its timer.
void raiseShield();

/// The height at which something thrown to a point comes to lie; `noGround` off the road.
float groundAround(Vec3 point);

bool rollPercent(int32_t chance);
/// An explosion with its ring.
void explodeAt(Vec3 position);
/// Once, heard from its source, and stopped as soon as the byte at `key` reads 0. A followed source must
/// outlive the sound.
void playSoundAt(std::string_view name, const Vec3& source, const bool& key, bool follow = false);
/// Follows its source until `alive` is cleared.
void loopSoundAt(std::string_view name, const Vec3& source, const bool& alive);
/// The blast of a wrecked car, heard further than a weapon.
void playWreckSound(const Vec3& position);

// Hits on the player.

/// Tells the peers and the hit list.
void reportHit(int32_t kind, int32_t attacker);
/// Spends the shield on an attack; false when it is down.
bool shieldTakesHit(int32_t attacker);
/// The shield's sound plays under `owner`.
void dodgeAttack(int32_t attacker, const bool& owner);
/// Ends the boost, and lifts the weapon lock.
void jolt();
/// Jolts the car, stops it and bounces it backwards.
void knockBack(float speed);

}  // namespace vantorel
