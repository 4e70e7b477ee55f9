/*
 * Drives an animation state through a hand-built skeleton whose keys make results readable: x
 * tells which frame was drawn, y which animation. The fixture wires skeleton, tracks and state
 * together and starts idling; a test then requests an animation, steps the clock and reads the
 * root's position or the bone matrices. What one step leaves in the state carries into the next,
 * so the order of calls matters. Further tests check the frame timer, look-at angles, calendar
 * parts of a time and the freeing of a skeleton record.
 */
#include "client/engine/animation/animation_state.h"
#include "client/engine/animation/frame_clock.h"
#include "client/engine/models/model_transform.h"
#include "client/host/system.h"
#include "client/runtime/memory.h"

#include <gmock/gmock.h>

namespace vantorel {
namespace {

// Frames run from 0 to 4, so a track holds lastFrame + 1 = 5 of them.
constexpr int32_t lastFrame = 4;

/// A root with one child. In every track both bones stand at x = the frame and y = the track's slot.
class Animating : public testing::Test {
protected:
    Animating() {
        bones[0].parent = noBone;
        skeleton.boneCount = 2;
        skeleton.bones = bones;
        state.skeleton = &skeleton;
        state.slotCount = animationSlotCount;
        allocateBones(state);
        // Slots left out here, such as 3, stay empty for the test of refused requests. Filling
        // comes before idling is requested, because setAnimation refuses a slot without a track.
        for (int32_t slot : {0, 1, 2, 4, 7, 8, 11})
            fill(slot, 2);
        setAnimation(state, idleAnimation, 0, noFade);
    }
    ~Animating() override { freeBones(state); }

    // Frees the slot's earlier keys first, so a test can refill it with another number of keys.
    // Both bones get the same key, so chaining doubles the child's position: x = 1.5 at the root
    // gives 3 at the child.
    void fill(int32_t slot, int32_t keysPerFrame) {
        freeKeys(tracks[slot]);
        auto* frames = gameNewArray<Ptr32<BoneKey>>(lastFrame + 1);
        for (int32_t frame = 0; frame <= lastFrame; ++frame) {
            frames[frame] = gameNewArray<BoneKey>(keysPerFrame);
            std::fill_n(frames[frame].get(), keysPerFrame,
                        BoneKey{.translation = {float(frame), float(slot), 0},
                                .scale = {1, 1, 1},
                                .rotation = {0, 0, 0, 1}});
        }
        setupKeys(tracks[slot], frames, lastFrame + 1, keysPerFrame);
        set_indexed(state, slot, &tracks[slot]);
    }

    /// Answers where the root then is.
    Vec3 step(float frames) {
        // Each call is also one draw: step(0) adds no time but still moves a fade on.
        advanceAnimation(state, frames * state.frameSeconds);
        return animateBones(state)[0].position();
    }

    /// How often the current animation passes its end before another takes over.
    int playsUntilSwitch() {
        const int32_t playing = state.current;
        step(0);
        int plays = 0;
        // A step of 4.5 frames passes the end from anywhere in the track, so each one counts as a
        // play. The limit of 10 ends the loop if nothing takes over.
        for (; state.current == playing && plays < 10; ++plays)
            step(lastFrame + 0.5f);
        return plays;
    }

    Bone bones[2]{};
    Skeleton skeleton{};
    KeyFrameTrack tracks[animationSlotCount]{};
    AnimationState state{};
};

TEST_F(Animating, SamplesBetweenFramesChainsBonesAndLoops) {
    EXPECT_FLOAT_EQ(step(1.5f).x, 1.5f);
    EXPECT_FLOAT_EQ(state.boneMatrices[1].position().x, 3);
    // 1.5 + 3 = 4.5 is past frame 4, and the loop restarts at 0 without carrying over the extra
    // half frame.
    EXPECT_EQ(step(3).x, 0);
}

TEST_F(Animating, AFadeOfFifteenEndsWithTheSixteenthDraw) {
    // Idling is slot 8 and driving slot 0, so y shows how much of the old pose is left: all of it
    // at the first draw, 8/15 at the fifteenth, none after the sixteenth.
    ASSERT_TRUE(setAnimation(state, driveAnimation, 0, shortFade));
    EXPECT_FLOAT_EQ(step(0).y, 8);
    for (int draw = 2; draw <= 14; ++draw)
        step(1);
    EXPECT_NEAR(step(1).y, 8.0f / 15, 1e-4);
    EXPECT_EQ(state.clock, lastFrame) << "the clock waits at the end";
    step(0);
    EXPECT_FALSE(state.fading);
    EXPECT_EQ(step(0).y, 0);
}

TEST_F(Animating, AHeldAnimationQueuesRequestsUntilItsEnd) {
    tracks[bumpAnimation].playMode = PlayMode::held;
    step(3);
    ASSERT_TRUE(setAnimation(state, bumpAnimation, 0, shortFade));
    EXPECT_EQ(step(0), (Vec3{0, bumpAnimation, 0})) << "it starts at once, from its beginning";
    // False means only that the request did not start now; it is kept, and the bump's end hands
    // over to it.
    EXPECT_FALSE(setAnimation(state, reverseAnimation, 0, shortFade));
    EXPECT_EQ(playsUntilSwitch(), 1);
    EXPECT_EQ(state.current, reverseAnimation);
    // Read from the matrices that the switching step left behind, since another step would draw
    // the next frame of the fade.
    EXPECT_EQ(state.boneMatrices[0].position().y, reverseAnimation) << "the frame that hands over is unfaded";
    EXPECT_EQ(step(0).y, bumpAnimation) << "then the fade starts from the held pose";
    EXPECT_GT(step(0).y, bumpAnimation);
}

TEST_F(Animating, RepeatsRunOutIntoIdling) {
    // Two repeats come on top of the first play, which makes 3.
    tracks[landingAnimation].repeatCount = 2;
    setAnimation(state, landingAnimation, 0, noFade);
    EXPECT_EQ(playsUntilSwitch(), 3);
    EXPECT_EQ(state.current, idleAnimation);
}

TEST_F(Animating, StaysInsideSlotsTracksAndKeys) {
    setAnimation(state, driveAnimation, 0, noFade);
    for (int32_t empty : {-5, 3, animationSlotCount})
        EXPECT_FALSE(setAnimation(state, empty, 0, noFade)) << empty;
    EXPECT_TRUE(setAnimation(state, 99, 0, noFade));
    EXPECT_EQ(state.current, idleAnimation);
    EXPECT_EQ(set_indexed(state, animationSlotCount, tracks), noAnimation);

    // Only an end asked past the frames is held to them; one before the start goes just past it.
    EXPECT_EQ(setEndFrame(state, 99)->endFrame, lastFrame);
    EXPECT_EQ(setStartFrame(state, lastFrame)->startFrame, lastFrame);
    EXPECT_EQ(setEndFrame(state, 0)->endFrame, lastFrame + 1);
    EXPECT_EQ(setStartFrame(state, -3)->startFrame, 0);
    EXPECT_EQ(setEndFrame(state, 0)->endFrame, 0);
    // A start asked past the end goes just before it: with the end at 0, asking for 2 gives -1.
    // Each of these calls works on the range the last one left.
    EXPECT_EQ(setStartFrame(state, 2)->startFrame, -1);

    fill(idleAnimation, 1);
    Matrix untouched = Matrix::identity();
    // No key holds a scale of 2, so drawing the child would change this matrix.
    untouched.m[0][0] = 2;
    state.boneMatrices[1] = untouched;
    EXPECT_EQ(step(-50).x, 0);
    EXPECT_EQ(state.boneMatrices[1], untouched) << "the track has no key for it";
}

TEST_F(Animating, FollowsTheKeysWithTheNewerTurnWinning) {
    Model model{};
    model.animation = &state;
    // The rows share one state and depend on their order: in the third, left was already down, so
    // right is the newer turn, and the fourth repeats the keys and keeps that choice.
    const std::pair<CarKeys, Animation> drive[] = {
        {{.forward = true}, driveAnimation},
        {{.forward = true, .left = true}, turnLeftAnimation},
        {{.left = true, .right = true}, turnRightAnimation},
        {{.left = true, .right = true}, turnRightAnimation},
        {{.left = true}, turnLeftAnimation},
        {{.forward = true, .backward = true}, reverseAnimation},
        {{.backward = true, .hardLanding = true}, landingAnimation},
        {{}, idleAnimation},
    };
    for (const auto& [keys, expected] : drive) {
        chooseAnimation(model, keys);
        EXPECT_EQ(state.current, expected);
    }
    // The last row already had no keys down, so another empty set does not ask for idling again.
    setAnimation(state, bumpAnimation, 0, noFade);
    chooseAnimation(model, {});
    EXPECT_EQ(state.current, bumpAnimation) << "idling is started only once";

    // The turn keys are compared as the bytes the client wrote: a new value starts that turn again.
    chooseAnimation(model, {.left = true});
    chooseAnimation(model, {.left = true, .right = true});
    EXPECT_EQ(state.current, turnRightAnimation);
    CarKeys harder{.left = true, .right = true};
    *reinterpret_cast<uint8_t*>(&harder.left) = 2;
    // Left goes from byte 1 to 2 while right stays as it was, so left now counts as the newer
    // turn.
    chooseAnimation(model, harder);
    EXPECT_EQ(state.current, turnLeftAnimation);
}

TEST(FrameClock, MeasuresFromTheStartAndThenFromCallToCall) {
    PerformanceTimer timer{};
    freezeClock(1000);
    startTimer(timer);
    freezeClock(1500);
    // The clock counts milliseconds: 1500 - 1000 = 500 gives 0.5 s. The call also moves the
    // starting point, so the next one measures 1520 - 1500 = 20.
    EXPECT_FLOAT_EQ(frameSeconds(timer), 0.5f);
    freezeClock(1520);
    EXPECT_FLOAT_EQ(frameSeconds(timer), 0.02f);
}

TEST(ModelTransform, LooksWhereItWasTurned) {
    for (Vec3 target : {Vec3{0, 0, -9}, Vec3{3, 4, 5}, Vec3{-7, -2, 1}, Vec3{0, 6, 0}}) {
        ModelTransform transform;
        lookAt(transform, target);
        const Vec3 direction = lookDirection(transform);
        // The two count pitch in opposite senses, so only the level part comes back.
        EXPECT_NEAR(direction.x, normalized(target).x, 1e-4);
        EXPECT_NEAR(direction.z, normalized(target).z, 1e-4);
    }
}

TEST(ModelTransform, TurnsInWholeDegreesAndLeavesTheRoll) {
    constexpr float perDegree = 0.0174532924f;
    struct Case {
        Vec3 target;
        float pitchDegrees, yawDegrees;
    };
    // Looking up is a negative pitch. Straight up or down has no level direction and gives a yaw
    // of 180, while -z gives 360 rather than 0.
    for (const auto& [target, pitch, yaw] :
         {Case{{0, 6, 0}, -90, 180}, Case{{0, -6, 0}, 90, 180}, Case{{0, 0, -9}, 0, 360},
          Case{{0, 0, 9}, 0, 180}, Case{{-9, 0, 0}, 0, 90}}) {
        ModelTransform transform;
        transform.angles.z = 0.25f;
        lookAt(transform, target);
        EXPECT_FLOAT_EQ(transform.angles.x, pitch * perDegree)
            << target.x << ' ' << target.y << ' ' << target.z;
        EXPECT_FLOAT_EQ(transform.angles.y, yaw * perDegree)
            << target.x << ' ' << target.y << ' ' << target.z;
        EXPECT_EQ(transform.angles.z, 0.25f);
        EXPECT_EQ(transform.direction, normalized(target));
    }
}

TEST(FrameClock, CalendarPartsOfATimeAndOfOneThatCannotBeRead) {
    constexpr ClientFunction<0x59f3b0, int32_t(const int64_t&)> month;
    constexpr ClientFunction<0x59f320, int32_t(const int64_t&)> year;
    constexpr ClientFunction<0x59f4b0, int32_t(const int64_t&)> hour;
    constexpr ClientFunction<0x59f530, int32_t(const int64_t&)> minute;
    // The middle of a month keeps month and year the same in every time zone.
    const int64_t midJanuary = 1'168'862'400;  // 15 January 2007, noon
    EXPECT_EQ(month(midJanuary), 1);
    EXPECT_EQ(year(midJanuary), 2007);
    const int64_t unreadable = -1;
    // No month or year here is 0, so 0 can mark a failure; 0 is a real hour and minute, so those
    // answer -1.
    EXPECT_EQ(month(unreadable), 0);
    EXPECT_EQ(year(unreadable), 0);
    EXPECT_EQ(hour(unreadable), -1);
    EXPECT_EQ(minute(unreadable), -1);
}

}  // namespace
}  // namespace vantorel

namespace vantorel {
namespace {

TEST(SkeletonRecord, ResetMarksItEmptyAndFreeingLeavesNothingBehind) {
    constexpr ClientFunction<0x5b5430, Skeleton*(Skeleton*)> reset;
    constexpr ClientFunction<0x5b5560, void(Skeleton*)> freeAll;
    Skeleton skeleton{};
    skeleton.value = 7;
    skeleton.boneCount = 2;
    skeleton.name = "Bip01";
    // The reset clears bones and extra but leaves these attached, so freeAll can still find them.
    Matrix* matrices = gameNewArray<Matrix>(2);
    skeleton.matrices = matrices;
    EXPECT_EQ(reset(&skeleton), &skeleton);
    EXPECT_EQ(skeleton.value, -1);
    EXPECT_EQ(skeleton.boneCount, -1);
    EXPECT_EQ(skeleton.bones.get(), nullptr);
    EXPECT_EQ(skeleton.extra.get(), nullptr);
    EXPECT_EQ(skeleton.name.view(), "Bip01");
    EXPECT_EQ(skeleton.matrices.get(), matrices);

    skeleton.bones = gameNewArray<Bone>(2);
    skeleton.extra = gameNewArray<uint8_t>(8);
    freeAll(&skeleton);
    EXPECT_EQ(skeleton.matrices.get(), nullptr);
    EXPECT_EQ(skeleton.extra.get(), nullptr);
    EXPECT_EQ(skeleton.bones.get(), nullptr);
    freeAll(&skeleton);  // a record already freed is left alone
}

}  // namespace
}  // namespace vantorel
