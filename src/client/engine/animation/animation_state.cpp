/*
 * Plays keyframe tracks on a skeleton and turns the current pose into model-space bone matrices.
 * `setAnimation` picks a slot's track or queues the request, `advanceAnimation` moves the clock,
 * and `animateBones` then wraps the clock, samples the track, blends in the previous one during a
 * fade and fills the matrices. All of them share one `AnimationState`, whose matrices must be
 * allocated before `animateBones` yields anything. The states hold plain pointers to tracks, so
 * clearing a slot, freeing a track's keys and freeing the track are separate operations. The row
 * tables at the end tie these functions to client addresses.
 */
#include "client/engine/animation/animation_state.h"

#include "client/engine/animation/member_rows.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/runtime/support_rows.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

bool isSlot(int32_t slot) {
    return slot >= 0 && slot < animationSlotCount;
}

KeyFrameTrack* trackIn(const AnimationState& state, int32_t slot) {
    return isSlot(slot) ? state.slots[slot].get() : nullptr;
}

KeyFrameTrack* currentTrack(const AnimationState& state) {
    return trackIn(state, state.current);
}

bool hasFrames(const KeyFrameTrack* track) {
    return track && track->frames && track->frameCount > 0;
}

// Clamping keeps a negative `slotCount` to an empty span and one that is too large to the array's
// own length.
std::span<Ptr32<KeyFrameTrack>> usedSlots(AnimationState& state) {
    return std::span(state.slots).first(std::clamp(state.slotCount, 0, animationSlotCount));
}

void startFade(AnimationState& state, int32_t length) {
    state.fading = length != noFade;
    if (!state.fading)
        return;
    // `lastFade` starts a fade but keeps the length and step of an earlier one.
    state.fadeStarted = true;
    if (length != lastFade) {
        state.fadeLength = length;
        state.fadeStep = static_cast<float>(1.0 / length);
    }
}

/// Lets go of a held animation, for the one that waits or else for `fallback`.
void moveOn(AnimationState& state, int32_t fallback) {
    // The mode must become interruptible before `setAnimation` runs, or the request would only be
    // queued again. The queue is emptied first, so the same request is not taken twice.
    const int32_t next = state.queued != noAnimation ? state.queued : fallback;
    state.queued = noAnimation;
    state.playMode = PlayMode::interruptible;
    setAnimation(state, next, 0, shortFade);
}

void restartIfAsked(AnimationState& state, const KeyFrameTrack& track) {
    if (!state.restart)
        return;
    // A non-looping track is put on its end frame, so the next step past it wraps to the start and
    // uses up one repeat. With a repeat count of 2 the track therefore runs twice in full before
    // the third wrap moves on.
    state.restart = false;
    state.fading = false;
    state.clock = static_cast<float>(state.looping ? track.startFrame : track.endFrame);
}

/// The clock stands still at the end of a track for as long as a fade runs. Answers whether a looping
/// track handed over to the queued one: that frame shows the new track unfaded, and its fade starts with
/// the next.
bool wrapAtEnd(AnimationState& state, const KeyFrameTrack& track) {
    if (state.fading || state.clock <= static_cast<float>(track.endFrame))
        return false;
    state.clock = static_cast<float>(track.startFrame);
    if (state.looping) {
        if (state.queued == noAnimation)
            return false;
        moveOn(state, noAnimation);
        return true;
    }
    // With no repeats left and no previous animation, the track simply starts again.
    if (state.repeatsLeft > 0) {
        --state.repeatsLeft;
    } else if (state.previous != noAnimation) {
        // `setAnimation` overwrites this when it takes up a new track. If it refuses, for example
        // because the idle animation is already current, the present track goes on looping.
        state.looping = true;
        moveOn(state, idleAnimation);
    }
    return false;
}

struct FramePosition {
    int32_t frame;
    float fraction;
};

/// A fade holds the clock at the track's end frame. Without a fade the clock is held there too: a track
/// handed over starts from the old track's clock, which can lie past its frames, and they would be read
/// beyond their end.
FramePosition framePosition(AnimationState& state, const KeyFrameTrack& track) {
    // Written as a negation so that a NaN clock also becomes 0 before the cast to an integer.
    if (!(state.clock >= 0))
        state.clock = 0;
    // A clock within the last frame keeps its fraction. With an end frame of 9, 9.5 gives frame 9
    // and fraction 0.5, while 10.2 is set back to 9 with fraction 0.
    if (state.clock >= static_cast<float>(track.endFrame + 1))
        state.clock = static_cast<float>(track.endFrame);
    const auto frame = static_cast<int32_t>(state.clock);
    return {frame, state.clock - static_cast<float>(frame)};
}

std::span<const BoneKey> samplePose(KeyFrameTrack& track, FramePosition at) {
    // The end frame blends towards the start frame, which closes the loop without a jump.
    const int32_t next = at.frame < track.endFrame ? at.frame + 1 : track.startFrame;
    return {blendKeyFrames(track, at.frame, next, at.fraction), size_t(track.keysPerFrame)};
}

/// Turns the first `keyCount` bones' own matrices into model space.
void placeBones(AnimationState& state, size_t keyCount, auto localMatrix) {
    const std::span<const Bone> bones(state.skeleton->bones.get(), state.skeleton->boneCount);
    Matrix* matrices = state.boneMatrices;
    // Each parent's matrix is read from the same array in the same pass, so parents must come
    // before their children in the skeleton. Bones beyond the keys keep the matrices they had.
    for (size_t i = 0; i < std::min(keyCount, bones.size()); ++i)
        matrices[i] = bones[i].parent == noBone ? localMatrix(i) : localMatrix(i) * matrices[bones[i].parent];
}

void fadeBones(AnimationState& state, std::span<const BoneKey> pose, KeyFrameTrack& previous,
               FramePosition at) {
    // The previous track is sampled at the current track's frame. Once that reaches the previous
    // track's end, its end pose stands still: with an end frame of 20, frame 25 reads frame 20
    // with fraction 0.
    const std::span<const BoneKey> old =
        samplePose(previous, at.frame < previous.endFrame ? at : FramePosition{previous.endFrame, 0});
    // A previous track with fewer keys than the current one would be read beyond its keys.
    placeBones(state, std::min(pose.size(), old.size()),
               [&](size_t bone) { return blendNormalized(old[bone], pose[bone], state.fadeWeight).matrix; });
    // The weight grows after it is used, and the fade ends only above 1. From 0 with a length of
    // 4, the frames drawn have weights 0, 0.25, 0.5, 0.75 and 1.
    state.fadeWeight += state.fadeStep;
    if (state.fadeWeight > 1) {
        state.fading = false;
        state.fadeWeight = 0;
        state.fadePending = false;
    }
}

// The clock is taken as it is; `animateBones` brings it into the track's range at its next call.
bool setCurrentValue(AnimationState& state, float clock) {
    if (!currentTrack(state))
        return false;
    state.clock = clock;
    return true;
}

float currentValue(const AnimationState& state) {
    return currentTrack(state) ? state.clock : 0;
}

void clear_entry(AnimationState& state, int32_t slot) {
    if (0 <= slot && slot < state.slotCount)
        set_indexed(state, slot, nullptr);
}

/// The client's array-deleting destructor of tracks; the tracks' own destructor, which it runs, does nothing.
constexpr ClientFunction<0x5a16c0, void*(KeyFrameTrack* tracks, uint32_t flags)> deleteTrackArray;

/// For a state whose slots each hold an array of tracks.
void stopEntries98(AnimationState& state) {
    for (KeyFrameTrack* tracks : usedSlots(state))
        if (tracks)
            deleteTrackArray(tracks, alsoFree | wholeArray);
}

AnimationSet& clear_17(AnimationSet& set) {
    std::ranges::fill(set.slots, nullptr);
    return set;
}

/// The tracks' destructor does nothing here, so their keys stay where they are.
void delete17(AnimationSet& set) {
    for (KeyFrameTrack* track : set.slots)
        if (track)
            clientDelete(track);
}

// The free function is a template argument taken by reference, so each of the client's two copies
// gets its own walk.
template <const auto& FreeKeys>
void freeKeysOf(std::span<Ptr32<KeyFrameTrack>> slots) {
    for (KeyFrameTrack* track : slots)
        if (track)
            FreeKeys(*track);
}

// Frees the keys and empties the slots, but not the track objects, which `delete17` frees.
void release17(AnimationSet& set) {
    freeKeysOf<client::freeKeys>(set.slots);
    clear_17(set);
}

}  // namespace

// Answers true only when the track is taken up at once; a queued request answers false just like a
// refused one. The third argument is ignored.
bool setAnimation(AnimationState& state, int32_t animation, int32_t, int32_t fadeLength) {
    if (state.slotCount <= 0 || animation == state.current)
        return false;
    if (animation > state.slotCount)
        animation = idleAnimation;
    // Only one request can wait, so a later one replaces it.
    if (state.playMode != PlayMode::interruptible) {
        state.queued = animation;
        return false;
    }
    const KeyFrameTrack* track = trackIn(state, animation);
    if (!track)
        return false;

    state.previous = std::exchange(state.current, animation);
    state.repeatsLeft = track->repeatCount;
    state.looping = track->repeatCount == 0;
    state.playMode = track->playMode;
    if (state.playMode == PlayMode::held)
        state.restart = true;
    // A request beyond the slots falls back to the idle animation, which may already be current.
    // Previous and new are then the same, and there is nothing to fade between.
    if (state.previous != noAnimation)
        startFade(state, state.previous == animation ? noFade : fadeLength);
    return true;
}

void advanceAnimation(AnimationState& state, float seconds) {
    if (state.slotCount <= 0)
        return;
    // The clock counts frames, not seconds: 0.1 seconds at 0.05 seconds a frame moves it by 2.
    state.lastStep = seconds / state.frameSeconds;
    state.clock += state.lastStep;
}

Matrix* animateBones(AnimationState& state) {
    if (!currentTrack(state) || !state.boneMatrices)
        return nullptr;
    restartIfAsked(state, *currentTrack(state));
    const bool handedOver = wrapAtEnd(state, *currentTrack(state));

    // Read again because `wrapAtEnd` may have switched the current track.
    KeyFrameTrack* track = currentTrack(state);
    if (!hasFrames(track))
        return nullptr;
    const FramePosition at = framePosition(state, *track);
    const std::span<const BoneKey> pose = samplePose(*track, at);
    if (!state.fading || handedOver) {
        placeBones(state, pose.size(), [&](size_t bone) { return pose[bone].matrix; });
    } else if (KeyFrameTrack* previous = trackIn(state, state.previous); hasFrames(previous)) {
        fadeBones(state, pose, *previous, at);
    } else {
        // Without frames to fade from, this call gives no matrices; the next one draws the current
        // track unfaded.
        state.fading = false;
        return nullptr;
    }
    return state.boneMatrices;
}

int32_t set_indexed(AnimationState& state, int32_t slot, KeyFrameTrack* track) {
    if (!isSlot(slot))
        return noAnimation;
    state.slots[slot] = track;
    return slot;
}

void clear_entries_98(AnimationState& state) {
    std::ranges::fill(usedSlots(state), nullptr);
}

// The slots keep their tracks; only the keys are freed.
void eachEntry98(AnimationState& state) {
    freeKeysOf<client::freeKeys>(usedSlots(state));
}

namespace {

/// The same walk with the client's second copy of the key free.
void client_5a1730(AnimationState& state) {
    freeKeysOf<client::freeKeysToo>(usedSlots(state));
}

}  // namespace

// Changes the track itself, so every state that shares it is affected. With an end frame of 10, 15
// becomes 9, 10 stays and -3 becomes 0.
KeyFrameTrack* setStartFrame(AnimationState& state, int32_t frame) {
    KeyFrameTrack* track = currentTrack(state);
    if (track)
        track->startFrame = frame > track->endFrame ? track->endFrame - 1 : std::max(frame, 0);
    return track;
}

// With a start frame of 5 and 30 frames, 3 becomes 6 and 40 becomes 29.
KeyFrameTrack* setEndFrame(AnimationState& state, int32_t frame) {
    KeyFrameTrack* track = currentTrack(state);
    if (track)
        track->endFrame =
            frame < track->startFrame ? track->startFrame + 1 : std::min(frame, track->frameCount - 1);
    return track;
}

/// A state without a skeleton, or with one not yet loaded, which counts -1 bones, gets none: sized by
/// that count, the array could not be allocated and the game would end.
Matrix* allocateBones(AnimationState& state) {
    // An array that is already there is kept, so repeated calls do not allocate again. A new one
    // holds no usable matrices until `animateBones` fills it.
    if (!state.boneMatrices && state.skeleton && state.skeleton->boneCount >= 0)
        state.boneMatrices = static_cast<Matrix*>(
            clientNew(static_cast<uint32_t>(state.skeleton->boneCount) * sizeof(Matrix)));
    return state.boneMatrices;
}

void freeBones(AnimationState& state) {
    if (state.boneMatrices) {
        clientDelete(state.boneMatrices.get());
        state.boneMatrices = nullptr;
        state.skeleton = nullptr;
    }
    // Clears the whole array whatever `slotCount` says. The tracks are not freed here.
    std::ranges::fill(state.slots, nullptr);
}

void copyPart(AnimationState& copy, const AnimationState& source, int32_t first) {
    copy.skeleton = source.skeleton;
    // The count must be copied before the slots, because `usedSlots(copy)` reads it. The skeleton
    // must likewise be set before the matrices are allocated. The copy gets matrices of its own
    // but shares the source's tracks.
    copy.slotCount = source.slotCount;
    std::copy_n(source.slots, usedSlots(copy).size(), copy.slots);
    client::allocateBones(copy);
    client::setAnimation(copy, first, 0, noFade);
}

void deleteAnimationState(Ptr32<AnimationState>& state) {
    // The matrices belong to the state and must go before it, while its pointer to them can still
    // be read.
    if (state)
        freeBones(*state);
    gameDelete(state);
}

/// A field of the current track; 0 without one.
template <int32_t KeyFrameTrack::*Field>
static int32_t ofCurrentTrack(const AnimationState& state) {
    const KeyFrameTrack* track = state.current >= 0 ? state.slots[state.current].get() : nullptr;
    return track ? track->*Field : 0;
}
constexpr auto current8 = ofCurrentTrack<&KeyFrameTrack::startFrame>;
constexpr auto currentC = ofCurrentTrack<&KeyFrameTrack::endFrame>;

void addAnimationStateRows(Rows& rows) {
    addRows(rows,
            {
                row(0x5a03a0, memberPrologue, constructInPlace<AnimationState>, "init_5a03a0"),
                row(client::setAnimation, memberPrologue, setAnimation, "set_animation"),
                row(client::advanceAnimation, memberPrologue, advanceAnimation, "advance_animation_5a07b0"),
                row(0x5a0800, "53 8b dc 51 83 e4 f0", animateBones, "animate_bones_5a0800"),
                row(0x5a12c0, memberPrologue, setCurrentValue, "set_current_value"),
                row(0x5a1490, memberPrologue, currentValue, "current_value"),
                row(0x5a1300, memberPrologue, setEndFrame, "set_end_frame"),
                row(0x5a13e0, memberPrologue, setStartFrame, "set_start_frame"),
                row(0x5a05e0, memberPrologue, set_indexed, "set_indexed"),
                row(0x5a1590, memberPrologue, clear_entry, "clear_entry"),
                row(client::clearEntries98, "55 8b ec 83 ec 08", clear_entries_98, "clear_entries_98"),
                row(client::eachEntry98, "55 8b ec 83 ec 08", eachEntry98, "each_entry_98"),
                row(0x5a1730, "55 8b ec 83 ec 08", client_5a1730, "each_entry_98"),
                row(0x5a1660, "55 8b ec 83 ec 14", stopEntries98, "stop_entries_98"),
                row(client::allocateBones, "55 8b ec 83 ec 24", allocateBones, "allocate_bones"),
                row(0x5a0550, "55 8b ec 83 ec 0c", freeBones, "free_bones"),
                row(0x5a0240, "55 8b ec 83 ec 08", clear_17, "clear_17"),
                row(0x5a0290, "55 8b ec 83 ec 0c", release17, "release_17"),
                row(0x5a0310, "55 8b ec 83 ec 18", delete17, "delete_17_5a0310"),
            });
}

namespace supportRows {

const Row current8Row = row(0x5a1520, memberPrologue, current8, "current_8");
const Row currentCRow = row(0x5a14d0, memberPrologue, currentC, "current_c");

}  // namespace supportRows

}  // namespace vantorel
