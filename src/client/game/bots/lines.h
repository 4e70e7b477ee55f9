#pragma once

// Laps that people have driven, for the bots to follow. The server collects them and hands them out.

#include "client/platform/d3d/vector_math.h"
#include "os/bytes.h"

namespace vantorel::bots {

struct Sample {
    Vec3 position;
    float speed;  ///< Units per second.
    int32_t checkpoint;
};

inline constexpr size_t fewestSamples = 20;

/// Straight ahead for a vector too short to point anywhere.
Vec3 headingOf(Vec3 vector);
/// The level unit vector to the right of a heading.
Vec3 across(Vec3 heading);

/// A closed loop. The look-ups take any distance along it, and wrap.
class Line {
public:
    Line(uint32_t lapTime, std::vector<Sample> samples);

    uint32_t lapTime() const { return lapTime_; }
    float length() const { return distances_.back(); }

    Vec3 point(float along) const;
    Vec3 direction(float along) const;
    float speed(float along) const;
    int32_t checkpoint(float along) const;
    /// Where a car on the grid joins the line.
    float startNear(Vec3 position) const;

private:
    struct Between {
        const Sample& from;
        const Sample& to;
        float share;
    };
    Between locate(float along) const;

    uint32_t lapTime_;  ///< Milliseconds.
    std::vector<Sample> samples_;
    std::vector<float> distances_;  ///< To each sample, and then back to the first.
};

/// The fastest first. Empty unless the server's last lines were for this map.
std::span<const Line> linesFor(int32_t mapIndex);

/// Samples the player's laps of one race.
class LapRecorder {
public:
    /// Once a race frame. Sends the fastest clean lap to the server when the player's race is over.
    void record(uint32_t now);
    /// The body of that message; it holds no samples before a lap is complete.
    Bytes fastestLap() const;

private:
    void beginLap(int32_t lap, uint32_t now);
    void sample(uint32_t now);
    void send() const;

    int32_t lapSeen_ = 0;
    bool sampling_ = false;  ///< A lap is running, and nothing has spoilt it.
    bool sent_ = false;
    uint32_t lapStart_ = 0;
    uint32_t lastSample_ = 0;
    std::vector<Sample> current_;
    std::vector<Sample> best_;
    uint32_t bestTime_ = 0;
};

}  // namespace vantorel::bots
