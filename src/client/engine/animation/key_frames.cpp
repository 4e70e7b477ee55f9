/*
 * Owns the memory of sampled bone tracks and computes poses between their frames. `setupKeys`
 * stores the frames and allocates the pose, which `copyFrameKeys` and `blendKeyFrames` then
 * overwrite and answer, so it has to run before either. The blends of single keys work without a
 * track. Blended keys interpolate scale, rotation and translation separately and rebuild the
 * matrix from them, which keeps the rotation rigid.
 */
#include "client/engine/animation/key_frames.h"

#include "client/engine/animation/member_rows.h"
#include "client/host/calls.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/runtime/memory.h"

namespace vantorel {
namespace {

constexpr Import<0x6b6528, decltype(D3DXQuaternionSlerp)> quaternionSlerp;
constexpr Import<0x6b652c, decltype(D3DXQuaternionNormalize)> quaternionNormalize;
constexpr Import<0x6b6530, decltype(D3DXMatrixRotationQuaternion)> matrixRotationQuaternion;
constexpr Import<0x6b65a0, decltype(D3DXMatrixTranslation)> matrixTranslation;
constexpr Import<0x6b65a4, decltype(D3DXMatrixScaling)> matrixScaling;
constexpr Import<0x6b65a8, decltype(D3DXMatrixMultiply)> matrixMultiply;

/// Taken in double precision and stored as a float.
float lerp(float from, float to, float amount) {
    // The amount is not clamped: 2 to 6 by 0.25 gives 3, and by 1.5 gives 8.
    return static_cast<float>(double{from} + (double{to} - from) * amount);
}
Vec3 lerp(const Vec3& from, const Vec3& to, float amount) {
    return {lerp(from.x, to.x, amount), lerp(from.y, to.y, amount), lerp(from.z, to.z, amount)};
}

/// Scaling(scale) x `rotated` x Translation(translation).
void placeKey(BoneKey& key, const Matrix& rotated) {
    Matrix scaling, translation;
    matrixScaling(scaling, key.scale.x, key.scale.y, key.scale.z);
    matrixTranslation(translation, key.translation.x, key.translation.y, key.translation.z);
    // D3DX multiplies row vectors from the left, so the leftmost matrix acts first. Scaling
    // therefore follows the bone's own axes, and the translation is neither scaled nor turned.
    matrixMultiply(key.matrix, scaling, rotated);
    matrixMultiply(key.matrix, key.matrix, translation);
}

/// Of the two quaternions that stand for q's rotation, the one on the reference's side.
Quaternion& quaternion_towards(Quaternion& out, const Quaternion& reference, const Quaternion& q) {
    // The sign of the dot product tells the side. Against a reference of (0, 0, 0, 1), q = (0, 0,
    // 0, -1) gives -1 and is negated to (0, 0, 0, 1); at exactly 0 q is kept. The result is
    // complete before `out` is written, so `out` may be either input.
    const float alignment = q.x * reference.x + q.y * reference.y + q.z * reference.z + q.w * reference.w;
    return out = alignment < 0 ? Quaternion{-q.x, -q.y, -q.z, -q.w} : q;
}

// Mixes element by element, so rotations do not stay rigid: halfway between no turn and a half
// turn about z, the x and y axes shrink to zero. Each element is read before it is written, so
// `out` may be `from` or `to`.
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

// The track takes the table over without copying it, and `freeKeys` later frees the table and
// every frame in it. The table needs `frameCount` entries, each null or an array of its own, since
// one array listed twice would be freed twice.
BoneKey* setupKeys(KeyFrameTrack& track, Ptr32<Ptr32<BoneKey>> frames, int32_t frameCount,
                   int32_t keysPerFrame) {
    track.frames = frames;
    track.frameCount = frameCount;
    track.keysPerFrame = keysPerFrame;
    // The end frame is inclusive: 30 frames end at 29. The start frame is left as it was.
    track.endFrame = frameCount - 1;
    return allocateKeys(track);
}

BoneKey* allocateKeys(KeyFrameTrack& track) {
    // An existing pose is kept whatever its size, so it must already have room for `keysPerFrame`
    // keys. A new one for 20 bones takes 20 x 104 = 2080 bytes.
    if (!track.pose)
        track.pose =
            static_cast<BoneKey*>(clientNew(static_cast<uint32_t>(track.keysPerFrame) * sizeof(BoneKey)));
    return track.pose;
}

void freeKeys(KeyFrameTrack& track) {
    // The frames go before the table that points to them. The walk covers all `frameCount`
    // entries, even when the start and end frames have been narrowed. The counts stay, but the
    // cleared pointers let `allocateKeys` make a new pose.
    if (track.frames)
        for (Ptr32<BoneKey>& frame : std::span(track.frames.get(), track.frameCount))
            if (frame) {
                clientDelete(frame.get());
                frame = nullptr;
            }
    clientDelete(track.frames.get());
    track.frames = nullptr;
    clientDelete(track.pose.get());
    track.pose = nullptr;
}

// The frame is not checked: it must lie from 0 to `frameCount` - 1, and the pose must be
// allocated. The matrix is copied ready made, so it carries the key's scale already.
BoneKey* copyFrameKeys(KeyFrameTrack& track, int32_t frame) {
    for (int32_t i = 0; i < track.keysPerFrame; ++i) {
        const BoneKey& key = track.frames[frame][i];
        BoneKey& current = track.pose[i];
        current.matrix = key.matrix;
        current.translation = key.translation;
        current.rotation = key.rotation;
    }
    return track.pose;
}

// The two frames need not be neighbours, so a loop can blend its last frame into its first. Frames
// 12 and 13 with an amount of 0.25 give the pose a quarter of the way from 12 to 13.
BoneKey* blendKeyFrames(KeyFrameTrack& track, int32_t from, int32_t to, float amount) {
    const BoneKey *fromKeys = track.frames[from], *toKeys = track.frames[to];
    BoneKey* pose = track.pose;
    for (int32_t i = 0; i < track.keysPerFrame; ++i) {
        const BoneKey &a = fromKeys[i], &b = toKeys[i];
        BoneKey& c = pose[i];
        quaternionSlerp(c.rotation, a.rotation, b.rotation, amount);
        // The matrix conversion expects a unit quaternion; any other length would distort the
        // bone.
        quaternionNormalize(c.rotation, c.rotation);
        matrixRotationQuaternion(c.matrix, c.rotation);
        c.translation = lerp(a.translation, b.translation, amount);
        c.scale = lerp(a.scale, b.scale, amount);
        // The copy keeps the rotation intact as an input while the product is written into
        // `c.matrix`.
        placeKey(c, Matrix(c.matrix));
    }
    return pose;
}

void blendBone(BoneKey& out, const BoneKey& from, const BoneKey& to, float amount) {
    // Scale and rotation are worked out in locals, and each field of `out` is written only after
    // the same field of both inputs was read. That order is what lets `out` be an input.
    const Vec3 scale = lerp(from.scale, to.scale, amount);
    Quaternion rotation;
    quaternionSlerp(rotation, from.rotation, to.rotation, amount);
    out.scale = scale;
    out.rotation = rotation;
    out.translation = lerp(from.translation, to.translation, amount);
    Matrix rotated;
    matrixRotationQuaternion(rotated, out.rotation);
    placeKey(out, rotated);
}

BoneKey blendNormalized(const BoneKey& from, const BoneKey& to, float amount) {
    BoneKey key;
    quaternionSlerp(key.rotation, from.rotation, to.rotation, amount);
    quaternionNormalize(key.rotation, key.rotation);
    matrixRotationQuaternion(key.matrix, key.rotation);
    key.translation = lerp(from.translation, to.translation, amount);
    key.scale = lerp(from.scale, to.scale, amount);
    placeKey(key, Matrix(key.matrix));
    return key;
}

void addKeyFrameRows(Rows& rows) {
    // The reset row nulls `frames` and `pose`, which `allocateKeys` and `freeKeys` test, so a
    // record in raw memory needs it before either of them.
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
