#pragma once

// A model ties meshes to one world transform and one animated skeleton.

#include "client/containers/client_vector.h"
#include "client/engine/animation/animation_state.h"
#include "client/engine/models/mesh.h"
#include "client/state/racers.h"

namespace vantorel {

enum class MeshMode : int32_t { software, matrixPalette, shader };

/// A character's meshes, by their part index.
enum BodyPart : int32_t { hairPart, facePart, torsoPart, legsPart, eyewearPart, bodyPartCount = 9 };

/// Where an item is worn: the thousands of its id.
enum WornSlot : int32_t {
    wornKart = 1,
    wornHat,
    wornGlasses,
    wornBackpack,
    wornSuit,
    wornKartExtra,
    wornSecondKartExtra,
    wornSlotCount = 10,
};

constexpr WornSlot slotOfItem(int32_t itemId) {
    return WornSlot{itemId / 1000};
}

struct ModelTransform {
    Vec3 angles{};  ///< Pitch, yaw and roll, in radians.
    int32_t unused = -1;
    Vec3 position{};
    Vec3 scale{1, 1, 1};
    Vec3 direction{0, 0, -1};
    Matrix world = Matrix::identity();
};

/// What the copies of a loaded model share with it.
struct ModelShape {
    int32_t boneCount = 0;
    int32_t partCount = 0;
    uint32_t unused[3] = {};
    MeshMode meshMode = MeshMode::software;
    int32_t characterId = -1;
    Ptr32<Ptr32<CMesh>> partArray = nullptr;
    Ptr32<Bone> boneArray = nullptr;

    std::span<Ptr32<CMesh>> parts() const { return {partArray.get(), partArray ? size_t(partCount) : 0}; }
    std::span<const Bone> bones() const { return {boneArray.get(), boneArray ? size_t(boneCount) : 0}; }
};

inline constexpr VirtualTable modelTable{0x6c55d4};
inline constexpr VirtualTable npcModelTable{0x6c58c4};

/// The client's CNpcModel: a kart or another item. Unless it is animated, it moves with the bones of whoever
/// wears it.
struct NpcModel {
    /// Frees the array of parts; a copy is released first.
    ~NpcModel() { gameDeleteArray(shape.partArray); }

    VirtualTable table = npcModelTable;
    int32_t itemId;
    int32_t values[2];
    int32_t animated;
    int32_t hangsOnBone;
    ModelTransform transform;
    ModelShape shape;
    Ptr32<Skeleton> skeleton;
    Ptr32<const Matrix> boneMatrices = nullptr;
    Ptr32<Matrix> offsetMatrices = nullptr;  ///< These two are the first part's.
    Ptr32<Matrix> additiveMatrices;
    Ptr32<AnimationState> animation;  ///< Its own when it is animated, else the last wearer's.
    Ptr32<AnimationState> spareAnimations;
    ClientVector<uint32_t> unusedLists[2];
    FixedText<128> name;
    FixedText<128> boneName;  ///< Of the wearer's bone that it hangs on.
    int32_t ready = 0;
    Ptr32<IDirect3DDevice9> device = nullptr;
    CLIENT_GAP(496, 504) = {};
    BoxBounds bounds;
    bool usesSpareAnimations = false;
};
CLIENT_OFFSET(NpcModel, shape, 140);
CLIENT_OFFSET(NpcModel, animation, 192);
CLIENT_OFFSET(NpcModel, ready, 488);
CLIENT_SIZE(NpcModel, 544);

/// The client's CModel: a character, with what it wears.
struct Model {
    /// Frees the array of parts; a copy is released first.
    ~Model() { gameDeleteArray(shape.partArray); }

    VirtualTable table = modelTable;
    Ptr32<Skeleton> skeleton;
    ModelTransform transform;
    ModelShape shape;
    Ptr32<const Matrix> boneMatrices = nullptr;  ///< Of the last draw.
    uint32_t unused = 0;
    Ptr32<AnimationState> animation;
    FixedText<128> name;
    int32_t ready = 0;  ///< Nothing is drawn or advanced before `linkParts`.
    Ptr32<IDirect3DDevice9> device = nullptr;
    Ptr32<CMesh> body[bodyPartCount] = {};
    Ptr32<MeshSet> meshSets[wornSlotCount];
    Ptr32<MeshSet> defaultMeshSets[wornSlotCount] = {};
    Ptr32<NpcModel> defaultWorn[wornSlotCount] = {};
    Ptr32<NpcModel> worn[wornSlotCount] = {};
    CLIENT_GAP(504, 512) = {};
    bool tintedRed = false;
    BoxBounds bounds;
    CarKeys movement{};  ///< As last applied.
    int32_t turn = 0;    ///< The turning animation that plays, or 0.
    int32_t idle = 0;
    float lastStep;  ///< In seconds; the draw advances worn items by it.
};
CLIENT_OFFSET(Model, shape, 124);
CLIENT_OFFSET(Model, body, 308);
CLIENT_OFFSET(Model, worn, 464);
CLIENT_OFFSET(Model, movement, 552);
CLIENT_SIZE(Model, 576);

/// The copies share their source's parts and tracks, and get an animation state of their own.
void copyTo(const Model& source, Model& copy);
void copyModel(const NpcModel& source, NpcModel& copy);

/// These free a copy's animation state and make it forget what it shares.
void releaseBonesModel(Model& model);
void releaseSkin(NpcModel& model);

/// The model's virtual methods, which the entries call through the model's table.
namespace model_slot {
inline constexpr VirtualMethod<1, void(Model&)> releaseBones;
inline constexpr VirtualMethod<2, void(Model&)> draw;
inline constexpr VirtualMethod<4, void(Model&, float seconds)> advance;
inline constexpr VirtualMethod<6, void(const Model&, Model&)> copyTo;
}  // namespace model_slot
namespace npc_model_slot {
inline constexpr VirtualMethod<3, void(NpcModel&)> draw;
inline constexpr VirtualMethod<5, void(NpcModel&, float seconds)> advance;
inline constexpr VirtualMethod<7, void(const NpcModel&, NpcModel&)> copyModel;
}  // namespace npc_model_slot

/// Sorts the parts into the body and makes the model ready.
void linkParts(Model& model);

/// Keeps the device and works out the model's bounds.
void setAndNotify(Model& model, IDirect3DDevice9* device);
/// Sets the colour with which tinted parts are drawn.
void setParts24(Model& model, D3DCOLOR tint);

/// These advance the animation.
void setValue23c(Model& model, float seconds);
void forwardNpcModel(NpcModel& model, float seconds);

/// Starts the animation that fits the keys, on the character and on its kart's extra.
void chooseAnimation(Model& model, const CarKeys& keys);
void setPartAnimation(NpcModel& model, int32_t animation, int32_t unused, int32_t fadeLength);

/// The state that moves an animated item. The single state stands in while the spare ones are missing,
/// which the clock and the bones would read through null.
inline AnimationState* playingAnimation(const NpcModel& model) {
    return model.usesSpareAnimations && model.spareAnimations ? model.spareAnimations : model.animation;
}

/// Hands every part the skin effect and the model's skeleton.
template <class AnyModel>
void eachVirtual20(AnyModel& model, Ptr32<ID3DXEffect> effect,
                   Ptr32<IDirect3DVertexDeclaration9> declaration) {
    for (CMesh* part : model.shape.parts())
        mesh_slot::setSkinning(*part, effect, declaration, model.animation->skeleton);
}

void addModelRows(Rows& rows);
void describeModels(ImageBuilder& image);

}  // namespace vantorel
