#include "client/game/hud/language_texture.h"

#include "client/engine/assets/textures.h"
#include "client/platform/window/user32.h"
#include "client/state/app.h"
#include "client/state/graphics.h"
#include "client/state/shell_globals.h"

namespace vantorel {

HRESULT loadLanguageTexture(const char* path, float width, float height, Ptr32<IDirect3DTexture9>& slot) {
    std::string file = path;
    if (const size_t mark = file.find("%c"); mark != std::string::npos)
        file.replace(mark, 2, 1, languageLetter(app().language));
    const HRESULT result = client::loadTextureFromFileEx(theDevice.get(), file.c_str(),
                                                         {.width = static_cast<uint32_t>(width),
                                                          .height = static_cast<uint32_t>(height),
                                                          .mipLevels = 1,
                                                          .filter = D3DX_FILTER_NONE},
                                                         slot);
    if (FAILED(result))
        MessageBoxA(*mainWindow, file.c_str(), "Texture");
    return result;
}

}  // namespace vantorel
