#pragma once

#include "client/state/popups.h"

namespace vantorel {
struct PopupScratch;
}

namespace vantorel::spectate {

/// The popup that offers to watch a race that is under way.
void drawPopup(Popups& popups, PopupScratch& scratch);

}  // namespace vantorel::spectate
