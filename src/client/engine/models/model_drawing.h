#pragma once

#include "client/engine/models/model.h"

namespace vantorel {

/// Animates the character and draws it with all that it wears.
void drawCharacter(CModel& model);
/// Draws the same in its rest pose, without moving its bones.
void drawCar(CModel& model);

/// The same two draws for an item.
void drawAnimatedParts(CNpcModel& model);
void drawParts(CNpcModel& model);

void addModelDrawingRows(Rows& rows);

}  // namespace vantorel
