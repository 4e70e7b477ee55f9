#include "client/engine/characters/model_loaders.h"

#include "client/engine/characters/model_files.h"
#include "client/engine/models/model_release.h"
#include "client/engine/models/skinned_meshes.h"

#include <algorithm>
#include <utility>

namespace vantorel {
namespace {

/// The folders of the files that a description names.
struct Folders {
    std::string_view skeleton, meshes, animations;
};
constexpr Folders characterFolders{"Media/Character/Node/", "Media/Character/Mesh/",
                                   "Media/Character/Animation/"};
constexpr Folders itemFolders{"Media/Character/Item/Node/", "Media/Character/Item/Mesh/",
                              "Media/Character/Item/Animation/"};
constexpr const char* itemSkeletonPath = "Media/Character/Node/testBone1.nod";

/// The files that a description names.
struct Sources {
    std::string skeleton;
    std::string meshes;
    std::vector<std::string> animations;
};

std::string readPath(ByteReader& file, std::string_view folder) {
    return std::string(folder).append(file.readText(longNameSize));
}

/// A character without animations has no pose to draw; it may have more animations than slots, the later
/// filling a slot in place of the earlier. An animated item's state has a slot for each of its animations,
/// filled from a table of 17, so it needs 1 to 17.
enum class AnimationCount { some, oneSlotEach };

std::vector<std::string> readAnimationPaths(ByteReader& file, std::string_view folder, AnimationCount rule) {
    const auto count = file.read<int32_t>();
    if (count < 1 || (rule == AnimationCount::oneSlotEach && count > animationSlotCount))
        file.fail();
    std::vector<std::string> paths;
    while (file.ok() && std::ssize(paths) < count)
        paths.push_back(readPath(file, folder));
    return paths;
}

/// A model's pieces between their files and the model. What no model has taken goes with it.
struct Pieces {
    Pieces() = default;
    Pieces(const Pieces&) = delete;
    Pieces& operator=(const Pieces&) = delete;
    ~Pieces() {
        if (skeleton)
            misc::free94908c(*skeleton);
        gameDelete(skeleton);
        if (meshes)
            discardMeshSet(meshes);
        gameDeleteArray(tracks.data());
    }

    bool load(CharacterModels& models, const Sources& sources) {
        if (!loadSkeleton(models, sources.skeleton.c_str(), *skeleton))
            return false;
        meshes = loadMeshCharacterModels(models, sources.meshes.c_str());
        if (!meshes || sources.animations.empty())
            return meshes != nullptr;

        for (const CMesh* mesh : meshes->all())
            if (bonesNeeded(*mesh) > skeleton->boneCount)
                return refuseModelFile(sources.meshes.c_str(), "a mesh uses bones that its skeleton lacks");
        tracks = {gameNewArray<KeyFrameTrack>(sources.animations.size()), sources.animations.size()};
        for (size_t i = 0; i < tracks.size(); ++i)
            if (!loadBinaryAnimation(models, tracks[i], sources.animations[i].c_str()))
                return false;
        return true;
    }

    Skeleton* skeleton = gameNew<Skeleton>();
    MeshSet* meshes = nullptr;
    std::span<KeyFrameTrack> tracks;
};

CMesh* makeSkinned(const CMesh& loaded, MeshMode mode) {
    switch (mode) {
    case MeshMode::software: return &constructCSWSkinnedMesh(*gameNew<CSWSkinnedMesh>(), loaded);
    case MeshMode::shader: return &constructSkinnedMesh(*gameNew<SkinnedMesh>(), loaded);
    default: return &constructMatSkinnedMesh(*gameNew<MatSkinnedMesh>(), loaded);
    }
}

/// Hands the skeleton and the meshes, now skinned, to the model. Answers their set.
template <class AnyModel>
MeshSet* takeShape(CharacterModels& models, Pieces& pieces, AnyModel& model) {
    model.device = models.device;
    model.skeleton = std::exchange(pieces.skeleton, nullptr);
    models.skeletons.push_back(model.skeleton);

    ModelShape& shape = model.shape;
    shape.boneCount = model.skeleton->boneCount;
    shape.boneArray = model.skeleton->bones;
    shape.meshMode = models.meshMode;

    MeshSet* set = std::exchange(pieces.meshes, nullptr);
    allocatePointers(shape, set->meshCount);
    std::ranges::transform(set->all(), shape.parts().begin(), [&](const CMesh* loaded) {
        CMesh* part = makeSkinned(*loaded, shape.meshMode);
        mesh_slot::setSkinning(*part, models.skinEffect, models.skinDeclaration, model.skeleton);
        return part;
    });
    deleteAll(*set);
    std::ranges::copy(shape.parts(), set->meshes.get());
    return set;
}

/// Hands the tracks to a place of the store, and answers a state that plays those below `slotCount`.
AnimationState* takeTracks(Pieces& pieces, Ptr32<KeyFrameTrack>& owner, int32_t slotCount,
                           Skeleton* skeleton) {
    auto* state = gameNew<AnimationState>();
    state->skeleton = skeleton;
    state->slotCount = slotCount;
    for (KeyFrameTrack& track : pieces.tracks)
        if (track.slot < slotCount)
            set_indexed(*state, track.slot, &track);
    owner = std::exchange(pieces.tracks, {}).data();
    return state;
}

void takeItemShape(CharacterModels& models, Pieces& pieces, NpcModel& model) {
    MeshSet* set = takeShape(models, pieces, model);
    models.itemMeshSets.push_back(set);
    model.offsetMatrices = set->offsetMatrices;
    model.additiveMatrices = set->additiveMatrices;
    for (CMesh* part : model.shape.parts()) {
        part->mode = static_cast<int32_t>(models.meshMode);
        part->partIndex = model.itemId;
        models.meshes.push_back(part);
    }
}

bool fitsBody(const CMesh* mesh) {
    return mesh->partIndex >= 0 && mesh->partIndex < bodyPartCount;
}

}  // namespace

bool loadCharacter(CharacterModels& models, const char* path, Model& model) {
    if (*characterTracksUsed >= maxCharacters)
        return refuseModelFile(path, "the store holds only 4 characters");
    const std::optional<Bytes> bytes = readModelFile(path, {"TOOL_TotalModelError"});
    if (!bytes)
        return false;
    ByteReader file(*bytes);
    file.read(model.shape.characterId);
    model.name = file.readText(longNameSize);
    const Sources sources{readPath(file, characterFolders.skeleton), readPath(file, characterFolders.meshes),
                          readAnimationPaths(file, characterFolders.animations, AnimationCount::some)};
    if (!file.ok())
        return refuseModelFile(path);
    Pieces pieces;
    if (!pieces.load(models, sources))
        return false;
    if (!std::ranges::all_of(pieces.meshes->all(), fitsBody))
        return refuseModelFile(sources.meshes.c_str(), "a part index is not one of 0 to 8");

    MeshSet* set = takeShape(models, pieces, model);
    models.characterMeshSets.push_back(set);
    models.lastMeshCount = set->meshCount;
    model.meshSets[0] = model.defaultMeshSets[0] = set;
    if (models.meshMode != MeshMode::shader)
        for (CMesh* part : set->all())
            models.meshes.push_back(part);

    model.animation = takeTracks(pieces, models.characterTracks[(*characterTracksUsed)++], animationSlotCount,
                                 model.skeleton);
    set_indexed(*model.animation, markedAnimation, nullptr);
    setAndNotify(model, models.device);
    return true;
}

bool loadItem(CharacterModels& models, const char* path, NpcModel& model) {
    const std::optional<Bytes> bytes = readModelFile(path, {"TOOL_Make_Up_ItemError"});
    if (!bytes)
        return false;
    ByteReader file(*bytes);
    file.read(model.itemId);
    file.read(model.values);
    model.name = file.readText(longNameSize);
    const Sources sources{itemSkeletonPath, readPath(file, itemFolders.meshes)};
    if (!file.ok())
        return refuseModelFile(path);
    Pieces pieces;
    if (!pieces.load(models, sources))
        return false;

    model.animated = false;
    takeItemShape(models, pieces, model);
    return true;
}

bool loadAnimatedItem(CharacterModels& models, const char* path, NpcModel& model) {
    if (*animatedItemTracksUsed >= maxAnimatedItems)
        return refuseModelFile(path, "the store holds only 24 animated items");
    const std::optional<Bytes> bytes = readModelFile(path, {"TOOL_Make_up_AniItemError"});
    if (!bytes)
        return false;
    ByteReader file(*bytes);
    file.read(model.itemId);
    model.name = file.readText(longNameSize);
    Sources sources{readPath(file, itemFolders.skeleton)};
    file.read(model.values);
    sources.meshes = readPath(file, itemFolders.meshes);
    sources.animations = readAnimationPaths(file, itemFolders.animations, AnimationCount::oneSlotEach);
    if (!file.ok())
        return refuseModelFile(path);
    Pieces pieces;
    if (!pieces.load(models, sources))
        return false;

    model.animated = true;
    model.usesSpareAnimations = model.itemId == secondKartExtraId;
    takeItemShape(models, pieces, model);
    model.animation = takeTracks(pieces, models.animatedItemTracks[(*animatedItemTracksUsed)++],
                                 static_cast<int32_t>(sources.animations.size()), model.skeleton);
    return true;
}

}  // namespace vantorel
