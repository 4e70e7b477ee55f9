#pragma once

#include "dialog/resources.h"
#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// The skin of Larkmoor's and the launcher's windows, and their icon.
dialog::Resources patcherResources();
void writePatcherResources(const Folder& folder);
/// The resources, and what else Larkmoor expects in a game folder.
void writePatcherFiles(const Folder& folder);

}  // namespace vantorel::sample
