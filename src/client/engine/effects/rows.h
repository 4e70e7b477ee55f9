#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

/// The fixed pools.
void addEngineEffects(Rows& rows);
void addEffectBanks(Rows& rows);
/// The billboard quad and the texture list of the effect meshes, which the mesh rows list.
void addEffectQuadRows(Rows& rows);
void addEffectProperties(Rows& rows);

void describeLasers(ImageBuilder& image);
void describeDecals(ImageBuilder& image);
void describeAnimatedTextures(ImageBuilder& image);
void describeEffectProperties(ImageBuilder& image);

}  // namespace vantorel
