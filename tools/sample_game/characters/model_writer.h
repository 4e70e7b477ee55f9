#pragma once

// The plaintext of the seven kinds of model file.

#include "os/bytes.h"
#include "sample_game/characters/rig.h"
#include "sample_game/characters/sculpture.h"

namespace vantorel::sample {

inline constexpr const char* paletteFileName = "palette.png";

using Names = std::vector<std::string>;

struct ModelDescription {
    int32_t id;
    std::string name;
    std::string meshFile;
    std::string nodeFile;  ///< Items without animations have none.
    Names animationFiles;
};

Bytes modelListFile(const Names& characters, const Names& items, const Names& animatedItems);
Bytes characterFile(const ModelDescription& model);
Bytes itemFile(const ModelDescription& model);
Bytes animatedItemFile(const ModelDescription& model);

Bytes nodeFile(const Rig& rig);
/// One mesh for each part, named "name 0" and so on.
Bytes meshFile(const std::string& name, std::span<const Sculpture> parts, const Rig& rig);
Bytes animationFile(const Clip& clip, const Rig& rig);

}  // namespace vantorel::sample
