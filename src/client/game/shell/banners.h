#pragma once

// Pictures that are loaded when first shown: the Banners folder, and the added help pages.

#include "client/state/graphics.h"

namespace vantorel {

namespace banners {

/// Draws picture `n` of the folder as large as fits; a tall area also gets those that follow it. The pictures
/// take turns. An empty folder draws nothing.
void draw(int32_t n, float x, float y, float width, float height);

}  // namespace banners

inline constexpr int32_t firstAddedHelpPage = 8;
inline constexpr int32_t addedHelpPageCount = 4;

/// Pages 8 to 11 are "./Media/NewRoom/Help/[%c]09.png" to "[%c]12.png", 697 x 426. Null for any other.
IDirect3DTexture9* helpPageExtraEntry(int32_t page);

}  // namespace vantorel
