#include "client/engine/characters/model_rows.h"

#include "client/engine/animation/frame_clock.h"
#include "client/engine/animation/member_rows.h"
#include "client/engine/assets/ase_mesh.h"
#include "client/engine/assets/asset_files.h"
#include "client/engine/assets/file_names.h"
#include "client/engine/assets/textures.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/characters/model_files.h"
#include "client/engine/characters/model_loaders.h"
#include "client/engine/effects/rows.h"
#include "client/engine/models/model_drawing.h"
#include "client/engine/models/model_release.h"
#include "client/engine/models/model_transform.h"
#include "client/engine/models/skinned_meshes.h"

namespace vantorel {

void addEngineAssets(Rows& rows) {
    addAssetCipherRows(rows);
    addTextureRows(rows);
    addAseRows(rows);
    addFileNameRows(rows);
}

void addEngineAnimation(Rows& rows) {
    addKeyFrameRows(rows);
    addSkeletonRows(rows);
    addAnimationStateRows(rows);
    addAttachmentRows(rows);
    addFrameClockRows(rows);
}

void addEngineMesh(Rows& rows) {
    addMeshRows(rows);
    addSkinnedMeshRows(rows);
    addMeshDrawingRows(rows);
    addModelRows(rows);
    addModelTransformRows(rows);
    addModelDrawingRows(rows);
    addModelReleaseRows(rows);
    addEffectBanks(rows);
    addEffectMeshRows(rows);
    addCharacterStoreRows(rows);
    addModelEntryRows(rows);
}

/// The character store, its loaders and its entries, in the order of their table.
void addGameCharacters(Rows& rows) {
    constexpr const char* framePrologue = "55 8b ec 83 ec 08";
    constexpr const char* unwindPrologue = "55 8b ec 6a ff";
    static const Rows table{
        row(0x5aa5a0, framePrologue, setEntryFlag, "set_entry_flag"),
        row(0x5aa5d0, memberPrologue, storeValue2d8, "store_value_2d8"),
        row(0x5a3570, framePrologue, freeMemberWith<MeshSet, &MeshSet::meshes>, "free_member_with"),
        row(0x5a99c0, memberPrologue, entryApply2d8, "entry_apply_2d8"),
        row(0x5a9e80, memberPrologue, entryVirtual8, "entry_virtual_8"),
        row(client::setModelAnimation, framePrologue, setModelAnimation, "entry_5a0620"),
        row(0x5a9cd0, memberPrologue, makeEntry, "make_entry_5a9cd0"),
        row(0x5a9dd0, framePrologue, setMatrix, "set_matrix_5a9dd0"),
        row(0x5a9e00, memberPrologue, chooseModelAnimation, "entry_5a71b0"),
        row(0x5a9f30, "55 8b ec 83 ec 44", entryMatrix, "entry_matrix"),
        row(0x5b08d0, framePrologue, updateEntries, "update_entries_5b08d0"),
        row(0x5a8f40, framePrologue, startRenderer, "start_renderer"),
        row(
            0x5a9c30, "55 8b ec 81 ec 0c 02 00 00",
            +[](CharacterModels& models) { return models.loadSkinEffect(); }, "load_skin_effect"),
        row(0x5a9d40, "55 8b ec 83 ec 10", releaseEntry, "release_entry_5a9d40"),
        row(0x5a99f0, unwindPrologue, makeModel, "make_model_5a99f0"),
        row(0x5ad2b0, "55 8b ec 81 ec d4 00 00 00", loadBinaryAnimation, "load_binary_animation_5ad2b0"),
        row(0x5a9f70, unwindPrologue, setCarPart, "set_car_part_5a9f70"),
        row(0x5ad830, unwindPrologue, loadItem, "load_item_5ad830"),
        row(0x5ac530, unwindPrologue, loadCharacter, "load_character_5ac530"),
        row(0x5ab670, unwindPrologue, loadMeshCharacterModels, "load_mesh_5ab670"),
        row(0x5aa600, "55 8b ec 81 ec 80 01 00 00", loadSkeleton, "load_skeleton_5aa600"),
        row(0x5ae230, unwindPrologue, loadAnimatedItem, "load_animated_item_5ae230"),
        row(0x5af230, unwindPrologue, loadCharacterList, "load_character_list_5af230"),
        row(0x4934e0, framePrologue, updateAvatars, "update_avatars_4934e0"),
    };
    rows.insert(rows.end(), table.begin(), table.end());
}

void describeEngineModels(ImageBuilder& image) {
    describeAssetCipher(image);
    describeMesh(image);
    describeSkinnedMeshes(image);
    describeMeshDrawing(image);
    describeModels(image);
    describeAttachments(image);
}

}  // namespace vantorel
