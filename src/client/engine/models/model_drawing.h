#pragma once

#include "client/engine/models/model.h"

namespace vantorel {

/// Animates the character and draws it with all that it wears.
void drawCharacter(Model& model);
/// Draws the same in its rest pose, without moving its bones.
void drawCar(Model& model);

/// The same two draws for an item.
void drawAnimatedParts(NpcModel& model);
void drawParts(NpcModel& model);

void addModelDrawingRows(Rows& rows);

}  // namespace vantorel
