#include "client/engine/models/model.h"

#include "client/engine/animation/member_rows.h"
#include "client/engine/models/model_transform.h"
#include "client/runtime/compiler_support.h"

#include <algorithm>
#include <cstring>

namespace vantorel {
namespace {

/// Sits before the three spare states, like the count of any array of objects.
struct SpareAnimations {
    uint32_t count = 3;
    AnimationState states[3];
};

SpareAnimations* blockOf(AnimationState* firstSpare) {
    return reinterpret_cast<SpareAnimations*>(reinterpret_cast<uint8_t*>(firstSpare) -
                                              offsetof(SpareAnimations, states));
}

constexpr ClientFunction<0x5a03a0, AnimationState&(AnimationState&)> initAnimationState;

constexpr ClientFunction<0x5a0550, void(AnimationState&)> freeBonesOf;
constexpr ClientFunction<0x5a04b0, void(AnimationState&)> destroyAnimationState;

/// Frees the bone matrices, then the state through its (empty) destructor and the client's operator delete.
void deleteOwnAnimation(AnimationState& state) {
    freeBonesOf(state);
    destroyAnimationState(state);
    clientDelete(&state);
}

/// A block of the client's operator new, cleared: the state's constructor leaves the slots past the copied
/// ones as the heap held them, and an animation past the slot count is looked up in slot 8.
void* clearedClientBlock(size_t size) {
    return std::memset(clientNew(static_cast<uint32_t>(size)), 0, size);
}

/// A state of the client's operator new with the initial values, sharing the source's tracks.
AnimationState* copyAnimation(const AnimationState* source, int32_t first) {
    auto& copy =
        initAnimationState(*static_cast<AnimationState*>(clearedClientBlock(sizeof(AnimationState))));
    if (source)
        copyPart(copy, *source, first);
    return &copy;
}

/// The three spare states of an animated copy, behind their count, as the client's array new lays them.
AnimationState* newSpareAnimations() {
    auto* block = static_cast<SpareAnimations*>(clearedClientBlock(sizeof(SpareAnimations)));
    block->count = 3;
    client::constructEach(block->states, sizeof(AnimationState), 3, initAnimationState.address);
    return block->states;
}

/// The part of a copy that both kinds of model have.
template <class AnyModel>
void shareShape(const AnyModel& source, AnyModel& copy) {
    copy.shape = source.shape;
    copy.skeleton = source.skeleton;
    copy.device = source.device;
    copy.bounds = source.bounds;
    copy.name = source.name;
}

/// The ready flag goes too (unlike the image's release), since an advance of a released model would
/// reach its freed animation state through null.
template <class AnyModel>
void forgetShape(AnyModel& model) {
    model.shape.partArray = nullptr;
    model.shape.boneArray = nullptr;
    model.skeleton = nullptr;
    model.boneMatrices = nullptr;
    model.device = nullptr;
    model.ready = false;
}

/// The counts, the unused words and the part and bone arrays, shared with the source.
void copyShape(ModelShape& copy, const ModelShape& source) {
    copy.boneCount = source.boneCount;
    copy.partCount = source.partCount;
    std::ranges::copy(source.unused, copy.unused);
    copy.partArray = source.partArray;
    copy.boneArray = source.boneArray;
}

/// The constructor copies build the whole record first: the image's copies leave the ready flag, the body
/// and the worn items as the storage held them, which a draw would take for a ready model with parts.
/// They take the counts, the parts and bones, the device, the bounds and the name; the
/// character id and the mesh mode stay as constructed, and the skeleton as it was.
Model& constructCopyModel(Model& copy, const Model& source) {
    constructInPlace(copy);
    copyShape(copy.shape, source.shape);
    copy.unused = source.unused;
    copy.device = source.device;
    copy.bounds = source.bounds;
    copy.name = source.name;
    copy.animation = copyAnimation(source.animation, idleAnimation);
    return copy;
}

NpcModel& constructCopyNpcModel(NpcModel& copy, const NpcModel& source) {
    constructInPlace(copy);
    copyShape(copy.shape, source.shape);
    copy.offsetMatrices = source.offsetMatrices;
    copy.device = source.device;
    copy.bounds = source.bounds;
    copy.name = source.name;
    copy.animation = copyAnimation(source.animation, 0);
    return copy;
}

/// The turn that has just begun, if one has: a key held by itself, or the newer of the two.
/// A key as the client stores it: a byte that may hold another value than 1, which the turns compare.
uint8_t keyByte(const CarKeys& keys, bool CarKeys::*key) {
    return *reinterpret_cast<const uint8_t*>(&(keys.*key));
}

Animation straightAnimation(const CarKeys& keys) {
    if (keyByte(keys, &CarKeys::hardLanding))
        return landingAnimation;
    if (keyByte(keys, &CarKeys::backward))
        return reverseAnimation;
    return keyByte(keys, &CarKeys::forward) ? driveAnimation : idleAnimation;
}

/// The animations of the item that comes with a kart.
enum ExtraAnimation : int32_t { extraAtRest, extraUnderWay };

void followWith(Model& model, ExtraAnimation animation) {
    if (NpcModel* extra = model.worn[wornKartExtra])
        setPartAnimation(*extra, animation, 0, shortFade);
}

void startAnimation(Model& model, Animation animation, const CarKeys& keys) {
    model.idle = animation == idleAnimation;
    model.movement = keys;
    setAnimation(*model.animation, animation, 0, shortFade);
}

/// Two records of the skinning code of which only the constructors are left.
struct BoneSample {
    uint32_t values[3] = {};
    Matrix matrix = Matrix::identity();
};

struct BoneSampleLink {
    CLIENT_GAP(0, 8);
    uint32_t count = 0;
    CLIENT_GAP(12, 76);
    uint32_t next = 0;
};

}  // namespace

void copyTo(const Model& source, Model& copy) {
    shareShape(source, copy);
    std::ranges::copy(source.defaultMeshSets, copy.defaultMeshSets);
    std::ranges::copy(source.defaultWorn, copy.defaultWorn);
    copy.unused = source.unused;
    copy.animation = copyAnimation(source.animation, idleAnimation);
}

void copyModel(const NpcModel& source, NpcModel& copy) {
    shareShape(source, copy);
    copy.itemId = source.itemId;
    std::ranges::copy(source.values, copy.values);
    copy.animated = source.animated;
    copy.hangsOnBone = source.hangsOnBone;
    copy.boneName = source.boneName;
    copy.offsetMatrices = source.offsetMatrices;
    copy.usesSpareAnimations = source.usesSpareAnimations;
    copy.ready = true;

    if (source.animated)
        copy.spareAnimations = newSpareAnimations();
    if (source.animated && source.usesSpareAnimations)
        copyPart(*copy.spareAnimations, *source.animation);
    else
        copy.animation = copyAnimation(source.animation, 0);
}

void releaseBonesModel(Model& model) {
    if (model.animation)
        deleteOwnAnimation(*model.animation);
    model.animation = nullptr;
    // This also clears `ready`, which the client leaves set: a released model that stayed ready would have
    // its animation advanced through the state pointer just cleared.
    forgetShape(model);
    model.unused = 0;
    std::ranges::fill(model.body, nullptr);
}

void releaseSkin(NpcModel& model) {
    if (model.animated == 1 && model.animation)
        deleteOwnAnimation(*model.animation);
    // The three animation states of a copy go too, or each change of outfit would lose them to the heap.
    if (model.spareAnimations) {
        freeBonesOf(*model.spareAnimations);
        clientDelete(blockOf(model.spareAnimations));
    }
    model.animation = model.spareAnimations = nullptr;
    model.hangsOnBone = false;
    model.offsetMatrices = nullptr;
    forgetShape(model);
}

void linkParts(Model& model) {
    // A part index from a model file that lies outside the body table would be written past it.
    for (CMesh* part : model.shape.parts())
        if (part->partIndex >= 0 && part->partIndex < bodyPartCount)
            model.body[part->partIndex] = part;
    std::ranges::copy(model.defaultMeshSets, model.meshSets);
    std::ranges::copy(model.defaultWorn, model.worn);
    model.ready = true;
}

void setAndNotify(Model& model, IDirect3DDevice9* device) {
    model.device = device;
    partBounds(model);
}

void setParts24(Model& model, D3DCOLOR tint) {
    for (const MeshSet* set : model.meshSets)
        if (set)
            for (CMesh* mesh : set->all())
                mesh->tint = tint;
}

void setValue23c(Model& model, float seconds) {
    model.lastStep = seconds;
    if (model.ready)
        client::advanceAnimation(*model.animation, seconds);
}

void forwardNpcModel(NpcModel& model, float seconds) {
    if (model.ready && model.animated)
        client::advanceAnimation(*playingAnimation(model), seconds);
}

void chooseAnimation(Model& model, const CarKeys& keys) {
    const CarKeys& last = model.movement;
    const uint8_t left = keyByte(keys, &CarKeys::left), right = keyByte(keys, &CarKeys::right);
    // A turn starts when its key is new, or held alone; with both keys held the turn begun last goes on.
    if (left) {
        model.idle = false;
        if (left != keyByte(last, &CarKeys::left) || !right) {
            model.turn = turnLeftAnimation;
            startAnimation(model, turnLeftAnimation, keys);
            return;
        }
        followWith(model, extraUnderWay);
    }
    if (right) {
        model.idle = false;
        if (right != keyByte(last, &CarKeys::right) || !left) {
            model.turn = turnRightAnimation;
            startAnimation(model, turnRightAnimation, keys);
            return;
        }
        followWith(model, extraUnderWay);
    }
    for (const auto& [held, turn] : {std::pair{left, turnLeftAnimation}, {right, turnRightAnimation}})
        if (held && model.turn == turn) {
            startAnimation(model, turn, keys);
            followWith(model, extraUnderWay);
            return;
        }
    model.turn = 0;
    const Animation animation = straightAnimation(keys);
    if (animation == idleAnimation && model.idle)
        return;
    startAnimation(model, animation, keys);
    followWith(model,
               animation == idleAnimation || animation == reverseAnimation ? extraAtRest : extraUnderWay);
}

void setPartAnimation(NpcModel& model, int32_t animation, int32_t unused, int32_t fadeLength) {
    if (model.animation)
        setAnimation(*model.animation, animation, unused, fadeLength);
}

void addModelRows(Rows& rows) {
    constexpr auto constructModel = constructInPlace<Model>;
    constexpr auto constructNpcModel = constructInPlace<NpcModel>;
    constexpr auto releaseCharacterBones = releaseBonesModel;
    addRows(rows,
            {
                row(0x5a3780, "55 8b ec 83 ec 34", constructModel, "construct_5a3780"),
                row(0x5a3a70, "55 8b ec 6a ff", constructCopyModel, "construct_copy_5a3a70"),
                row(0x5a3eb0, memberPrologue, setAndNotify, "set_and_notify"),
                row(0x5a3ee0, "55 8b ec 83 ec 14", releaseBonesModel, "release_bones_5a3ee0"),
                row(0x5a45f0, memberPrologue, copyTextTo<Model, &Model::name>, "copy_text_to"),
                row(0x5a5580, "55 8b ec 83 ec 14", setParts24, "set_parts_24"),
                row(0x5a5610, memberPrologue, setValue23c, "set_23c"),
                row(0x5a5650, "55 8b ec 83 ec 10", linkParts, "link_parts"),
                row(0x5a7140, "55 8b ec 83 ec 08", eachVirtual20<Model>, "each_virtual_20"),
                row(0x5a71b0, memberPrologue, chooseAnimation, "choose_animation_5a71b0"),
                row(0x5a7640, "55 8b ec 6a ff", copyTo, "copy_to_5a7640"),
                row(0x5a7e40, "55 8b ec 83 ec 20", releaseCharacterBones, "release_bones_5a7e40"),

                row(0x5b5730, "55 8b ec 6a ff", constructNpcModel, "construct_5b5730"),
                row(0x5b59e0, "55 8b ec 6a ff", constructCopyNpcModel, "construct_copy_5b59e0"),
                row(0x5b5eb0, "55 8b ec 83 ec 10", releaseSkin, "release_skin_5b5eb0"),
                row(0x5b62a0, memberPrologue, copyTextTo<NpcModel, &NpcModel::name>, "copy_text_to"),
                row(0x5b68c0, memberPrologue, setPartAnimation, "forward_5a0620"),
                row(0x5b6a50, memberPrologue, copyTextTo<NpcModel, &NpcModel::boneName>, "copy_text_to"),
                row(0x5b6aa0, memberPrologue, forwardNpcModel, "forward_5b6aa0"),
                row(0x5b6e00, "55 8b ec 83 ec 08", eachVirtual20<NpcModel>, "each_virtual_20"),
                row(0x5b7100, "55 8b ec 6a ff", copyModel, "copy_model_5b7100"),

                row(0x5b8ed0, "55 8b ec 83 ec 08", constructInPlace<BoneSample>, "init_5b8ed0"),
                row(0x5b8fb0, memberPrologue, constructInPlace<BoneSampleLink>, "clear_8_and_4c"),
            });
}

void describeModels(ImageBuilder& image) {
    image.virtualTable(modelTable, {0x5a7fb0, 0x5a3ee0, 0x5a5710, 0x5a7fc0, 0x5a5610, 0x5a7900, 0x5a7640});
    image.virtualTable(npcModelTable,
                       {0x5b7940, 0x5b7950, 0x5b5eb0, 0x5b6b00, 0x5b7960, 0x5b6aa0, 0x5b6e70, 0x5b7100});
}

}  // namespace vantorel
