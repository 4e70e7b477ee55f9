#pragma once

#include "sample_game/kit/folder.h"

namespace vantorel::sample {

/// Every effect that the game plays by name.
void writeSoundEffects(const Folder& folder);
/// The lobby's tune and those of the tracks.
void writeMusic(const Folder& folder);
/// The engine's event file and sample bank.
void writeEngineSound(const Folder& folder);

}  // namespace vantorel::sample
