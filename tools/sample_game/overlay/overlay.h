#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// The pictures of the race overlay, the missions and the results, and the boost flame.
void writeOverlay(const Folder& folder);

}  // namespace vantorel::sample
