#pragma once

namespace vantorel {

/// Hooks the imports that create and move windows, so that the main window gets the game's title and its
/// place on the screen, and the game hears of its moves.
void installWindowHooks();

}  // namespace vantorel
