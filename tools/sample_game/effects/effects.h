#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// The pictures of the effect pools, and the mesh of the drift flashes.
void writeEffectPictures(const Folder& folder);
/// The authored effects with their list and their pictures.
void writeEffectBanks(const Folder& folder);

}  // namespace vantorel::sample
