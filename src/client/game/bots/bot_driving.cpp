// How a bot chooses its lane and its speed.
#include "client/game/bots/bot_hits.h"
#include "client/game/bots/drive.h"
#include "client/game/items/bombs.h"
#include "client/game/items/booster_pickups.h"
#include "client/game/items/mobiles.h"
#include "client/game/items/weapons.h"
#include "client/game/modes/item_death.h"
#include "client/game/track/race_progress.h"
#include "client/host/settings.h"

#include <limits>

namespace vantorel::bots {
namespace {

constexpr float boostFactor = 1.5f;
constexpr float widestDetour = 350;
constexpr float unlimited = std::numeric_limits<float>::infinity();

// Moves `value` to `target` by at most `most`, which must not be negative, as the clamp needs its
// lower bound first.
float towards(float value, float target, float most) {
    return std::clamp(target, value - most, value + most);
}

/// What a bot makes of the road ahead in one step.
class Lookout {
public:
    // Higher levels see hazards sooner: level 0 looks 400 ahead, level 2 looks 700.
    Lookout(const Drive& drive, uint32_t now)
        : drive_(drive), now_(now), right_(across(drive.heading)),
          avoidRange_(400 + 150 * static_cast<float>(drive.level())) {}

    float steer = 0;               ///< Positive to the right.
    float speedLimit = unlimited;  ///< The share of its top speed that the car in front allows.
    float pull = unlimited;        ///< How far to the right something worth fetching lies.

    bool pulled() const { return pull != unlimited; }

    void watchTraffic() {
        for (const RacerRecord& other : racers()) {
            if (!other.inUse || slotOf(other) == drive_.slot)
                continue;
            const int32_t slot = slotOf(other);
            // For bots driven here the position comes from their own drive, for everyone else from
            // the position shown.
            const auto [along, side] = see(myBot(slot) ? race.drives[slot].position : other.shownPosition);
            if (along < -60 || along > 350 || std::abs(side) > 90)
                continue;
            // A car on the left pushes to the right and the other way round, so one on each side
            // cancel out.
            steer += side < 0 ? 1 : -1;
            // Right behind a car 0.55 of the top speed is left, at 175 it is 0.775, and at 350 the
            // limit is gone. The nearest car ahead sets the result through the minimum.
            if (along > 0 && std::abs(side) < 60)
                speedLimit = std::min(speedLimit, 0.55f + 0.45f * along / 350);
        }
    }

    // Runs after `watchTraffic` and adds to the same `steer`; a hazard weighs 1.5 against 1 for a
    // car, so it wins over a single car on the opposite side.
    void avoidHazards() {
        for (MarkList* traps : {&*theMines, &theKeyInverters->traps, &*thePiggyBanks})
            for (const TrackMark& trap : traps->marks())
                if (trap.active)
                    avoid(trap.point, trap.owner);
        for (const Bomb& bomb : firstEntries(theHits->entries, theHits->capacity))
            if (bomb.active && bomb.armed)
                avoid(bomb.position, bomb.dropper);
    }

    void seekPickups() {
        if (app().rules.itemRace)
            for (const TrackMark& booster : theShotMarks->marks())
                if (booster.active)
                    consider(booster.point, 700, widestDetour);
        if (itemDeath::lowHp(drive_.slot))
            for (const TrackObjectRecord& heart : theBoosterItems->rows())
                if (heart.active)
                    consider(heart.position, 700, widestDetour);
        // Boosters and hearts come first: coins and mobiles are looked at only if neither gave a
        // pull, and never at level 0.
        if (pulled() || drive_.level() == 0)
            return;

        if (app().rules.itemRace)
            for (size_t row = 0; const TrackObjectRecord& coin : theCoins->rows())
                if (drive_.coinTimes.due(row++, now_) && coin.respawns)
                    consider(coin.spawnPosition, 300, 250);
        if (missionOn())
            for (size_t row = 0; const Mobile& mobile : theMobiles->rows())
                if (drive_.mobileTimes.due(row++, now_))
                    consider(mobile.object.spawnPosition, 300, 250);
    }

private:
    struct Sighting {
        float along;
        float side;
    };

    // Splits the way to a point into a part along the heading, negative behind the bot, and a part
    // across it, negative to the left.
    Sighting see(Vec3 point) const {
        const Vec3 offset = point - drive_.position;
        return {dot(offset, drive_.heading), dot(offset, right_)};
    }

    // The bot's own traps and those of its team are ignored. A trap dead ahead, with a side of 0,
    // is passed on the left.
    void avoid(Vec3 point, int32_t owner) {
        const auto [along, side] = see(point);
        if (along > 0 && along < avoidRange_ && std::abs(side) < 130 && owner != drive_.slot &&
            !sameTeam(owner, drive_.slot))
            steer += side < 0 ? 1.5f : -1.5f;
    }

    // `pull` starts at infinity, so the first candidate in range is taken, and later ones only
    // when they lie closer to the bot's line. Things less than 100 ahead are too near to steer
    // for. At level 1 a booster counts up to 550 + 700 = 1250 ahead.
    void consider(Vec3 point, float extraRange, float widest) {
        const auto [along, side] = see(point);
        // Of two as near to the side, the first found counts.
        if (along >= 100 && along <= avoidRange_ + extraRange && std::abs(side) <= widest &&
            std::abs(side) < std::abs(pull))
            pull = side;
    }

    const Drive& drive_;
    uint32_t now_;
    Vec3 right_;
    float avoidRange_;
};

// Avoiding comes before fetching, and fetching before the slow return to the bot's own lane. The
// target jumps in the first two cases, but the offset follows it at a limited rate, so the car
// never leaps sideways.
void changeLane(Drive& drive, const Lookout& view, float seconds) {
    // A pickup may draw the bot past the edge, up to 350 from the middle; dodging stays within the
    // edge.
    const float detour = std::max(drive.edge, widestDetour);
    if (view.steer != 0)
        drive.laneTarget = std::clamp(drive.offset + view.steer * 60, -drive.edge, drive.edge);
    else if (view.pulled())
        drive.laneTarget = std::clamp(drive.offset + view.pull, -detour, detour);
    else
        drive.laneTarget = towards(drive.laneTarget, drive.lane, 20 * seconds);
    const float rate = view.steer != 0 || view.pulled() ? 200 : 70;
    drive.offset = towards(drive.offset, drive.laneTarget, rate * seconds);
}

void weave(Drive& drive, float seconds, uint32_t now) {
    // One full swing takes about 2.1 seconds, and the slot shifts the phase so that blinded bots
    // do not sway in step.
    const auto swing = static_cast<float>(std::sin(now * 0.003 + drive.slot * 1.7));
    drive.laneTarget = std::clamp(drive.lane + swing * 260, -drive.edge, drive.edge);
    drive.offset = towards(drive.offset, drive.laneTarget, 250 * seconds);
}

float cruisingSpeed(const Drive& drive, float base) {
    const Line* line = drive.followedLine();
    if (!line)
        return base;
    // Reads the recorded speed a quarter of a second ahead, so that the bot slows before a bend.
    // Counting at least 500 as its speed keeps the look-ahead at 125 or more even from a
    // standstill.
    const float recorded = line->speed(drive.lineDistance + std::max(drive.speed, 500.0f) * 0.25f);
    return std::min(keepClose(drive) * recorded * drive.speedFactor * drive.skill().lineFactor,
                    fastest() * boostFactor);
}

// The share of `base` in the rate lets a standing car get going: with a base of 2000 it gains 800
// per second at first. Slowing down goes at 3000 per second.
void approachSpeed(Drive& drive, float target, float base, float seconds) {
    const float rate = drive.speed < target ? 0.3f * drive.speed + 0.4f * base : 1.5f * base;
    drive.speed = towards(drive.speed, target, rate * seconds);
}

void turnBody(Drive& drive, bool stunned, float seconds) {
    // The remainder brings a yaw of several turns into half a turn either way, so the body swings
    // back by the shorter side: 7 becomes about 0.72.
    drive.yaw = stunned ? drive.yaw + drive.spin * seconds
                        : towards(std::remainder(drive.yaw, 2 * pi), 0, 4 * seconds);
}

}  // namespace

float fastest() {
    return app().rules.itemRace ? 2150 : 2500;
}

float topSpeed(int32_t level) {
    // Read once, at the first call; a later change of the setting has no effect. Zero or less
    // means the normal speed.
    static const auto chosen = static_cast<float>(settingInt("Debug", "bot_speed", 0));
    // Neither the skill nor the setting can lift the result above 1.04 times `fastest()`, which is
    // 2600 without items and 2236 with them.
    return std::min((chosen > 0 ? chosen : fastest()) * skillAt(level).topSpeedFactor, fastest() * 1.04f);
}

// A factor that holds the bot near the people in the race. Ahead of the first human it falls to
// 0.93 at worst, behind the last it rises to 1.03 at most, and between them, or with no human
// racing, it is 1.
float keepClose(const Drive& drive) {
    const RacerRecord *first = nullptr, *last = nullptr;
    for (const RacerRecord& racer : racers()) {
        if (!isRacingHuman(racer))
            continue;
        if (!first || racer.progressKey > first->progressKey)
            first = &racer;
        if (!last || racer.progressKey < last->progressKey)
            last = &racer;
    }
    if (!first)
        return 1;
    const auto gapBeyond = [&](const RacerRecord& human, float slack) {
        // Nothing changes within `slack`, and the full effect is reached 4000 beyond it: a lead of
        // 4000 with a slack of 2000 gives 0.5, so a factor of 0.965.
        return std::clamp((distance(human.position, drive.position) - slack) / 4000, 0.0f, 1.0f);
    };
    const int32_t key = progressKey(drive.lap, drive.checkpoint, 0);
    if (key > first->progressKey)
        return 1 - 0.07f * gapBeyond(*first, 2000);
    return key < last->progressKey ? 1 + 0.03f * gapBeyond(*last, 3000) : 1;
}

// One step of a bot: choose a target speed and a lane, let stun and boost override the speed, then
// move with the new speed and offset. The lane has to be settled before `moveAlongPath`.
void driveOn(Drive& drive, float seconds, uint32_t now) {
    const float base = topSpeed(drive.level()) * drive.speedFactor;
    float target = cruisingSpeed(drive, base);

    Lookout view(drive, now);
    view.watchTraffic();
    target = std::min(target, view.speedLimit * base);
    // A blinded bot still keeps its distance to cars, but sees neither hazards nor pickups.
    if (now < drive.blindUntil) {
        weave(drive, seconds, now);
        target *= 0.9f;
    } else {
        view.avoidHazards();
        view.seekPickups();
        changeLane(drive, view, seconds);
    }

    const bool stunned = now < drive.stunnedUntil;
    if (stunned && drive.stopped)
        target = 0;
    else if (now < drive.boostUntil)
        drive.speed = fastest() * boostFactor;
    approachSpeed(drive, target, base, seconds);
    moveAlongPath(drive, drive.speed * seconds, now);
    turnBody(drive, stunned, seconds);
}

// A slot is not its own team mate, so callers compare the owner with the slot themselves.
bool sameTeam(int32_t a, int32_t b) {
    return app().rules.teamRace && a != b && isRacerSlot(a) && isRacerSlot(b) &&
           racerAt(a).team == racerAt(b).team;
}

}  // namespace vantorel::bots
