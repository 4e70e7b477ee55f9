#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// Writes vantorel_kesra.ini, unless the player already has one.
void writeSettings(const Folder& folder);

}  // namespace vantorel::sample
