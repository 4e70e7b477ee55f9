/*
 * Samples the player's laps, sends the fastest to the server, and turns the laps that the server
 * hands out into closed loops which can be asked for a place, heading or speed at any distance.
 * LapRecorder::record is the way in for recording: it notices lap changes, takes samples when they
 * are due and sends once at the end. ghostLines is the way in for received laps and replaces the
 * whole stored set, which linesFor then gives out for the one map it belongs to. Apart from the
 * search for a starting place, the look-ups on a Line go through locate.
 */
#include "client/game/bots/lines.h"

#include "client/game/bots/bots.h"
#include "client/game/bots/extension_messages.h"
#include "client/game/modes/time_attack.h"
#include "client/host/log.h"
#include "client/state/player_car.h"
#include "client/state/racers.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace vantorel::bots {
namespace {

constexpr uint32_t sampleInterval = 100;
// At one sample per 100 ms at the soonest, this covers at least ten minutes of a lap.
constexpr size_t mostSamples = 6000;
/// Farther than this between two samples, the car was put back on the track.
constexpr float longestStride = 1500;
constexpr float shortestLine = 1000;
/// Longer than any lap the recorder keeps. A server's line beyond it, an endless one among them, is refused:
/// the look-ups would find no place on it.
constexpr float longestLine = mostSamples * longestStride * 2;

struct SentSample {
    Vec3 position;
    uint16_t speed;
    uint8_t checkpoint;
    uint8_t spare;
};
// Samples cross the network as raw bytes, so this size and the order of the members are part of
// the message format.
static_assert(sizeof(SentSample) == 16);

// Replaced together with linesMap in ghostLines. A span from linesFor points into this vector and
// must not be kept past the next ghostLines.
std::vector<Line> lines;
int32_t linesMap = -1;

/// Whoever drove the lap may have been hit or have met a wall; the bots must not stop there too.
void liftSlowSpots(std::vector<Sample>& samples) {
    // Finding the median reorders the elements, so it works on a copy; the order of the samples is
    // the path round the track.
    std::vector<Sample> bySpeed = samples;
    const auto median = bySpeed.begin() + std::ssize(bySpeed) / 2;
    std::ranges::nth_element(bySpeed, median, {}, &Sample::speed);
    // With a median speed of 200, whatever is slower than 90 is raised to 90.
    for (Sample& sample : samples)
        sample.speed = std::max(sample.speed, 0.45f * median->speed);
}

std::optional<Line> readLine(ByteReader& reader) {
    const auto lapTime = reader.read<uint32_t>();
    const auto count = reader.read<uint32_t>();
    // The count is checked before the vector is sized by it, so a huge count in a short message
    // allocates nothing.
    if (count < fewestSamples || !reader.holds(count, sizeof(SentSample)))
        return std::nullopt;
    std::vector<Sample> samples(count);
    for (Sample& sample : samples) {
        const auto sent = reader.read<SentSample>();
        sample = {sent.position, static_cast<float>(sent.speed), sent.checkpoint};
    }
    liftSlowSpots(samples);
    return Line(lapTime, std::move(samples));
}

}  // namespace

Vec3 headingOf(Vec3 vector) {
    return length(vector) > 1e-4f ? normalized(vector) : Vec3{0, 0, 1};
}

Vec3 across(Vec3 heading) {
    return headingOf({heading.z, 0, -heading.x});
}

Line::Line(uint32_t lapTime, std::vector<Sample> samples)
    : lapTime_(lapTime), samples_(std::move(samples)), distances_{0} {
    // Entry i is the distance to sample i, and one extra entry closes the loop. Four corners of a
    // square with sides of 10 give 0, 10, 20, 30, 40.
    for (size_t i = 0; i < samples_.size(); ++i)
        distances_.push_back(distances_.back() +
                             distance(samples_[i].position, samples_[(i + 1) % samples_.size()].position));
}

Line::Between Line::locate(float along) const {
    // Wraps into one round, for negative distances too: on a loop of 40, -5 becomes 35. The length
    // must not be zero, which shortestLine ensures for the lines that ghostLines keeps.
    along -= std::floor(along / length()) * length();
    // The first entry beyond the distance ends the stretch: on that loop, 25 lies between entries
    // 2 and 3 with a share of 0.5. The clamp keeps both indices valid if rounding lands exactly on
    // the length. On the last stretch the end is sample 0 again.
    const size_t next = std::clamp<size_t>(std::ranges::upper_bound(distances_, along) - distances_.begin(),
                                           1, samples_.size());
    const float gap = distances_[next] - distances_[next - 1];
    return {samples_[next - 1], samples_[next % samples_.size()],
            gap > 0.001f ? (along - distances_[next - 1]) / gap : 0};
}

Vec3 Line::point(float along) const {
    const auto [from, to, share] = locate(along);
    return mix(from.position, to.position, share);
}

Vec3 Line::direction(float along) const {
    return headingOf(point(along + 100) - point(along));
}

float Line::speed(float along) const {
    const auto [from, to, share] = locate(along);
    return mix(from.speed, to.speed, share);
}

int32_t Line::checkpoint(float along) const {
    // Not blended: the number of the sample behind holds until the next sample is reached.
    return locate(along).from.checkpoint;
}

float Line::startNear(Vec3 position) const {
    // Pairs compare their first member first and false sorts before true, so a sample with
    // checkpoint 0 beats a nearer one with another number.
    const auto nearest = std::ranges::min_element(samples_, {}, [&](const Sample& sample) {
        return std::pair(sample.checkpoint != 0, distance(sample.position, position));
    });
    return distances_[nearest - samples_.begin()];
}

std::span<const Line> linesFor(int32_t mapIndex) {
    return mapIndex == linesMap ? lines : std::span<const Line>();
}

void ghostLines(ByteSpan body) {
    // Cleared before anything is read, so a body too short for its header leaves no lines behind.
    lines.clear();
    ByteReader reader(body);
    const auto map = reader.read<uint16_t>();
    const auto count = reader.read<uint8_t>();
    if (!reader.ok())
        return;
    for (int i = 0; i < count; ++i) {
        std::optional<Line> line = readLine(reader);
        // After a refused line the reader does not stand at the start of the next, so the rest is
        // given up; lines already read stay.
        if (!line)
            break;
        // A length that is not a number fails this test as well.
        if (line->length() > shortestLine && line->length() < longestLine)
            lines.push_back(std::move(*line));
    }
    linesMap = map;
    log("bots: %zu recorded lines for map %u", lines.size(), map);
}

void LapRecorder::record(uint32_t now) {
    const RacerRecord& me = localRacer();
    if (!me.mapLoaded)
        return;
    // The lap number stays at the last lap when the player finishes, so that lap is never a candidate.
    const int32_t lap = me.lap;
    // The first lap number seen is merely remembered. Sampling starts at the next change, so that
    // first lap is not recorded.
    if (lapSeen_ != 0 && lap != lapSeen_)
        beginLap(lap, now);
    // Updated after beginLap, which compares the new number with the old one.
    lapSeen_ = lap;
    if (sampling_ && !me.finished && now - lastSample_ >= sampleInterval)
        sample(now);

    const bool due = !best_.empty() && ((me.finished && app().laps < lap) || app().resultsShown);
    // The flag is set before time attack is checked and whether or not the sending succeeds, so
    // there is one attempt per recorder.
    if (due && !std::exchange(sent_, true) && !timeAttack::on())
        send();
}

void LapRecorder::send() const {
    const bool sent = sendExtension(Extension::FastestLap, fastestLap());
    log("bots: my fastest lap %u.%03u s (%u samples)%s", bestTime_ / 1000, bestTime_ % 1000,
        static_cast<uint32_t>(best_.size()), sent ? " to the server" : noConnectionNote);
}

void LapRecorder::beginLap(int32_t lap, uint32_t now) {
    // A jump in the lap number, a spoilt lap or one with too few samples cannot become the best.
    const bool clean = sampling_ && lap == lapSeen_ + 1 && current_.size() >= fewestSamples;
    if (clean && (best_.empty() || now - lapStart_ < bestTime_)) {
        best_.swap(current_);
        bestTime_ = now - lapStart_;
    }
    sampling_ = true;
    lapStart_ = now;
    // Makes the first sample due at once, in the same call of record.
    lastSample_ = now - 1000;
    current_.clear();
}

void LapRecorder::sample(uint32_t now) {
    const RacerRecord& me = localRacer();
    float speed = length(me.netVelocity);
    if (!current_.empty()) {
        const float stride = distance(me.netPosition, current_.back().position);
        // 150 units in 100 ms make 1500 units per second. The lap's first sample has no
        // predecessor and takes the car's velocity instead.
        speed = stride * 1000 / static_cast<float>(now - lastSample_);
        // Once false, this stays false until the next beginLap, which then refuses the lap.
        sampling_ = stride <= longestStride && current_.size() <= mostSamples && !thePlayerCar->blownUp;
    }
    current_.push_back({me.netPosition, speed, me.checkpoint});
    lastSample_ = now;
}

Bytes LapRecorder::fastestLap() const {
    ByteWriter body;
    body.write(static_cast<uint16_t>(app().mapIndex)).write<uint8_t>(!app().rules.itemRace);
    body.write(bestTime_).write(static_cast<uint32_t>(best_.size()));
    // Converting a float outside the range of the target integer is undefined, hence the clamp
    // before the cast.
    for (const auto& [position, speed, checkpoint] : best_)
        body.write(SentSample{position, static_cast<uint16_t>(std::clamp(speed, 0.0f, 65535.0f)),
                              static_cast<uint8_t>(checkpoint), 0});
    return body.take();
}

}  // namespace vantorel::bots
