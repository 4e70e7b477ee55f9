#include "client/engine/characters/character_models.h"

#include "client/engine/animation/frame_clock.h"
#include "client/engine/animation/member_rows.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/characters/model_loaders.h"
#include "client/engine/models/model_release.h"
#include "client/engine/models/skinned_meshes.h"
#include "client/host/log.h"
#include "client/platform/mesh/d3dx_mesh.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr Import<0x6b651c, decltype(D3DXDeclaratorFromFVF)> declaratorFromFvf;
constexpr Import<0x6b6520, decltype(D3DXCreateEffectFromFileA)> createEffectFromFile;

constexpr int32_t shaderSkinning = 1;

template <auto Array, auto Count>
void releaseModelsImpl(CharacterModels& models) {
    for (auto& model : std::span((models.*Array).get(), models.*Count))
        releaseLoaded(model);
}

constexpr auto releaseCharacters =
    releaseModelsImpl<&CharacterModels::characters, &CharacterModels::characterCount>;
constexpr auto releaseAnimatedItems =
    releaseModelsImpl<&CharacterModels::animatedItems, &CharacterModels::animatedItemCount>;

void releaseTracks(std::span<Ptr32<KeyFrameTrack>> table, Global<int32_t> used) {
    for (Ptr32<KeyFrameTrack>& tracks : table)
        gameDeleteArray(tracks);
    *used = 0;
}

void tidyLists(CharacterModels& models) {
    for (const auto* sets : {&models.characterMeshSets, &models.itemMeshSets})
        for (MeshSet* set : *sets)
            deleteMeshSet(set);
    const auto tidy = [](auto&... lists) { (lists.tidy(), ...); };
    tidy(models.meshes, models.materials, models.skeletons, models.characterMeshSets, models.animationSets,
         models.loadedCharacters, models.wearables, models.itemMeshSets, models.wearableRecords,
         models.discardedParts);
}

/// Frees the entries, then the models that they were copied from.
void releaseParts(CharacterModels& models) {
    for (int32_t entry = 0; entry < modelEntryCount; ++entry)
        releaseEntry(models, entry);
    releaseAnimatedItems(models);
    updateEntries(models);
    releaseCharacters(models);
    releaseTracks(models.animatedItemTracks, animatedItemTracksUsed);
    releaseTracks(models.characterTracks, characterTracksUsed);

    gameDeleteArray(models.animatedItemRecords);
    gameDeleteArray(models.animatedItems);
    gameDeleteArray(models.itemRecords);
    gameDeleteArray(models.items);
    gameDeleteArray(models.characters);
    models.characterCount = models.itemCount = models.animatedItemCount = 0;
    tidyLists(models);
}

/// The lists' destructors tidy them from the last to the first.
void destroy5a8e20(CharacterModels& models) {
    releaseParts(models);
    std::destroy_at(&models);
}

}  // namespace

/// Frees the item models' meshes and bone records; their animation state is their last wearer's. The skeleton
/// record, which each item keeps from its load, goes last.
void updateEntries(CharacterModels& models) {
    for (NpcModel& item : std::span(models.items.get(), models.itemCount)) {
        client::freeItemMeshes(item);
        client::freeItemBones(item);
        client::deleteItemParts(item);
        client::deleteItemSkeleton(item);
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
    const HRESULT result =
        createEffectFromFile(device, "Skin.fx", nullptr, nullptr, 0, nullptr, skinEffect, nullptr);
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

void releaseModels(CharacterModels& models) {
    releaseParts(models);
    safeRelease(models.skinEffect);
    safeRelease(models.skinDeclaration);
    models.device = nullptr;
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
