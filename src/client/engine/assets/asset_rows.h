/*
 * Gathers the rows of the asset cipher, the textures, the ASE code and the file names into one
 * table.
 */
#pragma once

#include "client/engine/assets/ase_mesh.h"
#include "client/engine/assets/asset_files.h"
#include "client/engine/assets/file_names.h"
#include "client/engine/assets/textures.h"

namespace vantorel {

inline void addEngineAssets(Rows& rows) {
    addAssetCipherRows(rows);
    addTextureRows(rows);
    addAseRows(rows);
    addFileNameRows(rows);
}

}  // namespace vantorel
