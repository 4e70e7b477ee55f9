// A bot's way round the track: a recorded line, or else the checkpoints.
#include "client/engine/collision/collision.h"
#include "client/game/bots/drive.h"
#include "client/game/hud/race_hud.h"
#include "client/game/items/weapons.h"
#include "client/game/track/race_progress.h"
#include "client/host/log.h"

namespace vantorel::bots {
namespace {

// The least room to either side that a bot gets; takeLane widens it for a bot that starts further
// out.
constexpr float narrowestEdge = 120;

int32_t gateCount() {
    return currentBlock(*theCheckpoints).count;
}

// The index wraps round, so a caller may ask for the gate after the last: with 8 gates, index 8
// gives gate 0. There must be at least one gate, and raceFrame drives no bots with fewer than two.
Vec3 gatePosition(int32_t index) {
    return currentBlock(*theCheckpoints).recordAt(index % gateCount()).position;
}

// Sideways is measured against the leg to the following gate, so the last gate takes its direction
// from gate 0.
Vec3 besideGate(int32_t index, float offset) {
    return gatePosition(index) + across(gatePosition(index + 1) - gatePosition(index)) * offset;
}

Vec3 besideLine(const Line& line, float along, float offset) {
    return line.point(along) + across(line.direction(along)) * offset;
}

struct Walk {
    Vec3 position;
    int32_t checkpoint;  ///< Counts on past the lap's last.
};

/// Goes no further than one lap, so that gates on one spot cannot hold it for ever.
Walk walkCheckpoints(const Drive& drive, float left) {
    // The walk is made on a copy, so the bot itself does not move.
    Walk walk{drive.position, drive.checkpoint};
    while (left > 0 && walk.checkpoint < drive.checkpoint + gateCount()) {
        const Vec3 goal = besideGate(walk.checkpoint, drive.offset);
        const float way = distance(goal, walk.position);
        // The rest of the distance ends on this leg. With 300 to go, a gate 200 away uses up 200;
        // if the next is 400 further on, the point lies at 100 / 400, a quarter of that leg.
        if (way > left)
            return {mix(walk.position, goal, left / way), walk.checkpoint};
        walk = {goal, walk.checkpoint + 1};
        left -= way;
    }
    return walk;
}

/// True when it was the last lap.
bool countLap(Drive& drive, uint32_t now) {
    // The lap just ended is compared, and the count goes up afterwards. In a race of 3 laps the
    // first crossing turns 1 into 2 and the third turns 3 into 4 and finishes the bot.
    if (drive.lap++ != app().laps)
        return false;
    finish(drive, now);
    return true;
}

void followLine(Drive& drive, const Line& line, float step, uint32_t now) {
    drive.lineDistance += step;
    // One length is taken off at most, so a step must be shorter than the line.
    if (drive.lineDistance >= line.length()) {
        drive.lineDistance -= line.length();
        // A bot placed near the line's end crosses it right after the start, and that crossing
        // must not count. On a line of 10000 with a start at 9800, passing 10000 only clears the
        // flag; the next crossing ends lap 1.
        if (!std::exchange(drive.startedPastHalf, false))
            countLap(drive, now);
    }
    // The distance along the line is what moves; place, heading and checkpoint are all derived
    // from it, so this has to follow the wrap above. The checkpoint does not steer here, but
    // progressOf needs it.
    drive.heading = line.direction(drive.lineDistance);
    drive.position = besideLine(line, drive.lineDistance, drive.offset);
    drive.checkpoint = line.checkpoint(drive.lineDistance);
}

/// Passes no more than a lap of gates in a step, so that gates on one spot cannot hold it for ever.
void followCheckpoints(Drive& drive, float step, uint32_t now) {
    for (int32_t passed = 0; step > 0 && passed < gateCount(); ++passed) {
        const Vec3 goal = besideGate(drive.checkpoint, drive.offset);
        const float way = distance(goal, drive.position);
        // Here the way is longer than a positive step, so the heading is never taken from a zero
        // vector.
        if (way > step) {
            drive.heading = headingOf(goal - drive.position);
            drive.position += drive.heading * step;
            return;
        }
        // The gate is within the step: the bot is put on it, and what is left of the step carries
        // it towards the next one.
        drive.position = goal;
        // A lap ends on reaching the gate with the highest index, not gate 0. After the last lap
        // the bot stays on that gate and the rest of the step is dropped.
        if (++drive.checkpoint == gateCount()) {
            drive.checkpoint = 0;
            if (countLap(drive, now))
                return;
        }
        step -= way;
    }
}

// Takes the bot's present distance from the path as its offset, so that the first step does not
// make it jump sideways.
void takeLane(Drive& drive, Vec3 pathPoint, Vec3 heading, float laneWidth) {
    drive.heading = heading;
    drive.offset = dot(drive.position - pathPoint, across(heading));
    drive.edge = std::max(std::abs(drive.offset), narrowestEdge);
    // Spreads the bots over four lanes: with a width of 50, slots 0 to 3 get -75, -25, 25 and 75,
    // and slot 4 shares the lane of slot 0.
    drive.laneTarget = drive.lane = (static_cast<float>(drive.slot % 4) - 1.5f) * laneWidth;
}

}  // namespace

// The index is checked against the current map's lines on each call, so one that no longer fits
// gives null and the bot goes by the checkpoints.
const Line* Drive::followedLine() const {
    const std::span<const Line> lines = linesFor(app().mapIndex);
    return line >= 0 && line < std::ssize(lines) ? &lines[line] : nullptr;
}

void joinPath(Drive& drive) {
    const std::span<const Line> lines = linesFor(app().mapIndex);
    if (lines.empty())
        return takeLane(drive, gatePosition(0), headingOf(gatePosition(1) - gatePosition(0)), 50);

    // The best bots take the first line without a draw, the middling ones one of the first two.
    const int32_t level = std::min<int32_t>(drive.level(), 2);
    // With five lines, level 0 draws from all five and level 1 from the first two. If there is
    // only one line, level 1 still draws, but can only get 0.
    drive.line = level == 2 ? 0
                            : static_cast<int32_t>(
                                  race.random(level == 1 ? std::min<size_t>(lines.size(), 2) : lines.size()));
    const Line& line = lines[drive.line];
    // The line distance comes from where the bot stands, so its position has to be set before this
    // call.
    drive.lineDistance = line.startNear(drive.position);
    drive.startedPastHalf = drive.lineDistance > line.length() / 2;
    takeLane(drive, line.point(drive.lineDistance), line.direction(drive.lineDistance), 20);
    log("bots: %d follows recorded line %d (lap %u ms) at %.0f%%", drive.slot, drive.line, line.lapTime(),
        drive.speedFactor * drive.skill().lineFactor * 100);
}

void moveAlongPath(Drive& drive, float step, uint32_t now) {
    if (const Line* line = drive.followedLine())
        followLine(drive, *line, step, now);
    else
        followCheckpoints(drive, step, now);
}

Vec3 ahead(const Drive& drive, float reach) {
    constexpr float lowestGround = -2999;
    Vec3 point = drive.position;
    if (const Line* line = drive.followedLine()) {
        // The side is taken from the line a little further on, not from its direction there.
        const float along = drive.lineDistance + reach;
        const Vec3 onLine = line->point(along);
        point = onLine + across(line->point(along + 100) - onLine) * drive.offset;
    } else if (gateCount() > 1 && reach > 0) {
        point = walkCheckpoints(drive, reach).position;
    }
    // A height of -2999 or less is not taken as ground, and the point then keeps the height of the
    // path.
    if (const float height = groundAround(point); height > lowestGround)
        point.y = height;
    return point;
}

void finish(Drive& drive, uint32_t now) {
    const RaceTime time = raceTimeOf(now - *clockStartedAt);
    // The place comes from the racer records, people and bots alike, and not from the drives.
    const auto before = static_cast<int32_t>(std::ranges::count(racers(), true, &RacerRecord::finished));
    drive.finished = true;
    drive.place = before + 1;
    drive.finishTime = time;
    // Ranks those who finished: each racer already in takes 100000 off, and for equal places a
    // smaller time key gives a larger result. progressOf sends this value from now on.
    drive.finishKey =
        progressKey(app().laps, 0, 0) + (racerSlotCount - before) * 100000 + 999999 - time.key();
    log("bots: %d finished %d. in %u.%02u s", drive.slot, drive.place,
        static_cast<uint32_t>(time.minutes * 60 + time.seconds), static_cast<uint32_t>(time.sixtieths));
}

}  // namespace vantorel::bots
