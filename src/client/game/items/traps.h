#pragma once

// Mines, key inverters and Piggy Banks. The draws run once a frame, and also age the traps and set them off.
#include "client/game/track/object_pools.h"

namespace vantorel {

void drawMines(MarkList& mines);

void initPoolKeyInverters(KeyInverters& inverters);
void resetKeyInverters(KeyInverters& inverters);
void drawKeyInverters(KeyInverters& inverters);

void addMarkPiggyBanks(MarkList& banks, int32_t owner, int32_t value, Vec3 point);
void drawPiggies(MarkList& banks);

/// The inverse of the matrix whose columns are the three axes.
Matrix basisInverse(Vec3 z, Vec3 y, Vec3 x);

}  // namespace vantorel
