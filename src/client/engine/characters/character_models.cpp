#include "client/engine/characters/character_models.h"

#include "client/engine/animation/frame_clock.h"
#include "client/engine/animation/member_rows.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/characters/model_loaders.h"
#include "client/engine/models/model_release.h"
#include "client/engine/models/skinned_meshes.h"
#include "client/host/log.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/runtime/c_runtime.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr Import<0x6b651c, decltype(D3DXDeclaratorFromFVF)> declaratorFromFvf;
constexpr Import<0x6b6520, decltype(D3DXCreateEffectFromFileA)> createEffectFromFile;

constexpr int32_t shaderSkinning = 1;

/// The client's array deletes of the store's arrays, with the flags that free the whole array.
constexpr ClientFunction<0x5a16c0, void*(KeyFrameTrack*, uint32_t)> deleteTrackArray;
constexpr ClientFunction<0x5a9950, void*(Model*, uint32_t)> deleteModelArray;
constexpr ClientFunction<0x5b0440, void*(NpcModel*, uint32_t)> deleteNpcModelArray;
constexpr ClientFunction<0x5b04b0, void*(ItemRecord*, uint32_t)> deleteItemRecordArray;
constexpr uint32_t wholeArrayFreed = alsoFree | wholeArray;

constexpr ClientFunction<0x5a7e40, void(Model&)> releaseCharacterBones;
constexpr ClientFunction<0x5a3e60, void(Model&)> destroyModel;
constexpr ClientFunction<0x5a35b0, void(MeshSet&)> freeMeshSet;
constexpr ClientFunction<0x5a3570, void(MeshSet&)> freeSetMeshes;
constexpr ClientFunction<0x5a1b40, ItemRecord&(ItemRecord&)> clear_10_14;
constexpr ClientFunction<0x5a0290, void(AnimationSet&)> release17;
constexpr VirtualMethod<2, void(NpcModel&)> releaseSkinSlot;

/// The array is read anew for each model. After `releaseModels` has deleted the character array, the walk
/// would run its releases on models at null; it then passes over them.
template <auto Array, auto Count>
void releaseModelsImpl(CharacterModels& models) {
    for (int32_t i = 0; i < models.*Count && (models.*Array); ++i)
        releaseLoaded((models.*Array)[i]);
}

constexpr auto releaseCharacters =
    releaseModelsImpl<&CharacterModels::characters, &CharacterModels::characterCount>;
constexpr auto releaseAnimatedItems =
    releaseModelsImpl<&CharacterModels::animatedItems, &CharacterModels::animatedItemCount>;

/// The characters' mesh sets, which the loader leaves to the models' mesh set entries, go with the
/// models; the list then names none of them.
void releaseCharacterMeshSets(CharacterModels& models) {
    for (MeshSet* set : models.characterMeshSets) {
        freeSetMeshes(*set);
        clientDelete(set);
    }
    models.characterMeshSets.tidy();
}

template <class Item, Address At>
void deleteArray(Ptr32<Item>& array, ClientFunction<At, void*(Item*, uint32_t)> arrayDelete) {
    if (array)
        arrayDelete(array.get(), wholeArrayFreed);
    array = nullptr;
}

/// The first `count` elements of the list, or all of them.
template <class T>
std::span<Ptr32<T>> first(ClientVector<Ptr32<T>>& list, int32_t count) {
    std::span<Ptr32<T>> all(list.begin(), list.end());
    return all.first(std::min(all.size(), static_cast<size_t>(std::max(count, 0))));
}

}  // namespace

/// The model slots are freed and not cleared, and neither are the track tables.
void releaseParts(CharacterModels& models) {
    releaseAnimatedItems(models);
    updateEntries(models);
    releaseCharacters(models);
    releaseCharacterMeshSets(models);

    for (Ptr32<Model>& slot : models.entries)
        if (Model* model = slot) {
            releaseCharacterBones(*model);
            destroyModel(*model);
            crt::free(model);
        }
    constexpr size_t freedWithKeys = 21;
    for (size_t i = 0; i < std::size(models.animatedItemTracks); ++i)
        if (KeyFrameTrack* tracks = models.animatedItemTracks[i]) {
            if (i == freedWithKeys)
                client::freeKeys(*tracks);
            deleteTrackArray(tracks, wholeArrayFreed);
        }
    for (KeyFrameTrack* tracks : models.characterTracks)
        if (tracks)
            deleteTrackArray(tracks, wholeArrayFreed);

    deleteArray(models.animatedItemRecords, deleteItemRecordArray);
    deleteArray(models.animatedItems, deleteNpcModelArray);
    deleteArray(models.itemRecords, deleteItemRecordArray);
    deleteArray(models.items, deleteNpcModelArray);
    deleteArray(models.characters, deleteModelArray);
}

/// The lists' destructors tidy them from the last to the first.
void destroy5a8e20(CharacterModels& models) {
    releaseParts(models);
    std::destroy_at(&models);
}

/// Frees the item models' meshes and bone records; their animation state is their last wearer's.
void updateEntries(CharacterModels& models) {
    for (int32_t i = 0; i < models.itemCount && models.items; ++i) {
        client::freeItemMeshes(models.items[i]);
        client::freeItemBones(models.items[i]);
        client::deleteItemParts(models.items[i]);
    }
}

/// The model slots, the clock and the frame time stay as they were.
CharacterModels& constructModelSet(CharacterModels& models) {
    std::ranges::fill(models.unusedCounts, 0);
    models.meshMode = MeshMode::matrixPalette;
    const auto makeEmpty = [](auto&... lists) { ((std::construct_at(&lists), lists.reserve(0)), ...); };
    makeEmpty(models.meshes, models.materials, models.skeletons, models.characterMeshSets,
              models.animationSets, models.loadedCharacters, models.wearables, models.itemMeshSets,
              models.wearableRecords, models.discardedParts);
    models.items = models.animatedItems = nullptr;
    // Everything from the device to the last track table.
    const auto tail = reinterpret_cast<uint8_t*>(&models.device);
    std::fill(tail, reinterpret_cast<uint8_t*>(std::end(models.animatedItemTracks)), uint8_t{0});
    return models;
}

HRESULT CharacterModels::loadSkinEffect() {
    D3DVERTEXELEMENT9 elements[MAX_FVF_DECL_SIZE];
    declaratorFromFvf(SkinnedMesh::fvf, elements);
    device->CreateVertexDeclaration(elements, skinDeclaration);
    const HRESULT result = TypedCall<HRESULT, createEffectFromFile>::call(device, "Skin.fx", nullptr, nullptr,
                                                                          0u, nullptr, &skinEffect, nullptr);
    if (FAILED(result)) {
        log("D3DXCreateEffectFromFile(skin.fx) failed: 0x%08x", static_cast<uint32_t>(result));
        return E_FAIL;
    }
    return 1;
}

int32_t startRenderer(CharacterModels& models, IDirect3DDevice9* device, int32_t skinning) {
    models.device = device;
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    if (skinning == shaderSkinning) {
        // Without the effect the shader-skinned meshes draw nothing.
        models.meshMode = MeshMode::shader;
        models.loadSkinEffect();
    } else {
        models.meshMode = MeshMode::matrixPalette;
    }
    std::ranges::fill(models.entries, nullptr);
    startTimer(models.clock);
    loadCharacterList(models, "Media/Character/ModelFileList.lsf");
    return 1;
}

void storeValue2d8(CharacterModels& models) {
    models.frameSeconds = frameSeconds(models.clock);
}

CMesh* findMeshByName(CharacterModels& models, const char* name) {
    for (const MeshSet* set : models.characterMeshSets)
        if (CMesh* mesh = set ? findPartByName(*set, name) : nullptr)
            return mesh;
    return nullptr;
}

/// The models dropped from the slots stay allocated.
void releaseModels(CharacterModels& models) {
    for (Ptr32<Model>& slot : models.entries) {
        if (slot)
            model_slot::releaseBones(*slot);
        slot = nullptr;
    }
    for (Model* model : first(models.loadedCharacters, models.unusedCounts[3]))
        model_slot::releaseBones(*model);
    models.loadedCharacters.tidy();
    for (Skeleton* skeleton : first(models.skeletons, models.unusedCounts[1]))
        misc::free94908c(*skeleton);
    models.skeletons.tidy();
    for (MeshSet* set : first(models.characterMeshSets, models.unusedCounts[0]))
        freeMeshSet(*set);
    models.characterMeshSets.tidy();
    for (ItemRecord* record : models.wearableRecords)
        clear_10_14(*record);
    models.wearableRecords.tidy();
    for (auto* list : {&models.wearables, &models.discardedParts}) {
        for (NpcModel* model : *list)
            releaseSkinSlot(*model);
        list->tidy();
    }
    for (AnimationSet* table : models.animationSets)
        release17(*table);
    models.animationSets.tidy();
    for (CMesh* mesh : models.meshes)
        mesh_slot::release(*mesh);
    models.meshes.tidy();
    for (MeshSet* set : models.itemMeshSets)
        freeMeshSet(*set);
    models.itemMeshSets.tidy();
    for (MeshMaterial* material : first(models.materials, models.unusedCounts[2]))
        safeRelease(material->texture);
    models.materials.tidy();

    safeRelease(models.skinEffect);
    safeRelease(models.skinDeclaration);
    models.device = nullptr;
    deleteArray(models.characters, deleteModelArray);
    // The bone records of the skeleton loaded last belong to its model, which frees them: freed here too,
    // they would be freed twice.
    models.loadedBones = nullptr;
    if (models.unused912)
        clientDeleteArray(models.unused912.get());
    models.unused912 = nullptr;
}

void addCharacterStoreRows(Rows& rows) {
    addRows(rows, {
                      row(0x5a1ae0, memberPrologue, constructInPlace<ItemRecord>, "init_5a1ae0"),
                      row(0x5a8b00, "55 8b ec 6a ff", constructModelSet, "construct_5a8b00"),
                      row(0x5a8e20, "55 8b ec 6a ff", destroy5a8e20, "destroy_5a8e20"),
                      row(0x5a8ff0, "55 8b ec 81 ec 84 01 00 00", releaseModels, "release_models_5a8ff0"),
                      row(0x5a9b80, "55 8b ec 83 ec 28", findMeshByName, "find_mesh_by_name"),
                      row(0x5b0520, "55 8b ec 83 ec 7c", releaseParts, "release_5b0520"),
                      row(0x5b07f0, "55 8b ec 83 ec 08", releaseCharacters, "release_models"),
                      row(0x5b0940, "55 8b ec 83 ec 08", releaseAnimatedItems, "release_models"),
                  });
}

}  // namespace vantorel
