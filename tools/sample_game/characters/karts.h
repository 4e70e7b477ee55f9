#pragma once

#include "sample_game/characters/sculpture.h"

namespace vantorel::sample {

inline constexpr int kartCount = 28;

/// Kart number 0 to 27: four bodies in seven liveries.
Sculpture sculptKart(int number);

}  // namespace vantorel::sample
