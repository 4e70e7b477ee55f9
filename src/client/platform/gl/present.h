#pragma once

// A presented frame goes into the window only when the back buffer is next needed: until then the
// driver rasterises it while the game goes on to its next work.

namespace vantorel::gl {

/// Copies the frame presented last into the window and swaps, if that is still to be done. Called
/// before anything draws into the back buffer, resizes or deletes it, or paints the window.
void showPresented();

}  // namespace vantorel::gl
