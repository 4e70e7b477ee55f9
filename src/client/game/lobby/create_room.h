#pragma once

#include "client/state/popups.h"

namespace vantorel {

// One frame of the create-room popup. Its keys and buttons set `yesPressed` and `noPressed`.
void drawCreateRaceWindow(Popups& popups);
void drawCreateClanRaceWindow(Popups& popups);

}  // namespace vantorel
