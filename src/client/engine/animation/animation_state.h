#pragma once

// Which of a model's animations plays, and how it gives way to the next.

#include "client/engine/animation/key_frames.h"
#include "client/engine/animation/skeleton.h"

namespace vantorel {

inline constexpr int32_t animationSlotCount = 17;

/// The slots of a character's animations.
enum Animation : int32_t {
    noAnimation = -1,
    driveAnimation = 0,
    turnLeftAnimation = 1,
    turnRightAnimation = 2,
    bumpAnimation = 4,
    landingAnimation = 7,
    idleAnimation = 8,
    markedAnimation = 10,  ///< Asked for when a sign appears over a racer; characters leave it empty.
    reverseAnimation = 11,
    loseAnimation = 14,
    cheerAnimation = 15,
};

/// Cross-fade lengths, in drawn frames.
inline constexpr int32_t noFade = -1;
inline constexpr int32_t lastFade = -2;
inline constexpr int32_t shortFade = 15;
inline constexpr int32_t longFade = 30;

/// It owns its bone matrices. The tracks and the skeleton belong to the loaded model.
struct AnimationState {
    uint32_t unused = 0;
    float lastStep;  ///< In frames.
    Ptr32<KeyFrameTrack> slots[animationSlotCount];
    CLIENT_GAP(76, 144);
    Ptr32<Matrix> boneMatrices = nullptr;
    Ptr32<Skeleton> skeleton = nullptr;
    int32_t slotCount = 0;
    int32_t current = noAnimation;
    int32_t previous = noAnimation;
    int32_t fading = 0;
    float fadeWeight = 0;  ///< Of the current animation, from 0 to 1.
    float fadeStep = 0.01f;
    int32_t fadeLength = longFade;
    bool fadeStarted = false;
    bool fadePending = false;
    bool restart = false;
    int32_t repeatsLeft = 0;
    bool looping = true;
    int32_t queued = noAnimation;
    PlayMode playMode = PlayMode::interruptible;
    float clock = 0;  ///< In frames.
    CLIENT_GAP(204, 208);
    float frameSeconds = 1.0f / 30;
    uint32_t unusedEnd = 0;
};
CLIENT_OFFSET(AnimationState, boneMatrices, 144);
CLIENT_OFFSET(AnimationState, restart, 182);
CLIENT_OFFSET(AnimationState, clock, 200);
CLIENT_SIZE(AnimationState, 216);

/// Tracks by slot, outside any state.
struct AnimationSet {
    CLIENT_GAP(0, 128);
    Ptr32<KeyFrameTrack> slots[animationSlotCount];
    int32_t count;
};
CLIENT_SIZE(AnimationSet, 200);

/// Answers whether it switched. While a held animation plays, the request is queued instead.
/// The third argument is not read.
bool setAnimation(AnimationState& state, int32_t animation, int32_t unused, int32_t fadeLength);
void advanceAnimation(AnimationState& state, float seconds);

namespace client {
inline constexpr ClientFunction<0x5a07b0, decltype(advanceAnimation)> advanceAnimation;
inline constexpr ClientFunction<0x5a0620, decltype(setAnimation)> setAnimation;
}  // namespace client

/// Once per drawn frame: loops, repeats and fades, then answers the bones' matrices in model space.
/// Null without a current animation.
Matrix* animateBones(AnimationState& state);

/// Answers the slot, or `noAnimation` when there is no such slot.
int32_t set_indexed(AnimationState& state, int32_t slot, KeyFrameTrack* track);
void clear_entries_98(AnimationState& state);
/// Frees the keys of every track in a used slot; the slots keep their tracks.
void eachEntry98(AnimationState& state);
namespace client {
/// These two clear and free the animation slots, by their client addresses.
inline constexpr ClientFunction<0x5a15d0, decltype(clear_entries_98)> clearEntries98;
inline constexpr ClientFunction<0x5a1610, decltype(eachEntry98)> eachEntry98;
}  // namespace client

/// These narrow the current track, and answer it.
KeyFrameTrack* setStartFrame(AnimationState& state, int32_t frame);
KeyFrameTrack* setEndFrame(AnimationState& state, int32_t frame);

Matrix* allocateBones(AnimationState& state);
namespace client {
inline constexpr ClientFunction<0x5a04c0, decltype(allocateBones)> allocateBones;
}
void freeBones(AnimationState& state);

/// Makes a fresh state play the source's tracks, starting with `first`, on matrices of its own.
void copyPart(AnimationState& copy, const AnimationState& source, int32_t first = 0);

/// Frees a state with its matrices and clears the field.
void deleteAnimationState(Ptr32<AnimationState>& state);

void addAnimationStateRows(Rows& rows);

}  // namespace vantorel
