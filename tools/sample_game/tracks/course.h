#pragma once

#include <vector>

#include "client/platform/d3d/vector_math.h"
#include "sample_game/tracks/designs.h"

namespace vantorel::sample {

// The road's cross-section, as distances from the centre line.
inline constexpr float roadEdge = 430;
inline constexpr float kerbEdge = 490;
inline constexpr float barrierLine = 680;

inline constexpr float waterLevel = 600;
inline constexpr Vec3 skyward{0, 1, 0};

/// A cross-section of the road.
struct Station {
    Vec3 centre;
    Vec3 look, right, up;
    float curvature;  ///< 1 / radius; positive in a right-hand bend.

    Vec3 at(float across, float above = 0) const { return centre + right * across + skyward * above; }
    /// The station as one point of a car's frame: `ahead` along the road and `across` to the right.
    Vec3 offset(float ahead, float across, float above = 0) const { return at(across, above) + look * ahead; }
    float yaw() const;
};

/// A point of the road, counted in stations from the start line.
struct RoadSpot {
    int station;
    float across;
};

/// A circuit's centre line, cut into evenly spaced stations, and what lies on it.
class Course {
public:
    explicit Course(const TrackDesign& design);

    int size() const { return static_cast<int>(stations_.size()); }
    /// Any index is valid: it counts on round the lap.
    const Station& operator[](int index) const;
    const std::vector<Station>& stations() const { return stations_; }

    int takeOff() const { return takeOff_; }  ///< The lip of the jump's ramp.
    int landing() const { return takeOff_ + gapStations; }
    /// False for the stretch from `index` to the next station when the jump crosses it.
    bool paved(int index) const { return index < takeOff() || index >= landing(); }

    /// The last one lies on the start line.
    std::vector<int> checkpoints() const;
    std::vector<RoadSpot> speedPads() const;
    std::vector<RoadSpot> coins() const;

    static constexpr int rampStations = 3;
    static constexpr int gapStations = 2;

private:
    bool nearJump(int index, int before, int after) const;

    std::vector<Station> stations_;
    int takeOff_ = 0;
};

}  // namespace vantorel::sample
