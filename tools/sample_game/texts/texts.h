#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// The English language file. The game turns to it for every other language.
void writeTexts(const Folder& folder);

}  // namespace vantorel::sample
