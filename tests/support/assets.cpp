/*
 * Encrypts test content in memory before putting it into the private game folder, and tears the
 * global character model store down and builds it again in place.
 */
#include "support/assets.h"

#include "client/engine/assets/asset_files.h"
#include "client/engine/characters/model_entries.h"
#include "client/state/app.h"
#include "sample_game/characters/model_writer.h"
#include "support/client.h"

namespace vantorel::test {

void putAssetFile(std::string_view path, Bytes plain) {
    startAssetCipher();
    // Works in place on the by-value parameter, so the bytes written next are the encrypted ones.
    aesEncryptBuffer(app().cipher.encryption, plain, *assetMask);
    putGameFile(path, plain);
}

void putModelList(const std::vector<std::string>& characters, const std::vector<std::string>& items,
                  const std::vector<std::string>& animatedItems) {
    putAssetFile(sampleModelFiles[0], sample::modelListFile(characters, items, animatedItems));
}

void restartCharacterModels() {
    CharacterModels& models = *theCharacterModels;
    // Entries are released before the store that holds them is destroyed.
    for (int32_t entry = 0; entry < modelEntryCount; ++entry)
        releaseEntry(models, entry);
    safeRelease(models.skinEffect);
    safeRelease(models.skinDeclaration);
    destroy5a8e20(models);
    *characterTracksUsed = *animatedItemTracksUsed = 0;
    constructModelSet(models);
}

}  // namespace vantorel::test
