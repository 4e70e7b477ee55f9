#pragma once

#include "os/bytes.h"

#include <string>

namespace vantorel::test {

/// Puts a file into the private game folder under the asset cipher.
void putAssetFile(std::string_view path, Bytes plain);

/// Replaces the sample game's model list. Names are relative to Media/Character.
void putModelList(const std::vector<std::string>& characters, const std::vector<std::string>& items,
                  const std::vector<std::string>& animatedItems);

/// The files behind character "Pip.chr", item "Item/1001.itm" and animated item "Item/4001.kst": one of
/// each kind that the loaders read.
inline constexpr const char* sampleModelFiles[] = {
    "Media/Character/ModelFileList.lsf",  "Media/Character/Pip.chr",
    "Media/Character/Node/testBone1.nod", "Media/Character/Mesh/Pip.msh",
    "Media/Character/Animation/idle.ani", "Media/Character/Item/1001.itm",
    "Media/Character/Item/4001.kst",
};

/// Takes the character model store back to how the game's start-up makes it, as a new run of the game
/// would have it: the entries are released, the effect and its declaration too, the store is destroyed and
/// made again, and the two counters of its track tables start at 0 again.
void restartCharacterModels();

}  // namespace vantorel::test
