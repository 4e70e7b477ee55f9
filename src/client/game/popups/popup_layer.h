#pragma once

#include "client/state/popups.h"

namespace vantorel {

/// Draws the topmost popup and acts on its answer.
void drawPopups(Popups& popups);

}  // namespace vantorel
