#pragma once

// Reads what a bank's property map says about one part of an instance, at the instance's current frame.
// A value holds from its key's frame until the next key.

#include "client/engine/effects/particles.h"

namespace vantorel {

/// Between the keys around the current frame it changes evenly. `position` is the frame with its fraction.
int32_t propertyAlpha(const Particles& particles, uint32_t part, float position,
                      const EffectInstance& instance);

/// Loads the pictures that the keys TextureAni0, TextureAni1 ... of frame 0 name, and answers how many.
int32_t loadTextureAnimation(const Particles& particles, uint32_t part, float position,
                             EffectInstance& instance);

/// Everything but the alpha.
void readPartProperties(const Particles& particles, EffectInstance& instance, uint32_t part);

}  // namespace vantorel
