/*
 * Feeds a CPositionFollower reported positions and velocities and checks the path it makes of
 * them. Time passes only in advance, so the tests pick their own frame rate and need no clock. The
 * follower has to smooth small errors, jump over large ones and stop when reports cease.
 */
#include "client/state/follower.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

constexpr double frame = 1.0 / 60;

// Takes the follower by value, so the caller's own stays where it was and several futures can be
// compared from one state.
CPositionFollower after(CPositionFollower follower, int steps, double step = frame) {
    while (steps-- > 0)
        follower.advance(step);
    return follower;
}

TEST(Follower, ClosesAnErrorWithoutAJumpAtAnyFrameRate) {
    CPositionFollower follower;
    follower.place({0, 0, 0});
    follower.follow({0, 0, 0}, {600, 0, 0});
    // Sixty frames are one second, which at 600 a second ends at 600.
    follower = after(follower, 60);
    EXPECT_NEAR(follower.position().x, 600, 0.01);

    follower.follow({600, 0, 14}, {600, 0, 0});
    EXPECT_EQ(follower.position().z, 0);
    EXPECT_LT(after(follower, 1).position().z, 0.5);
    EXPECT_NEAR(after(follower, 30).position().z, 14, 0.3);
    // Twelve frames of 1/60 and two steps of 0.1 both span 0.2 seconds.
    EXPECT_LT(distance(after(follower, 12).position(), after(follower, 2, 0.1).position()), 0.001);
}

TEST(Follower, StaysCloseToACarThatDrivesACircle) {
    const auto placeAt = [](double t) { return Vec3{500 * float(std::cos(t)), 0, 500 * float(std::sin(t))}; };
    CPositionFollower follower;
    follower.place(placeAt(0));
    Vec3 lastStep{};
    for (int tick = 0; tick < 600; ++tick) {
        const double now = tick * frame;
        // A report comes every tenth tick, with the velocity averaged over the ten frames before
        // it.
        if (tick % 10 == 0)
            follower.follow(placeAt(now), (placeAt(now) - placeAt(now - 10 * frame)) / float(10 * frame));
        const Vec3 before = follower.position();
        follower.advance(frame);
        const Vec3 step = follower.position() - before;
        if (tick > 60) {
            // The follower has already advanced, so it is compared with the car one frame later
            // than now.
            ASSERT_LT(distance(follower.position(), placeAt(now + frame)), 20) << "half the width of a kart";
            ASSERT_LT(distance(step, lastStep), length(step) / 8);
        }
        lastStep = step;
    }
}

TEST(Follower, StopsForASilentPeerSnapsWhenFarAndIgnoresNonsense) {
    CPositionFollower follower;
    follower.snapDistance = 10000;
    follower.follow({0, 0, 0}, {100, 0, 0});
    follower.follow({NAN, 0, 0}, {0, INFINITY, 0});
    // Ten seconds at 100 a second would reach 1000; 300 means that it stopped after three seconds
    // without a report. The NAN and INFINITY report must leave no trace.
    EXPECT_NEAR(after(follower, 600).position().x, 300, 0.01);

    // The gap of about 20000 exceeds snapDistance, so one step lands exactly on the report.
    follower.follow({20000, 0, 0}, {});
    EXPECT_EQ(after(follower, 1).position().x, 20000);
}

}  // namespace
}  // namespace vantorel
