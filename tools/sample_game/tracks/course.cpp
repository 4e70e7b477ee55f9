/*
 * Turns a track design into a closed ring of stations and derives from them where checkpoints,
 * speed pads and coins go. The corners are first rounded into a temporary plan of straights and
 * arcs, which is then sampled at even steps. Banking is added once all centres exist, and the
 * jump's ramp is raised last. Afterwards only the stations and the take-off index remain, and the
 * placement methods read nothing else of the design.
 */
#include "sample_game/tracks/course.h"

#include "client/game/items/booster_items.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "sample_game/tracks/noise.h"

namespace vantorel::sample {
namespace {

constexpr float stationSpacing = 333;
constexpr int stationsPerCheckpoint = 3;
constexpr float rampHeight = 90;
constexpr float bankPerCurvature = 200;  ///< Three and a half degrees in a bend of radius 3300.

/// A straight (curvature 0) or an arc of the level plan.
struct Stretch {
    Vec3 from;
    float heading;
    float length;
    float curvature;

    // Heading 0 points along +z and grows towards +x. The arc is the integral of that direction:
    // from heading 0 with curvature 1/4000, a quarter turn of 6283 units ends 4000 to the right
    // and 4000 ahead. Straights go first because the arc formula divides by the curvature.
    Vec3 pointAt(float along) const {
        if (curvature == 0)
            return from + Vec3{std::sin(heading), 0, std::cos(heading)} * along;
        const float turned = heading + curvature * along;
        return from + Vec3{std::cos(heading) - std::cos(turned), 0, std::sin(turned) - std::sin(heading)} *
                          (1 / curvature);
    }
};

struct HeightKnot {
    float distance;
    float height;
};

/// The design's polygon with its corners rounded, measured from the start line.
struct Plan {
    std::vector<Stretch> stretches;
    std::vector<HeightKnot> heights;
    float length = 0;
    float jumpDistance = 0;

    void add(const Stretch& stretch) {
        stretches.push_back(stretch);
        length += stretch.length;
    }

    float heightAt(float distance) const {
        // The distance must be at least 0 and less than the plan's length: the knot at 0
        // guarantees a previous one and the knot at the end a next one.
        const auto next = std::ranges::upper_bound(heights, distance, {}, &HeightKnot::distance);
        const auto last = next - 1;
        return std::lerp(last->height, next->height, smoothStep(last->distance, next->distance, distance));
    }

    Station stationAt(float distance) const {
        float along = distance;
        auto stretch = stretches.begin();
        // The walk stops at the last stretch even if rounding leaves a little distance over, so it
        // never steps past the end.
        for (; along > stretch->length && stretch + 1 != stretches.end(); ++stretch)
            along -= stretch->length;
        Station station{};
        station.centre = stretch->pointAt(along) + skyward * heightAt(distance);
        station.curvature = stretch->curvature;
        return station;
    }
};

Vec3 level(const Corner& corner) {
    return {corner.x, 0, corner.z};
}

Plan roundCorners(const TrackDesign& design) {
    const std::vector<Corner>& corners = design.corners;
    const Vec3 start = (level(corners.back()) + level(corners.front())) * 0.5f;
    const float startHeight = (corners.back().height + corners.front().height) / 2;

    Plan plan;
    plan.heights.push_back({0, startHeight});
    Vec3 cursor = start;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Corner& corner = corners[i];
        const Vec3 in = normalized(level(corner) - cursor);
        const Vec3 out = normalized(level(corners[(i + 1) % corners.size()]) - level(corner));
        // Positive for a right turn, which gives the arc's curvature its sign.
        const float angle = std::atan2(cross(in, out).y, dot(in, out));
        // Distance from the corner to where the arc touches either side. With radius 4000 a right
        // angle cuts 4000, a 45-degree turn only 1657.
        const float cut = corner.radius * std::tan(std::abs(angle) / 2);
        const float straight = length(level(corner) - cursor) - cut;
        if (straight < 0)
            throw std::invalid_argument(std::string(design.name) + ": two bends overlap");

        // This must come before the straight is added, while plan.length is still the distance to
        // its start. In Clover Meadows that straight is 11400 long, so the lip lies 5130 along it.
        // The closing straight after the loop is not tested, so a design has to name a corner
        // before its last one.
        if (i == design.jumpAfterCorner + 1)
            plan.jumpDistance = plan.length + straight * 0.45f;
        const float heading = std::atan2(in.x, in.z);
        plan.add({cursor, heading, straight, 0});
        const float arc = corner.radius * std::abs(angle);
        // The corner's height is reached in the middle of its arc, hence half the arc on top of
        // the length so far.
        plan.heights.push_back({plan.length + arc / 2, corner.height});
        plan.add({level(corner) - in * cut, heading, arc, std::copysign(1 / corner.radius, angle)});
        cursor = level(corner) + out * cut;
    }
    const Vec3 home = start - cursor;
    plan.add({cursor, std::atan2(home.x, home.z), length(home), 0});
    plan.heights.push_back({plan.length, startHeight});
    return plan;
}

/// The curvature averaged over the stations around, so that banking builds up gently.
float easedCurvature(const Course& course, int index) {
    // The weights run 1, 2 up to 8 and back to 1, and their sum is 8 * 8 = 64, the divisor below.
    // On the last station before a long bend, seven weights worth 28 count, giving 28/64 of the
    // bend's curvature.
    constexpr int reach = 7;
    float sum = 0;
    for (int step = -reach; step <= reach; ++step)
        sum += course[index + step].curvature * static_cast<float>(reach + 1 - std::abs(step));
    return sum / ((reach + 1) * (reach + 1));
}

}  // namespace

float Station::yaw() const {
    return std::atan2(look.x, look.z);
}

Course::Course(const TrackDesign& design) {
    const Plan plan = roundCorners(design);
    // Rounded down to a multiple of three so that the last checkpoint falls on the start line; the
    // spacing is then stretched to fit. A lap of 100000 gives 300 stations 333.3 apart.
    const int count =
        stationsPerCheckpoint * static_cast<int>(plan.length / (stationSpacing * stationsPerCheckpoint));
    const float spacing = plan.length / static_cast<float>(count);
    for (int i = 0; i < count; ++i)
        stations_.push_back(plan.stationAt(spacing * static_cast<float>(i)));

    // A second pass, since the direction needs both neighbours' centres and the banking needs the
    // curvature of seven stations on either side.
    for (int i = 0; i < count; ++i) {
        Station& station = stations_[static_cast<size_t>(i)];
        station.look = normalized((*this)[i + 1].centre - (*this)[i - 1].centre);
        const Vec3 levelRight = normalized(cross(skyward, station.look));
        const float bank = easedCurvature(*this, i) * bankPerCurvature;
        // Tips the up vector towards the inside of the bend, so that the inner edge lies lower. Up
        // stays at right angles to look, which makes the cross product for `right` a unit vector
        // already.
        station.up = normalized(cross(station.look, levelRight) + levelRight * bank);
        station.right = cross(station.up, station.look);
    }

    takeOff_ = static_cast<int>(plan.jumpDistance / spacing);
    // Lifts the last three stations by 10, 40 and 90, with the highest at the take-off. The
    // directions were worked out before this and stay those of the road without its ramp.
    for (int step = 1; step <= rampStations; ++step) {
        const float share = static_cast<float>(step) / rampStations;
        stations_[static_cast<size_t>(takeOff_ - rampStations + step)].centre.y += rampHeight * share * share;
    }
}

const Station& Course::operator[](int index) const {
    // The second remainder handles negative indices: with 300 stations, -1 becomes 299.
    return stations_[static_cast<size_t>((index % size() + size()) % size())];
}

bool Course::nearJump(int index, int before, int after) const {
    // The index is compared as it is, without wrapping round the lap, and both ends count as near.
    return index >= takeOff() - before && index <= landing() + after;
}

std::vector<int> Course::checkpoints() const {
    // A car is put back at rest on its next checkpoint, so none may lie on the ramp or in the gap.
    std::vector<int> indexes;
    for (int i = stationsPerCheckpoint; i <= size(); i += stationsPerCheckpoint) {
        if (!nearJump(i, rampStations, 0))
            indexes.push_back(i);
    }
    return indexes;
}

std::vector<RoadSpot> Course::speedPads() const {
    // A boost carries about ten stations, so a pad needs that much straight road behind it.
    constexpr int runOut = 14;
    constexpr int leastGap = 24;
    const auto straightAhead = [&](int from) {
        for (int i = from - 2; i < from + runOut; ++i) {
            if ((*this)[i].curvature != 0)
                return false;
        }
        return true;
    };

    std::vector<RoadSpot> pads;
    // The sign flips before use, so the first pad lies at -230, on the left, and the next on the
    // right.
    float side = 230;
    for (int i = 8; i < size() - 8; ++i) {
        if (straightAhead(i) && !nearJump(i, rampStations + 2, 10)) {
            pads.push_back({i, side = -side});
            i += leastGap;
        }
    }
    return pads;
}

std::vector<RoadSpot> Course::coins() const {
    // Rows of coins reward the inside of each bend and weave along the straights.
    constexpr int rowLength = 5;
    constexpr int rowPeriod = 12;
    std::vector<RoadSpot> spots;
    for (int i = 4; i < size() - 4; ++i) {
        if (i % rowPeriod >= rowLength || nearJump(i, rampStations, 8))
            continue;
        // Curvature becomes a sideways offset: radius 3300 gives about 273 towards the inside.
        // Below 60, an eased radius above 15000, the row counts as straight and weaves through
        // -200, 0 and 200 instead. The second coin lies 330 towards the other side.
        const float inside = easedCurvature(*this, i) * 900'000;
        const float weave = static_cast<float>(i / rowPeriod % 3 - 1) * 200;
        const float across = std::abs(inside) > 60 ? inside : weave;
        spots.push_back({i, across});
        spots.push_back({i, across > 0 ? across - 330 : across + 330});
    }
    const std::vector<int> gates = checkpoints();
    for (int heart = 0; heart < pickupsPerLap; ++heart) {
        // Coins are removed from the stations of the gates chosen for pickups, so the two do not
        // share a cross-section.
        const int station = gates[pickupGate(heart, static_cast<int32_t>(gates.size()))];
        std::erase_if(spots, [&](RoadSpot spot) { return spot.station == station; });
    }
    return spots;
}

}  // namespace vantorel::sample
