#pragma once

// The rows and the image share of the asset, animation, model and character code.

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

void addEngineAssets(Rows& rows);
void addEngineAnimation(Rows& rows);
/// The meshes, models and effect banks.
void addEngineMesh(Rows& rows);
void addGameCharacters(Rows& rows);

void describeEngineModels(ImageBuilder& image);

}  // namespace vantorel
