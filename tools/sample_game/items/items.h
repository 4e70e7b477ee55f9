#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// The weapons and all that can be collected.
void writeItemModels(const Folder& folder);
/// Ice walls, bolts, sparkles and words.
void writeItemPictures(const Folder& folder);
/// The tiles and the word list of the spelling game.
void writeWordGame(const Folder& folder);

}  // namespace vantorel::sample
