/*
 * Turns a path pattern into the file name for the current language and loads that file as a
 * texture into the caller's slot.
 */
#include "client/game/hud/language_texture.h"

#include "client/engine/assets/textures.h"
#include "client/platform/window/user32.h"
#include "client/runtime/c_runtime.h"
#include "client/state/app.h"
#include "client/state/graphics.h"
#include "client/state/shell_globals.h"

namespace vantorel {

HRESULT loadLanguageTexture(const void*, const char* path, float width, float height,
                            Ptr32<IDirect3DTexture9>& slot) {
    char file[260];
    // A pattern without "%c" ignores the letter. The finished path must fit in 260 characters, its
    // end mark included.
    crt::sprintf(file, path, languageLetter(app().language));
    // With no filter, a picture whose file differs from the given size is not stretched to it.
    const HRESULT result = client::loadTextureFromFileEx(theDevice.get(), file,
                                                         {.width = static_cast<uint32_t>(width),
                                                          .height = static_cast<uint32_t>(height),
                                                          .mipLevels = 1,
                                                          .filter = D3DX_FILTER_NONE},
                                                         slot);
    if (FAILED(result))
        MessageBoxA(*mainWindow, file, "Texture");
    return result;
}

}  // namespace vantorel
