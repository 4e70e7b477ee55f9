#pragma once

#include "client/host/calls.h"
#include "client/host/record.h"
#include "client/host/win_types.h"

namespace vantorel {

class IDirect3DTexture9;

/// Loads a picture at a given size for the object of its slot, which it does not use. "[%c]" in the path
/// takes the language's letter. A picture that does not load is named in a message box, and the failure is
/// returned.
HRESULT loadLanguageTexture(const void* object, const char* path, float width, float height,
                            Ptr32<IDirect3DTexture9>& slot);

namespace client {
inline constexpr ClientFunction<0x41f2c0, HRESULT(const void* object, const char* path, float width,
                                                  float height, Ptr32<IDirect3DTexture9>& slot)>
    loadLanguageTexture;
}  // namespace client

}  // namespace vantorel
