/*
 * Checks the renderer's view geometry and its clocks with small inputs whose results can be worked
 * out by hand. The view tests cover sphere sorting, projection to the screen and the building of
 * matrices. The timer tests move a test clock by hand, or replace the functions behind the
 * client's imports, so no result depends on real time passing.
 */
#include "client/engine/render/view.h"

#include "client/engine/render/engine_math.h"
#include "client/engine/render/timers.h"
#include "client/state/app.h"
#include "support/scene.h"

#include <gtest/gtest.h>

namespace vantorel {
namespace {

using namespace test;

TEST(View, SpheresAreSortedByTheFrustum) {
    using enum Visibility;
    // The cases come in pairs that straddle a limit. At depth 100 a radius of 10 is Visible and 1
    // is Tiny; with radius 10, x 130 is in and 140 out, y 100 in and 110 out.
    const struct {
        Vec3 centre;
        float radius;
        Visibility expected;
    } cases[] = {
        {{0, 0, 100}, 10, Visible},   {{0, 0, 100}, 1, Tiny},        {{0, 0, 1.5f}, 1, AtNearPlane},
        {{0, 0, -10}, 1, Outside},    {{0, 0, 30005}, 10, Tiny},     {{130, 0, 100}, 10, Visible},
        {{140, 0, 100}, 10, Outside}, {{-140, 0, 100}, 10, Outside}, {{0, 100, 100}, 10, Visible},
        {{0, 110, 100}, 10, Outside}, {{0, -110, 100}, 10, Outside},
    };
    for (const auto& [centre, radius, expected] : cases)
        EXPECT_EQ(sphereInView(*theFrustum, Matrix::identity(), centre, radius), expected)
            << centre.x << ' ' << centre.y << ' ' << centre.z;
}

TEST(View, PointsBehindTheCameraAreOffScreen) {
    startScene();
    beginFrame({0, 0, -100}, {});
    Vec3 screen{};
    projectPointToScreen(screen, {});
    EXPECT_NEAR(screen.x, 512, 0.01);
    EXPECT_NEAR(screen.y, 384, 0.01);
    projectPointToScreen(screen, {0, 0, -200});
    EXPECT_EQ(screen.x, offScreen);
}

TEST(View, AFrameIsStraightenedAroundItsLook) {
    // The look {2, 0, 0} is cut to unit length, the first axis loses its 0.3 along the look and
    // becomes {0, 0, -1}, and the empty second axis is rebuilt as {0, 1, 0}.
    Frame frame{{0.3f, 0, -1}, {}, {2, 0, 0}, {5, 6, 7}};
    Matrix world;
    viewMatrix(frame, world);
    EXPECT_EQ(world, (Matrix{{{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {5, 6, 7, 1}}}));
}

TEST(EngineMath, ScaleActsFirstAndAZeroVectorStaysZero) {
    // Scaling after the move would give {2, 4, 6}. The quarter turn about y carries axis 2 onto x,
    // where its length shows the scale.
    const Matrix composed = composeMatrix(Matrix::identity(), 2, {0, pi / 2, 0}, {1, 2, 3});
    EXPECT_EQ(composed.position(), (Vec3{1, 2, 3}));
    EXPECT_NEAR(composed.axis(2).x, 2, 1e-5);

    Vec3 zero{};
    setLength(zero, 5);
    EXPECT_EQ(zero, Vec3{});
}

TEST(Timers, AStoppedStopwatchOnlyMovesWhenAdvanced) {
    using enum TimerCommand;
    advanceClock(0);
    dxutilTimer(Reset);
    advanceClock(2000);
    EXPECT_FLOAT_EQ(dxutilTimer(ElapsedTime), 2);
    // Stopped at 2 s, the watch ignores the next 5 s; Advance adds 0.1 s, and the second after
    // Start makes 3.1.
    dxutilTimer(Stop);
    advanceClock(5000);
    dxutilTimer(Advance);
    EXPECT_FLOAT_EQ(dxutilTimer(AppTime), 2.1f);
    dxutilTimer(Start);
    advanceClock(1000);
    EXPECT_FLOAT_EQ(dxutilTimer(AppTime), 3.1f);
    EXPECT_EQ(dxutilTimer(TimerCommand{7}), -1);

    SYSTEMTIME local{};
    EXPECT_FALSE(timeAsSystemTime(-1, local));
    EXPECT_TRUE(timeAsSystemTime(1'000'000'000, local));
    EXPECT_EQ(local.wYear, 2001);
    EXPECT_FALSE(timeAsSystemTime(32535216000, local)) << "after the year 3000";
}

TEST(Timers, ALocalTimeIsTheClientRuntimesRecord) {
    ClientTm kept{};
    // The marker shows that a failed conversion leaves the caller's record untouched.
    kept.weekday = 99;
    EXPECT_EQ(localTime(-1, &kept), nullptr);
    EXPECT_EQ(kept.weekday, 99);
    constexpr int64_t time = 1'000'000'000;
    const ClientTm* own = localTime(time, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own, localtime64(&time));
    EXPECT_EQ(localTime(time, &kept), &kept);
    EXPECT_EQ(kept.yearsSince1900, 101);
    EXPECT_EQ(kept.month, 8);
}

TEST(Timers, TheSystemClocksAreReadThroughTheClientsImports) {
    using Clock = CodePointer<uint32_t()>;
    Clock& ticks = *toPtr<Clock>(0x6b61ec);
    Clock& media = *toPtr<Clock>(0x6b6474);
    // The old pointers are kept and put back, since the slots outlive this test.
    const Clock ticksBefore = std::exchange(ticks, Clock([] { return 1234u; }));
    const Clock mediaBefore = std::exchange(media, Clock([] { return 5678u; }));
    EXPECT_EQ(tickCount(), 1234u);
    EXPECT_EQ(mediaTime(), 5678u);
    ticks = ticksBefore;
    media = mediaBefore;
}

}  // namespace
}  // namespace vantorel
