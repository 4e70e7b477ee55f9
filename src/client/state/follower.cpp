/*
 * Smooths a position that arrives in reports: a target runs on from the last report at its
 * reported velocity, and a follower chases it on a critically damped spring. Reports change only
 * the target, while placing moves both. Each advance first closes gaps that are too wide, then
 * moves target and follower together. The free functions do the work for the methods and are also
 * entered as rows by address.
 */
#include "client/state/follower.h"

#include <algorithm>
#include <new>

namespace vantorel {
namespace {

using Vector = CPositionFollower::Vector;

constexpr ClientFunction<0x696000, void(CPositionFollower&, double)> frameMoveSlot;

/// A critically damped spring keeps (1 + 5) / e^5, or 4%, of an error after five time constants.
constexpr double timeConstantsPerDuration = 5.0;

Vector widened(Vec3 v) {
    return {v.x, v.y, v.z};
}

// One sum tests all three axes, since a NaN or infinity in any of them leaves the sum not finite.
bool allFinite(const Vector& v) {
    return std::isfinite(v[0] + v[1] + v[2]);
}

/// Sets the target's position and keeps its velocity.
void followWithVelocity(CPositionFollower& follower, const Vector& position) {
    // A rejected position leaves reportAge running, so bad reports do not prolong the
    // extrapolation.
    if (!allFinite(position))
        return;
    follower.targetPosition = position;
    follower.reportAge = 0;
}

/// Sets the target's velocity and keeps its position.
void followWithPosition(CPositionFollower& follower, const Vector& velocity) {
    if (allFinite(velocity))
        follower.targetVelocity = velocity;
}

// After a rejected position the follower still jumps, to the target's previous place.
void jumpToPosition(CPositionFollower& follower, const Vector& position) {
    followWithVelocity(follower, position);
    follower.followerPosition = follower.targetPosition;
}

void jumpToVelocity(CPositionFollower& follower, const Vector& velocity) {
    followWithPosition(follower, velocity);
    follower.followerVelocity = follower.targetVelocity;
}

/// Solves the spring exactly, so the path does not depend on the frame rate.
void chaseTarget(CPositionFollower& follower, double seconds) {
    // Needs a duration above 0. With 0.5 s the rate is 10, so an error of 1 without drift shrinks
    // in 0.5 s to (1 + 5) * e^-5, about 0.04.
    const double rate = timeConstantsPerDuration / follower.duration;
    const double decay = std::exp(-rate * seconds);
    for (size_t axis = 0; axis < follower.targetPosition.size(); ++axis) {
        const double error = follower.followerPosition[axis] - follower.targetPosition[axis];
        const double drift = follower.followerVelocity[axis] - follower.targetVelocity[axis];
        const double pull = (drift + rate * error) * seconds;
        // The target moves first because the follower is placed relative to its new position;
        // error and drift were taken before the move.
        follower.targetPosition[axis] += follower.targetVelocity[axis] * seconds;
        follower.followerPosition[axis] = follower.targetPosition[axis] + (error + pull) * decay;
        follower.followerVelocity[axis] = follower.targetVelocity[axis] + (drift - rate * pull) * decay;
    }
}

double distanceToTarget(const CPositionFollower& follower) {
    const Vector& from = follower.followerPosition;
    const Vector& to = follower.targetPosition;
    return std::hypot(to[0] - from[0], to[1] - from[1], to[2] - from[2]);
}

CPositionFollower& constructFollower(CPositionFollower& storage) {
    return *new (&storage) CPositionFollower;
}

Vector& copyPosition(const CPositionFollower& follower, Vector& out) {
    return out = follower.followerPosition;
}

void followerSetSnapDistance(CPositionFollower& follower, double distance) {
    follower.snapDistance = distance;
}

void followerFrameMove(CPositionFollower& follower, double seconds) {
    follower.advance(seconds);
}

}  // namespace

void CPositionFollower::place(Vec3 where) {
    jumpToPosition(*this, widened(where));
    jumpToVelocity(*this, {});
}

void CPositionFollower::follow(Vec3 reportedPosition, Vec3 reportedVelocity) {
    followWithVelocity(*this, widened(reportedPosition));
    followWithPosition(*this, widened(reportedVelocity));
}

void CPositionFollower::advance(double seconds) {
    // Written as a negation so that a NaN step is turned away too.
    if (!(seconds > 0))
        return;
    // After the snap error and drift are 0, so the follower stays on the target for this step.
    if (distanceToTarget(*this) > snapDistance) {
        followerPosition = targetPosition;
        followerVelocity = targetVelocity;
    }
    // The part of the step in which the reported velocity still counts. With 0.02 s left and a
    // step of 0.05 s, the target moves for 0.02 s, then stands still for 0.03 s while the follower
    // closes in.
    const double believed = std::clamp(longestExtrapolation - reportAge, 0.0, seconds);
    chaseTarget(*this, believed);
    if (believed < seconds) {
        targetVelocity = {};
        chaseTarget(*this, seconds - believed);
    }
    reportAge += seconds;
}

// Narrowed to float only on the way out; the state stays in double.
Vec3 CPositionFollower::position() const {
    const auto [x, y, z] = followerPosition;
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

void addPositionFollower(Rows& rows) {
    addRows(rows, {
                      row(0x5d42d0, constructFollower, "construct_follower_5d42d0"),
                      row(frameMoveSlot, followerFrameMove, "follower_frame_move"),
                      row(0x5d33e0, copyPosition, "copy_vector6"),
                      row(0x5d34d0, followWithVelocity, "follow_with_velocity_5d34d0"),
                      row(0x5d3540, followWithPosition, "follow_with_position_5d3540"),
                      row(0x5d43b0, followerSetSnapDistance, "follower_set_snap_distance_5d43b0"),
                      row(0x5d4400, jumpToPosition, "set_target_position_5d4400"),
                      row(0x5d4460, jumpToVelocity, "set_target_velocity_5d4460"),
                  });
}

// Uses the same constant as the row of followerFrameMove, so the table entry and the row share one
// address.
void describePositionFollower(ImageBuilder& image) {
    image.virtualTable(CPositionFollower().table, {frameMoveSlot});
}

}  // namespace vantorel
