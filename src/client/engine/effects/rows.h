#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

/// The fixed pools.
void addEngineEffects(Rows& rows);
void addEffectBanks(Rows& rows);
void addEffectProperties(Rows& rows);

void describeLasers(ImageBuilder& image);
void describeDecals(ImageBuilder& image);
void describeAnimatedTextures(ImageBuilder& image);
void describeEffectProperties(ImageBuilder& image);

}  // namespace vantorel
