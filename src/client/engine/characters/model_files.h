#pragma once

// The node, mesh and animation files that models are made of. A file that is missing, cut short or
// unsound is reported and leaves nothing behind.

#include "client/engine/characters/character_models.h"
#include "client/runtime/compiler_support.h"
#include "client/runtime/exceptions.h"

#include <cstring>

namespace vantorel {

inline constexpr size_t shortNameSize = 30;
inline constexpr size_t longNameSize = 128;
inline constexpr size_t boneNameFieldSize = 260;

/// What the message box says after the path of a missing file, and its caption.
struct MissingFileMessage {
    const char* caption;
    const char* text = "파일이 없습니다.";
};

namespace crt {
struct File;
}

/// A model file as the client reads it: opened with the client runtime's fopen ("rb"), each field read at
/// its plaintext offset through the runtime's fseek and the asset reader with the app's cipher. A read that
/// would pass the end writes nothing: the destination keeps what it held.
class ModelFile {
public:
    explicit ModelFile(const char* path);
    ~ModelFile();
    ModelFile(const ModelFile&) = delete;
    ModelFile& operator=(const ModelFile&) = delete;

    bool opened() const { return file_ != nullptr; }
    /// Whether `count` records of `size` bytes fit between the running offset and the end.
    bool holds(int64_t count, uint64_t size) const;
    /// Reads the field at the running offset and moves the offset past it.
    void next(void* destination, uint32_t size);
    template <class T>
    void next(T& value) {
        next(&value, sizeof value);
    }
    /// Reads a name field of `size` bytes into the buffer. One without its terminator is cut before its last
    /// byte.
    const char* nextText(char* buffer, uint32_t size);

private:
    crt::File* file_ = nullptr;
    uint64_t size_ = 0;
    uint32_t offset_ = 0;
};

/// The message box about a model file that did not open.
void sayModelFileMissing(const char* path, MissingFileMessage message);

/// Logs why the file is not used, and answers false.
bool refuseModelFile(const char* path, const char* reason = "it is cut short or holds an impossible count");

/// The client's array new: the count in the word before the elements, each built by the constructor at its
/// client address. The block is cleared first: the constructors leave fields alone, which the release
/// passes would otherwise free as whatever the heap held.
template <class T>
T* clientArrayNew(size_t count, Address constructor) {
    if (count > (UINT32_MAX - sizeof(uint32_t)) / sizeof(T))
        noMemory();
    const auto size = static_cast<uint32_t>(sizeof(uint32_t) + count * sizeof(T));
    auto* block = static_cast<uint8_t*>(std::memset(clientNew(size), 0, size));
    *reinterpret_cast<uint32_t*>(block) = static_cast<uint32_t>(count);
    T* items = reinterpret_cast<T*>(block + sizeof(uint32_t));
    client::constructEach(items, sizeof(T), static_cast<int32_t>(count), constructor);
    return items;
}

bool loadSkeleton(CharacterModels& models, const char* path, Skeleton& skeleton);
bool loadBinaryAnimation(CharacterModels& models, KeyFrameTrack& track, const char* path);

/// A new set of at least one mesh, or null.
MeshSet* loadMeshCharacterModels(CharacterModels& models, const char* path);
/// Frees such a set with its meshes and all that they hold.
void discardMeshSet(MeshSet* set);

}  // namespace vantorel
