#pragma once

#include "client/host/record.h"
#include "client/host/win_types.h"

namespace vantorel {

class IDirect3DTexture9;

/// Loads a picture at a given size. "[%c]" in the path takes the language's letter.
HRESULT loadLanguageTexture(const char* path, float width, float height, Ptr32<IDirect3DTexture9>& slot);

}  // namespace vantorel
