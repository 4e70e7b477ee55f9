#pragma once

#include "dialog/resources.h"
#include "sample_game/kit/folder.h"

#include <vector>

namespace vantorel::sample {

struct SkinBitmap {
    dialog::ResourceId id;
    Bytes file;  ///< A BMP file.
};

/// The skin of Larkmoor's and the launcher's windows.
std::vector<SkinBitmap> skinBitmaps();
/// Larkmoor's window icon, which the game's window wears too, as an icon file.
Bytes larkmoorIconFile();
/// What Larkmoor expects in a game folder.
void writePatcherFiles(const Folder& folder);

}  // namespace vantorel::sample
