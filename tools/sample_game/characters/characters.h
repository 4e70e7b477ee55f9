#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// The drivers, karts and wearable items under Media/Character, and the skin effect.
void writeCharacters(const Folder& folder);

}  // namespace vantorel::sample
