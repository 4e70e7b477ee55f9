#include "client/engine/characters/model_rows.h"

#include "client/engine/animation/frame_clock.h"
#include "client/engine/assets/ase_mesh.h"
#include "client/engine/assets/asset_files.h"
#include "client/engine/assets/file_names.h"
#include "client/engine/assets/textures.h"
#include "client/engine/characters/model_entries.h"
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
}

void addGameCharacters(Rows& rows) {
    addCharacterStoreRows(rows);
    addModelLoaderRows(rows);
    addModelEntryRows(rows);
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
