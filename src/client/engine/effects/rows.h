#pragma once

#include "client/host/image.h"
#include "client/host/registry.h"

namespace vantorel {

/// The fixed pools and the effect banks' frame, in the order of their table.
void addEngineEffects(Rows& rows);
/// What the race and the peer handlers start in the pools.
void addEffectStarterRows(Rows& rows);
void addEffectBanks(Rows& rows);
/// The banks' rows of the effects table, in its order.
Rows effectBankDrawingRows();
/// The billboard quad and the texture list of the effect meshes, which the mesh rows list.
void addEffectQuadRows(Rows& rows);
/// The effect banks' rows that neither the effects table nor the mesh table lists.
void addUnlistedEffectBankRows(Rows& rows);
void addEffectProperties(Rows& rows);

void describeLasers(ImageBuilder& image);
void describeDecals(ImageBuilder& image);
void describeAnimatedTextures(ImageBuilder& image);
void describeEffectProperties(ImageBuilder& image);

}  // namespace vantorel
