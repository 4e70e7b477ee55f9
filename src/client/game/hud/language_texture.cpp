#include "client/game/hud/language_texture.h"

#include "client/engine/assets/textures.h"
#include "client/state/app.h"

namespace vantorel {

HRESULT loadLanguageTexture(const char* path, float width, float height, Ptr32<IDirect3DTexture9>& slot) {
    std::string file = path;
    if (const size_t mark = file.find("%c"); mark != std::string::npos)
        file.replace(mark, 2, 1, languageLetter(app().language));
    return loadTextureOrSay(file.c_str(),
                            {.width = static_cast<uint32_t>(width),
                             .height = static_cast<uint32_t>(height),
                             .mipLevels = 1,
                             .filter = D3DX_FILTER_NONE},
                            slot);
}

}  // namespace vantorel
