#pragma once

// The player's choice of when the rear-view mirror shows.

#include "client/state/app.h"

namespace vantorel {

enum class MirrorMode { Always, Key, Auto };

/// Reads [Client] mirror, mirror_key and mirror_distance.
void installMirror(bool rearMirrorOn);
/// Reads the mode again, and lets go of the key's toggle.
void mirrorReload();
MirrorMode mirrorMode();
/// Decides whether the mirror shows in this frame of the race.
void mirrorFrame(App& game, uint32_t localSlot);

/// A letter, a digit, F1 to F24 or a key code; anything else is F5.
int32_t mirrorKeyCode(std::string_view name);

}  // namespace vantorel
