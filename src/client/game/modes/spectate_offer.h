#pragma once

#include "client/state/popups.h"

namespace vantorel::spectate {

/// The popup that offers to watch a race that is under way.
void drawPopup(Popups& popups);

}  // namespace vantorel::spectate
