#pragma once

// The rows and the image share of the asset, animation, model and character code.

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

void addEngineAssets(Rows& rows);
void addEngineAnimation(Rows& rows);
/// The table of the mesh file's rows: the meshes, models and effect banks, the engine's template
/// instances, the browser site's secondary interfaces and the session client. Filled once, appended whole.
void addEngineMesh(Rows& rows);
/// Whether the mesh table holds a row for the client address.
bool inMeshTable(Address address);
/// Appends the rows of `add` that the mesh table does not hold: the table registers those.
void addOutsideMeshTable(Rows& rows, void (*add)(Rows&));
void addGameCharacters(Rows& rows);

void describeEngineModels(ImageBuilder& image);

}  // namespace vantorel
