#pragma once

// The node, mesh and animation files that models are made of. A file that is missing, cut short or
// unsound is reported and leaves nothing behind.

#include "client/engine/characters/character_models.h"

#include <optional>

namespace vantorel {

inline constexpr size_t shortNameSize = 30;
inline constexpr size_t longNameSize = 128;
inline constexpr size_t boneNameFieldSize = 260;

/// What the message box says after the path of a missing file, and its caption.
struct MissingFileMessage {
    const char* caption;
    const char* text = "파일이 없습니다.";
};

/// The file's plaintext; nothing, after the message, when it cannot be read.
std::optional<Bytes> readModelFile(const char* path, MissingFileMessage message);
/// The message box about a model file that did not open.
void sayModelFileMissing(const char* path, MissingFileMessage message);

/// Logs why the file is not used, and answers false.
bool refuseModelFile(const char* path, const char* reason = "it is cut short or holds an impossible count");

bool loadSkeleton(const char* path, Skeleton& skeleton);
bool loadBinaryAnimation(KeyFrameTrack& track, const char* path);

/// A new set of at least one mesh, or null.
MeshSet* loadMeshCharacterModels(CharacterModels& models, const char* path);
/// Frees such a set with its meshes and all that they hold.
void discardMeshSet(MeshSet* set);

}  // namespace vantorel
