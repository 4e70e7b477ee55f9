#include "client/engine/characters/model_files.h"

#include "client/engine/assets/asset_files.h"
#include "client/engine/assets/textures.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/runtime/std_string.h"
#include "client/state/app.h"
#include "client/state/shell_globals.h"
#include "os/files.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace vantorel {
namespace {

constexpr size_t storedBoneSize = 372;
constexpr size_t smallestStoredMesh = 132;

bool within(int64_t index, int64_t count) {
    return index >= 0 && index < count;
}

/// A name field read into the client's buffer and cut to what the record holds.
std::string_view fieldText(const char* buffer, size_t size) {
    return {buffer, strnlen(buffer, size)};
}

void readBones(ModelFile& file, std::span<Bone> bones, char* nameBuffer) {
    for (Bone& bone : bones) {
        file.next(bone.index);
        file.next(nameBuffer, boneNameFieldSize);
        bone.name = fieldText(nameBuffer, boneNameFieldSize);
        file.next(bone.parent);
    }
    for (Bone& bone : bones) {
        file.next(bone.index);
        file.next(bone.rest);
    }
    for (Bone& bone : bones)
        for (int vector : {0, 2, 1})
            file.next(bone.vectors[vector]);
}

/// The file's 40 bytes after the matrix are read into the rotation, the translation and the scale, and the
/// matrix's own parts then take their place.
void readKey(ModelFile& file, BoneKey& key) {
    file.next(key.matrix);
    file.next(key.rotation);
    file.next(key.translation);
    file.next(key.scale);
    D3DXMatrixDecompose(key.scale, key.rotation, key.translation, key.matrix);
}

/// Reads the fields of a mesh that follow its texture's name. The four counts size its arrays: counts that
/// the file cannot hold are refused before anything is sized by them, as a short file could make the game
/// allocate without bound.
bool readMeshBody(ModelFile& file, CMesh& mesh) {
    uint32_t unkeptValue = 0;
    file.next(mesh.material ? mesh.material->value : unkeptValue);
    file.next(mesh.value);
    file.next(mesh.partIndex);
    file.next(mesh.tint);
    file.next(mesh.translucent);
    file.next(mesh.tinted);
    file.next(mesh.twoSided);
    file.next(&mesh.flag, 1);
    file.next(mesh.weightCount);
    file.next(mesh.vertexCount);
    file.next(mesh.faceCount);
    file.next(mesh.boneCount);
    const std::array<int64_t, 4> counts{mesh.weightCount, mesh.vertexCount, mesh.faceCount, mesh.boneCount};
    if (std::ranges::any_of(counts, [](int64_t count) { return count < 0; }))
        return false;
    const int64_t bytes = 2 * sizeof(Matrix) * counts[3] + sizeof(WeightRecord) * counts[0] +
                          sizeof(SourceVertex) * counts[1] + sizeof(SourceFace) * counts[2] +
                          sizeof(BoxBounds);
    if (!file.holds(bytes, 1))
        return false;

    mesh.weights = gameNewArray<WeightRecord>(mesh.weightCount);
    mesh.vertices = gameNewArray<SourceVertex>(mesh.vertexCount);
    mesh.faces = gameNewArray<SourceFace>(mesh.faceCount);
    mesh.additiveMatrices = gameNewArray<Matrix>(mesh.boneCount);
    mesh.offsetMatrices = gameNewArray<Matrix>(mesh.boneCount);
    for (int32_t bone = 0; bone < mesh.boneCount; ++bone) {
        file.next(mesh.offsetMatrices[bone]);
        file.next(mesh.additiveMatrices[bone]);
    }
    file.next(mesh.weights.get(), static_cast<uint32_t>(sizeof(WeightRecord) * counts[0]));
    file.next(mesh.vertices.get(), static_cast<uint32_t>(sizeof(SourceVertex) * counts[1]));
    file.next(mesh.faces.get(), static_cast<uint32_t>(sizeof(SourceFace) * counts[2]));
    file.next(mesh.bounds);
    return true;
}

/// What is wrong with a mesh that was read whole, or null. Each index is refused for the access it would
/// take out of bounds: the skinning and the vertex builders read the weight record that a vertex names,
/// the offset matrix and bone matrix of each bone that a weight names and that many bones of a record,
/// and a draw reads the vertex buffer at each corner of a face.
const char* faultOf(const CMesh& mesh) {
    for (const WeightRecord& record : std::span(mesh.weights.get(), mesh.weightCount)) {
        if (!within(record.influences, maxInfluences + 1))
            return "a vertex has an impossible number of bones";
        for (int32_t bone : record.usedBones())
            if (!within(bone, mesh.boneCount))
                return "a weight names a bone that the mesh lacks";
    }
    for (const SourceVertex& vertex : mesh.sourceVertices())
        if (!within(vertex.weightRecord, mesh.weightCount))
            return "a vertex names a weight that the mesh lacks";
    for (const SourceFace& face : std::span(mesh.faces.get(), mesh.faceCount))
        if (!within(std::ranges::max(face.corners), mesh.vertexCount))
            return "a face names a vertex that the mesh lacks";
    return nullptr;
}

void loadMeshTexture(CMesh& mesh, IDirect3DDevice9* device) {
    MeshMaterial& material = *mesh.material;
    stdStringValue path(R"(.\Media\Character\Texture\)");
    path += material.textureName.c_str();
    if (FAILED(loadTextureFromFile(device, path.c_str(), material.texture))) {
        MessageBoxA(HWND::none, material.textureName.c_str(), "텍스쳐 에러");
        gameDelete(mesh.material);
    }
}

}  // namespace

void sayModelFileMissing(const char* path, MissingFileMessage message) {
    MessageBoxA(*mainWindow, format("%s%s", path, message.text).c_str(), message.caption);
}

bool refuseModelFile(const char* path, const char* reason) {
    log("characters: %s is not used: %s", path, reason);
    return false;
}

ModelFile::ModelFile(const char* path) {
    const std::string file = gamePath(path);
    file_ = crt::fopen(file.c_str(), "rb");
    size_ = os::fileSize(file).value_or(0);
    if (!(app().cipher.decryption.flags & AesDecrypt))
        startAssetCipher();
}

ModelFile::~ModelFile() {
    if (file_ != nullptr)
        crt::fclose(file_);
}

bool ModelFile::holds(int64_t count, uint64_t size) const {
    return count >= 0 && static_cast<uint64_t>(count) <= (size_ - std::min<uint64_t>(offset_, size_)) / size;
}

const char* ModelFile::nextText(char* buffer, uint32_t size) {
    next(buffer, size);
    buffer[size - 1] = 0;
    return buffer;
}

void ModelFile::next(void* destination, uint32_t size) {
    constexpr int32_t seekFromStart = 0;
    crt::fseek(file_, static_cast<int32_t>(offset_), seekFromStart);
    uint32_t count = 0;
    aesReadDecrypt(destination, size, file_, &app().cipher.decryption, count);
    offset_ += size;
}

bool loadSkeleton(CharacterModels& models, const char* path, Skeleton& skeleton) {
    ModelFile file(path);
    if (!file.opened()) {
        sayModelFileMissing(path, {"NodeError", "노드가 없습니다."});
        return false;
    }
    auto* const boneName = static_cast<char*>(clientNew(boneNameFieldSize));
    char name[longNameSize] = {};
    int32_t value = 0, count = 0;
    file.next(name, sizeof name);
    file.next(value);
    file.next(count);
    // The bone records are sized by the count: one that the file cannot hold is refused first, as a short
    // file could make the game allocate without bound.
    if (!file.holds(count, storedBoneSize)) {
        clientDelete(boneName);
        return refuseModelFile(path);
    }

    const std::span bones(static_cast<Bone*>(clientNew(static_cast<uint32_t>(count) * sizeof(Bone))),
                          static_cast<size_t>(count));
    models.loadedBones = bones.data();
    readBones(file, bones, boneName);
    clientDelete(boneName);
    // The bones' matrices are built on their parents': a parent that the skeleton lacks would be read
    // outside the records.
    if (!std::ranges::all_of(
            bones, [&](const Bone& bone) { return bone.parent == noBone || within(bone.parent, count); })) {
        clientDelete(bones.data());
        models.loadedBones = nullptr;
        return refuseModelFile(path, "a bone has a parent that the skeleton lacks");
    }
    skeleton.name = fieldText(name, sizeof name);
    skeleton.boneCount = count;
    skeleton.value = value;
    skeleton.bones = bones.data();
    return true;
}

bool loadBinaryAnimation(CharacterModels&, KeyFrameTrack& track, const char* path) {
    ModelFile file(path);
    if (!file.opened()) {
        sayModelFileMissing(path, {"TOOL_AniDataSetTBinalLoadError"});
        return false;
    }
    auto* const name = static_cast<char*>(std::memset(clientNew(shortNameSize), 0, shortNameSize));
    file.next(name, shortNameSize);
    track.name = fieldText(name, shortNameSize);
    file.next(track.slot);
    file.next(track.repeatCount);
    file.next(track.playMode);
    int32_t frameCount = 0, keysPerFrame = 0;
    file.next(frameCount);
    file.next(keysPerFrame);
    clientDelete(name);
    // The frames are sized by the counts: counts that the file cannot hold are refused first, as a short file
    // could make the game allocate without bound. A track without frames or keys would have its first frame
    // read past its empty table.
    if (frameCount <= 0 || keysPerFrame <= 0 ||
        !file.holds(int64_t{frameCount} * keysPerFrame, sizeof(BoneKey)))
        return refuseModelFile(path);
    // The slot indexes the state's 17 slots, and would be written past them.
    if (!within(track.slot, animationSlotCount))
        return refuseModelFile(path, "its slot is not one of 0 to 16");

    auto* const frames = static_cast<Ptr32<BoneKey>*>(clientNew(static_cast<uint32_t>(frameCount) * 4));
    for (Ptr32<BoneKey>& frame : std::span(frames, static_cast<size_t>(frameCount))) {
        frame = static_cast<BoneKey*>(clientNew(static_cast<uint32_t>(keysPerFrame) * sizeof(BoneKey)));
        for (BoneKey& key : std::span(frame.get(), static_cast<size_t>(keysPerFrame)))
            readKey(file, key);
    }
    setupKeys(track, frames, frameCount, keysPerFrame);
    return true;
}

MeshSet* loadMeshCharacterModels(CharacterModels& models, const char* path) {
    ModelFile file(path);
    if (!file.opened()) {
        sayModelFileMissing(path, {"MeshSetNameError", "메쉬가없습니다."});
        return nullptr;
    }
    auto* const name = static_cast<char*>(std::memset(clientNew(shortNameSize), 0, shortNameSize));
    auto* const set = &client_5a3520(*gameNew<MeshSet>());
    models.loadingMeshSet = set;
    int32_t count = 0;
    file.next(count);
    file.next(set->value);
    file.next(name, shortNameSize);
    set->name = fieldText(name, shortNameSize);
    // The mesh pointers are sized by the count: one that the file cannot hold is refused first, as a short
    // file could make the game allocate without bound. A set without meshes would take mesh 0's matrix
    // arrays from its empty array.
    const bool sound = count > 0 && file.holds(count, smallestStoredMesh);
    set->meshCount = count;
    auto* const meshes = sound ? gameNewArray<Ptr32<CMesh>>(count) : nullptr;
    const char* fault = sound ? nullptr : "it is cut short or holds an impossible count";
    for (int32_t i = 0; !fault && i < count; ++i) {
        CMesh& mesh = *(meshes[i] = &client::constructMesh(*gameNew<CMesh>()));
        file.next(name, shortNameSize);
        mesh.name = fieldText(name, shortNameSize);
        file.next(name, shortNameSize);
        mesh.material = gameNew<MeshMaterial>();
        mesh.material->textureName = fieldText(name, shortNameSize);
        loadMeshTexture(mesh, models.device);
        if (!readMeshBody(file, mesh)) {
            fault = "it is cut short or holds an impossible count";
            break;
        }
        if ((fault = faultOf(mesh)))
            break;
        mesh.device = models.device;
        createIndices(mesh, models.device);
    }
    set->meshes = meshes;
    clientDelete(name);
    if (fault) {
        refuseModelFile(path, fault);
        models.loadingMeshSet = nullptr;
        discardMeshSet(set);
        return nullptr;
    }
    set->additiveMatrices = set->meshes[0]->additiveMatrices;
    set->offsetMatrices = set->meshes[0]->offsetMatrices;
    return set;
}

void discardMeshSet(MeshSet* set) {
    for (CMesh* mesh : set->all())
        if (mesh)
            freeMeshData(*mesh);
    deleteAll(*set);
    deleteMeshSet(set);
}

}  // namespace vantorel
