#include "client/engine/animation/key_frames.h"

#include "client/engine/animation/member_rows.h"
#include "client/platform/d3d/d3dx_math.h"

namespace vantorel {
namespace {

/// Scaling x rotation x translation, without the two matrix products.
BoneKey composeKey(Vec3 scale, Quaternion rotation, Vec3 translation) {
    Matrix matrix = rotationQuaternion(rotation);
    matrix.setAxis(0, matrix.axis(0) * scale.x);
    matrix.setAxis(1, matrix.axis(1) * scale.y);
    matrix.setAxis(2, matrix.axis(2) * scale.z);
    matrix.setPosition(translation);
    return {matrix, translation, scale, rotation};
}

BoneKey blendAround(Quaternion rotation, const BoneKey& from, const BoneKey& to, float amount) {
    return composeKey(mix(from.scale, to.scale, amount), rotation,
                      mix(from.translation, to.translation, amount));
}

/// Of the two quaternions that stand for q's rotation, the one on the reference's side.
Quaternion& quaternion_towards(Quaternion& out, const Quaternion& reference, const Quaternion& q) {
    const float alignment = q.x * reference.x + q.y * reference.y + q.z * reference.z + q.w * reference.w;
    return out = alignment < 0 ? Quaternion{-q.x, -q.y, -q.z, -q.w} : q;
}

Matrix& matrix_lerp(Matrix& out, const Matrix& from, const Matrix& to, float amount) {
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            const double start = from.m[row][column];
            out.m[row][column] = static_cast<float>(start + (to.m[row][column] - start) * amount);
        }
    return out;
}

}  // namespace

KeyFrameTrack::~KeyFrameTrack() {
    freeKeys(*this);
}

BoneKey* setupKeys(KeyFrameTrack& track, Ptr32<Ptr32<BoneKey>> frames, int32_t frameCount,
                   int32_t keysPerFrame) {
    track.frames = frames;
    track.frameCount = frameCount;
    track.keysPerFrame = keysPerFrame;
    track.endFrame = frameCount - 1;
    return allocateKeys(track);
}

BoneKey* allocateKeys(KeyFrameTrack& track) {
    if (!track.pose)
        track.pose = gameNewArray<BoneKey>(track.keysPerFrame);
    return track.pose;
}

void freeKeys(KeyFrameTrack& track) {
    if (track.frames)
        for (Ptr32<BoneKey>& frame : std::span(track.frames.get(), track.frameCount))
            gameDeleteArray(frame);
    gameDeleteArray(track.frames);
    gameDeleteArray(track.pose);
}

BoneKey* copyFrameKeys(KeyFrameTrack& track, int32_t frame) {
    for (int32_t i = 0; i < track.keysPerFrame; ++i) {
        const BoneKey& key = track.frames[frame][i];
        track.pose[i] = {key.matrix, key.translation, track.pose[i].scale, key.rotation};
    }
    return track.pose;
}

BoneKey* blendKeyFrames(KeyFrameTrack& track, int32_t from, int32_t to, float amount) {
    const BoneKey *fromKeys = track.frames[from], *toKeys = track.frames[to];
    BoneKey* pose = track.pose;
    for (int32_t i = 0; i < track.keysPerFrame; ++i)
        pose[i] = blendNormalized(fromKeys[i], toKeys[i], amount);
    return pose;
}

void blendBone(BoneKey& out, const BoneKey& from, const BoneKey& to, float amount) {
    out = blendAround(slerp(from.rotation, to.rotation, amount), from, to, amount);
}

BoneKey blendNormalized(const BoneKey& from, const BoneKey& to, float amount) {
    Quaternion rotation = slerp(from.rotation, to.rotation, amount);
    return blendAround(D3DXQuaternionNormalize(rotation, rotation), from, to, amount);
}

void addKeyFrameRows(Rows& rows) {
    addRows(rows, {
                      row(0x59f730, memberPrologue, constructInPlace<KeyFrameTrack>, "reset_fields"),
                      row(0x59f790, "55 8b ec 83 ec 20", setupKeys, "setup_keys"),
                      row(0x59f840, "55 8b ec 83 ec 20", allocateKeys, "allocate_keys_59f840"),
                      row(client::freeKeys, "55 8b ec 83 ec 14", freeKeys, "free_keys"),
                      row(client::freeKeysToo, "55 8b ec 83 ec 14", freeKeys, "free_keys"),
                      row(0x59fa70, memberPrologue, copyTextTo<KeyFrameTrack, &KeyFrameTrack::name>,
                          "copy_text_to"),
                      row(0x59fa90, "55 8b ec 83 ec 08", copyFrameKeys, "copy_frame_keys"),
                      row(0x59fb80, "55 8b ec 81 ec a4 01 00 00", blendKeyFrames, "blend_frames_59fb80"),
                      row(0x59f5b0, "55 8b ec 83 ec 44", quaternion_towards, "quaternion_towards"),
                      row(0x59ff90, "55 8b ec 83 ec 10", matrix_lerp, "matrix_lerp"),
                  });
}

}  // namespace vantorel
