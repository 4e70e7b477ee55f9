#pragma once

#include "client/game/track/map_definitions.h"

namespace vantorel {

/// What a map is set up with where its definition file says nothing. Later maps share one preset.
const MapDefinition& presetDefinition(int32_t mapIndex);
std::optional<MinimapCorners> presetCorners(int32_t mapIndex);

}  // namespace vantorel
