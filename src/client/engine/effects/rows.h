#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

/// The fixed pools and the effect banks' frame, in the order of their table.
void addEngineEffects(Rows& rows);
/// The effect meshes' quad and texture list.
void addEffectMeshRows(Rows& rows);
/// What the race and the peer handlers start in the pools.
void addEffectStarterRows(Rows& rows);
void addEffectBanks(Rows& rows);
/// The banks' rows of the effects table, in its order.
Rows effectBankDrawingRows();
void addEffectProperties(Rows& rows);

void describeLasers(ImageBuilder& image);
void describeDecals(ImageBuilder& image);
void describeAnimatedTextures(ImageBuilder& image);
void describeEffectProperties(ImageBuilder& image);

}  // namespace vantorel
