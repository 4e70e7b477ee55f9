#pragma once

// Pictures of the maps beyond the built-in ones. Each is loaded at its first request; a missing one is null.
#include "client/host/win_types.h"

namespace vantorel {

class IDirect3DTexture9;

namespace maps {

enum class Kind { minimap, result, chooser, name, ranking };
inline constexpr int kinds = 5;

/// `pathFormat` takes the map index, and then the language's letter where it holds "[%%c]".
IDirect3DTexture9* picture(Kind kind, int32_t mapIndex, const char* pathFormat, float width, float height);

}  // namespace maps

IDirect3DTexture9* mapDescPicture(int32_t mapIndex);
IDirect3DTexture9* rankPicture(int32_t mapIndex);
/// These also give the rectangle of the whole picture.
IDirect3DTexture9* roomMapPicture(int32_t mapIndex, RECT& source);
IDirect3DTexture9* tabPicture(int32_t mapIndex, RECT& source);
IDirect3DTexture9* recordMapPicture(int32_t mapIndex, RECT& source);

}  // namespace vantorel
