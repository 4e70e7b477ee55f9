// The input picks one of the sample's model files and damages it, so that most runs get past the headers.

#include "client/engine/assets/asset_files.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/characters/model_loaders.h"
#include "client/host/heap.h"
#include "support/assets.h"
#include "support/client.h"
#include "support/graphics.h"

#include <cstdlib>

namespace vantorel {
namespace {

/// A stride, then pairs of a place and the byte to put there; an odd byte left over cuts the file.
Bytes damaged(Bytes file, ByteReader& input) {
    const size_t stride = 1 + input.read<uint8_t>() / 2;
    while (input.remaining() >= 3)
        file[input.read<uint16_t>() * stride % file.size()] = input.read<uint8_t>();
    if (input.remaining() == 1)
        file.resize(file.size() * input.read<uint8_t>() / 256);
    return file;
}

void loadAndShow(IDirect3DDevice9* device, MeshMode mode) {
    CharacterModels& models = *theCharacterModels;
    models.device = device;
    models.meshMode = mode;
    models.frameSeconds = 0.4f;
    loadCharacterList(models, test::sampleModelFiles[0]);
    makeEntry(models, 0, 0);
    setCarPart(models, 0, 4001);
    for (Animation animation : {idleAnimation, driveAnimation, bumpAnimation}) {
        setModelAnimation(models, 0, animation);
        entryApply2d8(models, 0);
        entryVirtual8(models, 0);
        entryMatrix(models, 0, chassisAttachment);
    }
    test::restartCharacterModels();
}

}  // namespace
}  // namespace vantorel

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vantorel;
    test::prepareClientOnce();
    static IDirect3DDevice9* const device = test::makeTestDevice().detach();
    test::putModelList({"Pip.chr"}, {"Item/1001.itm"}, {"Item/4001.kst"});

    ByteReader input({data, size});
    const auto choice = input.read<uint8_t>();
    const char* path = test::sampleModelFiles[choice % std::size(test::sampleModelFiles)];
    const Bytes whole = *readAssetFile(path);
    const size_t blocks = gameHeapUse().blocks;
    test::putAssetFile(path, damaged(whole, input));
    loadAndShow(device, choice < 128 ? MeshMode::software : MeshMode::matrixPalette);
    test::putAssetFile(path, whole);
    if (gameHeapUse().blocks != blocks)
        std::abort();
    return 0;
}
