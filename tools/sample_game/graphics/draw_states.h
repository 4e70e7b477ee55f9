#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// DrawStates.txt: the sets of draw states that races on the sample tracks draw with, recorded from them
/// by scripts/record-draw-states.
void writeDrawStates(const Folder& folder);

}  // namespace vantorel::sample
