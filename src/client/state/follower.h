#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"
#include "client/platform/d3d/vector_math.h"

#include <array>

namespace vantorel {

/// Moves another player's car between the signals that report it. The target runs on from the last
/// report at its velocity, and a critically damped spring pulls the follower onto the target, so that
/// a new report changes neither its position nor its velocity at a stroke.
struct CPositionFollower {
    using Vector = std::array<double, 3>;

    /// Seconds for which a report is believed; after that the target stands still.
    static constexpr double longestExtrapolation = 3.0;

    VirtualTable table{0x6cb7c0};
    Vector followerPosition{};
    Vector followerVelocity{};  ///< Units per second.
    Vector targetPosition{};
    Vector targetVelocity{};
    double duration = 0.3;      ///< Seconds in which 96% of an error is closed.
    double snapDistance = 1e9;  ///< Farther than this from the target, the follower jumps to it.
    double reportAge = 0;       ///< Seconds since the target's position was set.
    CLIENT_GAP(128, 328){};

    /// Advances the follower by some seconds, through the virtual table.
    static constexpr VirtualMethod<0, void(CPositionFollower&, double seconds)> frameMove{};

    /// Puts the follower and its target at a place, at rest.
    void place(Vec3 where);
    /// Takes a report. Values that are not finite are ignored.
    void follow(Vec3 reportedPosition, Vec3 reportedVelocity);
    void advance(double seconds);
    Vec3 position() const;
};
CLIENT_SIZE(CPositionFollower, 328);

namespace client {
/// Sets the target's position and keeps its velocity.
inline constexpr ClientFunction<0x5d34d0, void(CPositionFollower&, const CPositionFollower::Vector&)>
    followWithVelocity;
/// Sets the target's velocity and keeps its position.
inline constexpr ClientFunction<0x5d3540, void(CPositionFollower&, const CPositionFollower::Vector&)>
    followWithPosition;
}  // namespace client

void addPositionFollower(Rows& rows);
void describePositionFollower(ImageBuilder& image);

}  // namespace vantorel
