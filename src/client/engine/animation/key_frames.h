#pragma once

// Bone animation is sampled: a track holds one key for every bone in every frame.

#include "client/host/record.h"
#include "client/host/registry.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel {

/// A bone's pose relative to its parent. The matrix is scale x rotation x translation.
struct BoneKey {
    Matrix matrix;
    Vec3 translation;
    Vec3 scale;
    Quaternion rotation;
};
CLIENT_SIZE(BoneKey, 104);

enum class PlayMode : int32_t {
    interruptible,
    held,  ///< Starts from its beginning, and makes other requests wait for its end.
};

/// One animation. It owns its frames and its pose.
struct KeyFrameTrack {
    ~KeyFrameTrack();

    int32_t frameCount;
    int32_t keysPerFrame;
    int32_t startFrame = 0;
    int32_t endFrame = 0;
    int32_t slot = 0;  ///< Which of a model's animations this is.
    PlayMode playMode;
    int32_t repeatCount;  ///< Plays after the first; with 0 it loops.
    Ptr32<Ptr32<BoneKey>> frames = nullptr;
    uint32_t unused = 0;
    FixedText<128> name;
    Ptr32<BoneKey> pose = nullptr;  ///< The keys sampled last.
};
CLIENT_OFFSET(KeyFrameTrack, frames, 28);
CLIENT_OFFSET(KeyFrameTrack, name, 36);
CLIENT_SIZE(KeyFrameTrack, 168);

/// Hands the track its frames. These two answer the track's pose, which they allocate when it has none.
BoneKey* setupKeys(KeyFrameTrack& track, Ptr32<Ptr32<BoneKey>> frames, int32_t frameCount,
                   int32_t keysPerFrame);
BoneKey* allocateKeys(KeyFrameTrack& track);
void freeKeys(KeyFrameTrack& track);
/// The client has it twice; the animation slots' walks call one or the other.
namespace client {
inline constexpr ClientFunction<0x59f8d0, void(KeyFrameTrack&)> freeKeys;
inline constexpr ClientFunction<0x59f990, void(KeyFrameTrack&)> freeKeysToo;
}  // namespace client

/// These write the track's pose and answer it. A copy leaves the pose's scales as they are.
BoneKey* copyFrameKeys(KeyFrameTrack& track, int32_t frame);
BoneKey* blendKeyFrames(KeyFrameTrack& track, int32_t from, int32_t to, float amount);

/// `out` may be one of the inputs.
void blendBone(BoneKey& out, const BoneKey& from, const BoneKey& to, float amount);
/// As `blendBone`, with the rotation brought back to unit length.
BoneKey blendNormalized(const BoneKey& from, const BoneKey& to, float amount);

void addKeyFrameRows(Rows& rows);

}  // namespace vantorel
