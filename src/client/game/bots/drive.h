#pragma once

// What the room master's client knows of the bots that it drives. Times are timeGetTime's, and speeds
// are units per second.

#include "client/game/bots/bot_hits.h"
#include "client/game/bots/bot_table.h"
#include "client/game/bots/lines.h"
#include "client/state/racers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace vantorel::bots {

struct Skill {
    uint32_t startDelay;
    uint32_t startDelaySpread;
    float topSpeedFactor;
    float lineFactor;
};

inline constexpr Skill skills[] = {
    {400, 500, 0.93f, 0.95f},
    {250, 350, 0.97f, 0.99f},
    {150, 200, 1.00f, 1.03f},
};

constexpr const Skill& skillAt(size_t level) {
    return skills[std::min(level, std::size(skills) - 1)];
}

/// A bot takes objects without using them up for the others, so each has its own waiting times.
class Respawns {
public:
    bool due(size_t row, uint32_t now) const { return row >= times_.size() || now >= times_[row]; }
    void waitUntil(size_t row, uint32_t time) {
        times_.resize(std::max(times_.size(), row + 1));
        times_[row] = time;
    }

private:
    std::vector<uint32_t> times_;
};

struct CarriedWeapon {
    int32_t entry;  ///< Into App::weapons.
    uint32_t readyAt = 0;
};

struct Drive {
    int32_t slot = 0;
    bool started = false;
    uint32_t startDelay = 0;

    Vec3 position{};
    Vec3 heading{0, 0, 1};
    float speed = 0;
    float speedFactor = 1;
    int32_t checkpoint = 0;
    int32_t lap = 1;

    // Distances to the right of the path.
    float offset = 0;
    float laneTarget = 0;
    float lane = 0;  ///< Where it drives when nothing is in the way.
    float edge = 0;  ///< The widest swerve.

    int32_t line = -1;  ///< Into the map's lines; without one it goes from checkpoint to checkpoint.
    float lineDistance = 0;
    bool startedPastHalf = false;  ///< The line's end comes before its first lap, not after it.

    uint32_t stunnedUntil = 0;
    bool stopped = false;
    float spin = 0;  ///< Radians per second, while stunned.
    float yaw = 0;
    uint32_t blindUntil = 0;
    uint32_t boostUntil = 0;
    bool shield = false;
    uint32_t shieldUntil = 0;

    std::vector<CarriedWeapon> weapons;
    uint32_t weaponsBlockedUntil = 0;
    uint32_t nextWeaponDecision = 0;
    int32_t coins = 0;
    Respawns coinTimes;
    int32_t missionObjects = 0;
    int32_t missionResult = 0;
    Respawns mobileTimes;

    bool finished = false;
    int32_t place = 0;
    RaceTime finishTime{};
    int32_t finishKey = 0;

    int32_t level() const { return botInSlot(slot)->level; }
    const Skill& skill() const { return skillAt(botInSlot(slot)->level); }
    /// Null on the checkpoint walk.
    const Line* followedLine() const;
};

struct Race {
    bool setUp = false;  ///< Cleared in the waiting room.
    bool started = false;
    uint32_t startedAt = 0;
    uint32_t summaryAt = 0;
    uint32_t randomState = 1;
    std::array<Drive, racerSlotCount> drives;
    LapRecorder recorder;

    /// Below `limit`.
    uint32_t random(size_t limit) {
        randomState ^= randomState << 13;
        randomState ^= randomState >> 17;
        randomState ^= randomState << 5;
        return static_cast<uint32_t>(randomState % limit);
    }
    bool chance(int32_t percent) { return static_cast<int32_t>(random(100)) < percent; }
};

inline Race race;

/// Null unless this client drives a bot in that slot.
Drive* mineToDrive(int32_t slot);
Vec3 whereIs(int32_t slot);
/// A person who is still racing.
bool isRacingHuman(const RacerRecord& racer);

// bot_path.cpp
/// Puts a bot that stands on the grid onto its path.
void joinPath(Drive& drive);
/// Counts its laps, and lets it finish.
void moveAlongPath(Drive& drive, float step, uint32_t now);
/// A point on the ground, so much further along its path.
Vec3 ahead(const Drive& drive, float reach);
void finish(Drive& drive, uint32_t now);

// bot_driving.cpp
float fastest();
float topSpeed(int32_t level);
/// Slows a bot that runs away from all people, and hurries one that trails them.
float keepClose(const Drive& drive);
/// Chooses lane and speed, and moves.
void driveOn(Drive& drive, float seconds, uint32_t now);

// bot_pickups.cpp
bool missionOn();
void takeMissionObjects(Drive& drive, uint32_t now);
void takeCoins(Drive& drive, uint32_t now);
void takeBoosters(Drive& drive, uint32_t now);
void startBoost(Drive& drive, uint32_t now);

// bot_weapons.cpp
/// Of an item entry: its cost, its item number and its reload time in milliseconds.
int32_t costOf(int32_t entry);
int32_t typeOf(int32_t entry);
int32_t reloadOf(int32_t entry);
bool usableByBots(int32_t itemNumber);
void drawWeapons(Drive& drive);
void decideOnWeapon(Drive& drive, uint32_t now);

// bot_signals.cpp
/// Shows the bot here, and tells the other players when they cannot guess what it does.
void sendSignal(Drive& drive, Vec3 velocity);

}  // namespace vantorel::bots
