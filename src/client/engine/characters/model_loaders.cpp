#include "client/engine/characters/model_loaders.h"

#include "client/engine/animation/member_rows.h"
#include "client/engine/characters/model_files.h"
#include "client/engine/models/model_release.h"
#include "client/engine/models/skinned_meshes.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/std_string.h"

#include <cstring>

namespace vantorel {
namespace {

/// The folders of the files that a description names.
struct Folders {
    const char* skeleton;
    const char* meshes;
    const char* animations;
};
constexpr Folders characterFolders{"Media/Character/Node/", "Media/Character/Mesh/",
                                   "Media/Character/Animation/"};
constexpr Folders itemFolders{"Media/Character/Item/Node/", "Media/Character/Item/Mesh/",
                              "Media/Character/Item/Animation/"};
constexpr const char* itemSkeletonPath = "Media/Character/Node/testBone1.nod";

constexpr Address constructTrackAt = 0x59f730;
constexpr ClientFunction<0x5a03a0, AnimationState&(AnimationState&)> initAnimationState;
constexpr ClientFunction<0x5a0240, AnimationSet&(AnimationSet&)> clearSlotTable;
constexpr ClientFunction<0x5a05e0, decltype(set_indexed)> setSlot;
constexpr ClientFunction<0x5b5430, decltype(client_5b5430)> resetSkeleton;
constexpr ClientFunction<0x5b5470, void(Skeleton&)> destroySkeleton;
constexpr ClientFunction<0x5a3570, void(MeshSet&)> freeSetMeshes;
/// The setters of the state's skeleton, of an item's device and of an item's spare animations flag.
constexpr ClientFunction<0x5a0600, void*(void*, uint32_t, uint32_t, uint32_t)> setStateSkeleton;
constexpr ClientFunction<0x5b5e90, void*(void*, uint32_t, uint32_t, uint32_t)> setItemDevice;
constexpr ClientFunction<0x5b70c0, void*(uint8_t*, uint8_t)> setSpareFlag;

/// The loader's buffer for the 128-byte names of a description, read one after the other.
class Names {
public:
    Names() : buffer_(static_cast<char*>(std::memset(clientNew(longNameSize), 0, longNameSize))) {}
    ~Names() { clientDelete(buffer_); }
    Names(const Names&) = delete;
    Names& operator=(const Names&) = delete;

    const char* next(ModelFile& file) { return file.nextText(buffer_, longNameSize); }

private:
    char* buffer_;
};

/// A folder and a name joined as the character and item loaders join them: in a 260-byte buffer, through
/// the client's strcpy and strcat.
struct JoinedPath {
    JoinedPath(const char* folder, const char* name) {
        crt::strcpy(text, folder);
        crt::strcat(text, name);
    }
    char text[260];
};

/// The same in a client string, as the animated item loader builds its paths.
stdStringValue joined(const char* folder, const char* name) {
    stdStringValue path(folder);
    path += name;
    return path;
}

/// A state of the client's operator new, cleared first: its constructor leaves the slots as the heap held
/// them, and a slot that no track fills would be read as a track.
AnimationState& newAnimationState() {
    void* block = std::memset(clientNew(sizeof(AnimationState)), 0, sizeof(AnimationState));
    return initAnimationState(*static_cast<AnimationState*>(block));
}

Skeleton* newSkeleton() {
    return &resetSkeleton(*gameNew<Skeleton>());
}

/// Frees a skeleton record through its (empty) destructor and the client's operator delete.
void deleteSkeleton(Skeleton* skeleton) {
    destroySkeleton(*skeleton);
    clientDelete(skeleton);
}

CMesh* makeSkinned(const CMesh& loaded, MeshMode mode) {
    switch (mode) {
    case MeshMode::software: return &constructCSWSkinnedMesh(*gameNew<CSWSkinnedMesh>(), loaded);
    case MeshMode::shader: return &constructSkinnedMesh(*gameNew<SkinnedMesh>(), loaded);
    default: return &constructMatSkinnedMesh(*gameNew<MatSkinnedMesh>(), loaded);
    }
}

/// Makes a skinned part of the store's kind from each loaded mesh of the set, into the model's parts and a
/// new mesh array of the set, and destroys the loaded meshes. Answers their pointer array, which the loader
/// frees at its end.
Ptr32<CMesh>* makeParts(CharacterModels& models, MeshSet& set, ModelShape& shape, Skeleton* skeleton) {
    const std::span loaded = set.all();
    auto* const parts = static_cast<Ptr32<CMesh>*>(clientNew(static_cast<uint32_t>(loaded.size() * 4)));
    for (size_t i = 0; i < loaded.size(); ++i) {
        CMesh* part = makeSkinned(*loaded[i], models.meshMode);
        if (models.meshMode == MeshMode::shader)
            mesh_slot::setSkinning(*part, models.skinEffect, models.skinDeclaration, skeleton);
        else if (models.meshMode == MeshMode::matrixPalette)
            mesh_slot::setSkinning(*part, nullptr, nullptr, skeleton);
        parts[i] = part;
        shape.partArray[i] = part;
    }
    deleteAll(set);
    set.meshes = parts;
    return loaded.data();
}

/// The loader's own end of a mesh set: the loaded meshes' pointer array, then the set with its array of
/// parts (which the model keeps).
void releaseSet(CharacterModels& models, MeshSet* set, Ptr32<CMesh>* loaded) {
    gameDeleteArray(loaded);
    freeSetMeshes(*set);
    clientDelete(set);
    models.loadingMeshSet = nullptr;
}

/// Whether the model can be drawn from what its files gave, logging why not. A skeleton that did not load
/// has no bones (its count is -1), by which the bone matrices would be sized and read; a mesh set that did
/// not load would be read through null; and a draw reads the model's bone matrix for every bone that a
/// weight names, of which the skeleton makes only its own.
bool drawable(const char* path, bool hasSkeleton, const Skeleton& skeleton, const MeshSet* set) {
    if (!hasSkeleton || !set)
        return refuseModelFile(path, "its skeleton or its meshes did not load");
    for (const CMesh* mesh : set->all())
        if (bonesNeeded(*mesh) > skeleton.boneCount)
            return refuseModelFile(path, "a mesh uses bones that its skeleton lacks");
    return true;
}

/// Frees what a refused model was given.
void discard(Skeleton* skeleton, MeshSet* set, CharacterModels& models) {
    if (skeleton->bones && models.loadedBones == skeleton->bones)
        models.loadedBones = nullptr;
    misc::free94908c(*skeleton);
    deleteSkeleton(skeleton);
    if (set)
        discardMeshSet(set);
    models.loadingMeshSet = nullptr;
}

/// The count of animation names; one that the file cannot hold is refused (the tracks are sized by it, and
/// a short file could make the game allocate without bound).
bool readAnimationCount(ModelFile& file, int32_t& count, const char* path) {
    file.next(count);
    return file.holds(count, longNameSize) || refuseModelFile(path);
}

/// A track that did not load is put in no slot: its first frame would be read from its empty table.
template <class Place>
void loadTracks(CharacterModels& models, ModelFile& file, Names& names, std::span<KeyFrameTrack> tracks,
                const char* folder, Place place) {
    for (KeyFrameTrack& track : tracks) {
        const stdStringValue path = joined(folder, names.next(file));
        if (loadBinaryAnimation(models, track, path.c_str()))
            place(track);
    }
}

/// The item steps that both kinds share: the parts, each with the mode and its item id as part index, and
/// every one of them in the store's list of meshes.
Ptr32<CMesh>* makeItemParts(CharacterModels& models, MeshSet& set, NpcModel& model, Skeleton* skeleton) {
    allocatePointers(model.shape, set.meshCount);
    Ptr32<CMesh>* loaded = makeParts(models, set, model.shape, skeleton);
    for (CMesh* part : model.shape.parts()) {
        part->mode = static_cast<int32_t>(models.meshMode);
        part->partIndex = model.itemId;
        models.meshes.push_back(part);
    }
    return loaded;
}

}  // namespace

bool loadCharacter(CharacterModels& models, const char* path, Model& model) {
    // The character's tracks go into the store's table of 4, which a fifth would be written past.
    if (*characterTracksUsed >= maxCharacters)
        return refuseModelFile(path, "the store holds only 4 characters");
    ModelFile file(path);
    if (!file.opened()) {
        sayModelFileMissing(path, {"TOOL_TotalModelError"});
        return false;
    }
    Names names;
    file.next(model.shape.characterId);
    copyTextTo<Model, &Model::name>(model, names.next(file));

    Skeleton* skeleton = newSkeleton();
    const bool hasSkeleton =
        loadSkeleton(models, JoinedPath(characterFolders.skeleton, names.next(file)).text, *skeleton);
    const JoinedPath meshPath(characterFolders.meshes, names.next(file));
    MeshSet* set = loadMeshCharacterModels(models, meshPath.text);
    int32_t animationCount = 0;
    if (!drawable(meshPath.text, hasSkeleton, *skeleton, set) ||
        !readAnimationCount(file, animationCount, path)) {
        discard(skeleton, set, models);
        return false;
    }
    models.skeletons.push_back(skeleton);
    model.shape.boneCount = skeleton->boneCount;
    model.shape.boneArray = skeleton->bones;

    models.lastMeshCount = set->meshCount;
    allocatePointers(model.shape, set->meshCount);
    model.shape.meshMode = models.meshMode;
    Ptr32<CMesh>* loaded = makeParts(models, *set, model.shape, skeleton);
    if (models.meshMode != MeshMode::shader)
        for (CMesh* part : model.shape.parts())
            models.meshes.push_back(part);
    models.characterMeshSets.push_back(set);
    model.meshSets[0] = model.defaultMeshSets[0] = set;

    auto* const tracks = clientArrayNew<KeyFrameTrack>(static_cast<size_t>(animationCount), constructTrackAt);
    AnimationState& state = newAnimationState();
    state.slotCount = animationSlotCount;
    loadTracks(models, file, names, {tracks, size_t(animationCount)}, characterFolders.animations,
               [&](KeyFrameTrack& track) { setSlot(state, track.slot, &track); });
    setSlot(state, markedAnimation, nullptr);
    models.characterTracks[(*characterTracksUsed)++] = tracks;

    setStateSkeleton(&state, Ptr32<Skeleton>(skeleton).value(), 0, 0);
    model.animation = &state;
    model.skeleton = skeleton;
    setAndNotify(model, models.device);

    // The set stays, where the loader would release it here: the model's mesh set entries, which
    // `setParts24` tints through, still name it. It goes with the character models (`releaseParts`).
    gameDeleteArray(loaded);
    models.loadingMeshSet = nullptr;
    return true;
}

bool loadItem(CharacterModels& models, const char* path, NpcModel& model) {
    ModelFile file(path);
    if (!file.opened()) {
        sayModelFileMissing(path, {"TOOL_Make_Up_ItemError"});
        return false;
    }
    Names names;
    int32_t itemId = 0;
    int32_t values[2] = {};
    file.next(itemId);
    file.next(values);
    copyTextTo<NpcModel, &NpcModel::name>(model, names.next(file));

    Skeleton* skeleton = newSkeleton();
    const bool hasSkeleton = loadSkeleton(models, itemSkeletonPath, *skeleton);
    const JoinedPath meshPath(itemFolders.meshes, names.next(file));
    MeshSet* set = loadMeshCharacterModels(models, meshPath.text);
    if (!drawable(meshPath.text, hasSkeleton, *skeleton, set)) {
        discard(skeleton, set, models);
        return false;
    }
    model.animated = false;
    model.itemId = itemId;
    std::ranges::copy(values, model.values);

    Ptr32<CMesh>* loaded = makeItemParts(models, *set, model, skeleton);
    model.shape.boneCount = skeleton->boneCount;
    model.shape.boneArray = skeleton->bones;
    model.offsetMatrices = set->offsetMatrices;
    model.additiveMatrices = set->additiveMatrices;
    model.shape.meshMode = models.meshMode;
    setItemDevice(&model, Ptr32<IDirect3DDevice9>(models.device).value(), 0, 0);

    // The set and the skeleton record go now; the bone records stay, the model's. The store's lists do not
    // take the two records, which nothing may read once they are freed.
    releaseSet(models, set, loaded);
    deleteSkeleton(skeleton);
    return true;
}

bool loadAnimatedItem(CharacterModels& models, const char* path, NpcModel& model) {
    // The item's tracks go into the store's table of 24, which another would be written past.
    if (*animatedItemTracksUsed >= maxAnimatedItems)
        return refuseModelFile(path, "the store holds only 24 animated items");
    ModelFile file(path);
    if (!file.opened()) {
        sayModelFileMissing(path, {"TOOL_Make_up_AniItemError"});
        return false;
    }
    Names names;
    int32_t itemId = 0;
    file.next(itemId);
    copyTextTo<NpcModel, &NpcModel::name>(model, names.next(file));

    Skeleton* skeleton = newSkeleton();
    const bool hasSkeleton =
        loadSkeleton(models, joined(itemFolders.skeleton, names.next(file)).c_str(), *skeleton);
    int32_t values[2] = {};
    file.next(values);
    model.itemId = itemId;
    std::ranges::copy(values, model.values);
    if (itemId == secondKartExtraId)
        setSpareFlag(reinterpret_cast<uint8_t*>(&model), 1);

    const stdStringValue meshPath = joined(itemFolders.meshes, names.next(file));
    MeshSet* set = loadMeshCharacterModels(models, meshPath.c_str());
    int32_t animationCount = 0;
    // The state has a slot for each animation, filled from the table's 17, which more would be read past;
    // without any, the table's count is never written.
    if (!drawable(meshPath.c_str(), hasSkeleton, *skeleton, set) ||
        !readAnimationCount(file, animationCount, path) ||
        ((animationCount < 1 || animationCount > animationSlotCount) &&
         !refuseModelFile(path, "it has no animations or more than 17"))) {
        discard(skeleton, set, models);
        return false;
    }
    models.skeletons.push_back(skeleton);
    model.shape.boneCount = skeleton->boneCount;
    model.shape.boneArray = skeleton->bones;
    Ptr32<CMesh>* loaded = makeItemParts(models, *set, model, skeleton);

    auto& table = clearSlotTable(*static_cast<AnimationSet*>(clientNew(sizeof(AnimationSet))));
    model.animated = true;
    auto* const tracks = clientArrayNew<KeyFrameTrack>(static_cast<size_t>(animationCount), constructTrackAt);
    loadTracks(models, file, names, {tracks, size_t(animationCount)}, itemFolders.animations,
               [&](KeyFrameTrack& track) { table.slots[track.slot] = &track; });
    table.count = animationCount;
    models.animatedItemTracks[(*animatedItemTracksUsed)++] = tracks;

    AnimationState& state = newAnimationState();
    state.slotCount = animationCount;
    for (int32_t slot = 0; slot < animationCount; ++slot)
        setSlot(state, slot, table.slots[slot]);
    setStateSkeleton(&state, Ptr32<Skeleton>(skeleton).value(), 0, 0);

    model.animation = &state;
    model.skeleton = skeleton;
    setItemDevice(&model, Ptr32<IDirect3DDevice9>(models.device).value(), 0, 0);
    model.offsetMatrices = set->offsetMatrices;

    // The slot table and the set go now; the store's lists do not take them, as nothing may read them once
    // they are freed.
    clientDelete(&table);
    releaseSet(models, set, loaded);
    return true;
}

}  // namespace vantorel
