#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// Every built-in map: its meshes, textures, checkpoints, object lists, fog, definition and pictures.
void writeTracks(const Folder& folder);

}  // namespace vantorel::sample
