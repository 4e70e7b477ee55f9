#pragma once

#include "client/host/record.h"

namespace vantorel {

inline constexpr int gearCount = 5;

/// Hit points that each weapon takes from its victim.
struct WeaponDamage {
    float missile;
    float bomb;
    float mine;
    float strike;  ///< The missile strike, shown as lightning.
    float monkeyBall;
};

/// The tuning of the player's car: the weapon table's base values plus the worn items' bonuses.
struct CarParameters {
    int32_t targetPixels;     ///< Half width of the missile target window on the screen.
    int32_t coinInterval;     ///< Seconds per free gold coin; 0 for none.
    int32_t maxCoinsBonus;    ///< Added to App::coinCapacity.
    int32_t extraCoinChance;  ///< Percent.
    int32_t extraHp;
    int32_t hpChargeInterval;  ///< Seconds.
    int32_t autoHpInterval;    ///< Seconds per free hit point.
    float turningBonus;        ///< Percent.
    float speedBonus;          ///< Percent, in speed races.
    bool showWholeWord;        ///< Word game hint.
    bool showNextLetter;       ///< Word game hint.
    float wallBounce;          ///< Share of the bounce speed kept each frame.
    int32_t maxExtraHp;
    int32_t baseHp;
    int32_t baseHpChargeInterval;  ///< Seconds.
    int32_t baseTargetPixels;
    int32_t hpPerCharge;
    float carBounce;
    float jumpPower;
    float speedRaceShiftTurn;
    float itemRaceShiftTurn;
    float itemRaceShiftSlowdown;  ///< Share of the speed kept each frame of the handbrake.
    CLIENT_GAP(84, 88);
    float gearTurn[gearCount];
    float itemRaceTurn;
    float gearPower[gearCount];
    float itemRacePower;
    WeaponDamage damage;
    CLIENT_GAP(156, 160);
    float itemRaceSpeedBonus;  ///< Percent.
    float itemDrift;           ///< How far the model swings with the steering in item races.
    float speedDrift;          ///< The same in speed races.
    float maxTurn;
    float turnStep;
    float turnReturn;
    int32_t missileLuckChance;  ///< Percent chance to dodge a guided missile.
    int32_t strikeDodgeChance;  ///< Percent chance to dodge a missile strike or the lightning.
    int32_t targetRangeLevel;   ///< Targets are found up to level * 700 + 3000 units away.
    int32_t itemBonusPercent;   ///< Added to the race rewards.
    int32_t boosterTimeBonus;   ///< A pickup's boost lasts 800 + 8 * this ms.
};

}  // namespace vantorel
