/*
 * Loads map pictures on demand and keeps them for the run, in a table indexed by kind and map. The
 * public functions differ only in kind, path and size, and all end in maps::picture. That makes
 * one loading attempt for each entry and afterwards answers from the table, so a picture can be
 * asked for repeatedly without touching the disk again.
 */
#include "client/game/track/map_pictures.h"

#include "client/game/hud/language_texture.h"
#include "client/game/track/map_registry.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/runtime/memory.h"
#include "client/state/app.h"

#include <cstring>
#include <utility>

namespace vantorel {
namespace {

using maps::Kind;

using TextureSlots = Ptr32<IDirect3DTexture9>[maps::kinds][mostMaps];
/// In the arena, where the loader writes the texture; made on the first request and kept for the run.
TextureSlots* textureSlots = nullptr;
// Set at the first request whether or not it succeeds, so a missing file is looked for and logged
// once.
bool tried[maps::kinds][mostMaps];

/// Gives the caller the rectangle of the whole picture, before it is looked for.
IDirect3DTexture9* wholePicture(Kind kind, int32_t mapIndex, const char* pathFormat, int32_t width,
                                int32_t height, RECT& source) {
    source = {0, 0, width, height};
    return maps::picture(kind, mapIndex, pathFormat, static_cast<float>(width), static_cast<float>(height));
}

}  // namespace

IDirect3DTexture9* maps::picture(Kind kind, int32_t mapIndex, const char* pathFormat, float width,
                                 float height) {
    // A negative index would reach a slot before the table.
    if (mapIndex < 0 || mapIndex >= mostMaps)
        return nullptr;
    // The memory is zeroed because an entry must read as null until a texture is loaded into it.
    if (!textureSlots)
        textureSlots =
            static_cast<TextureSlots*>(std::memset(clientNew(sizeof(TextureSlots)), 0, sizeof(TextureSlots)));
    // The path is not part of the key: two paths sharing a kind would both get whichever picture
    // was loaded first.
    Ptr32<IDirect3DTexture9>& slot = (*textureSlots)[static_cast<int>(kind)][mapIndex];
    if (!std::exchange(tried[static_cast<int>(kind)][mapIndex], true)) {
        // Formatting happens twice. For map 14, "[%%c]MapDesc%d.png" first becomes
        // "[%c]MapDesc14.png", and the second pass puts in the language letter. The full path
        // serves the existence check and the log; the loader is given the form that still holds
        // %c.
        const std::string languagePath = format(pathFormat, mapIndex);
        const std::string path = format(languagePath.c_str(), languageLetter(app().language, 'E'));
        if (!gameFileExists(path))
            log("%-14s map %d: no %s", "maps", mapIndex, path.c_str());
        else
            loadLanguageTexture(nullptr, languagePath.c_str(), width, height, slot);
    }
    return slot;
}

IDirect3DTexture9* mapDescPicture(int32_t mapIndex) {
    return maps::picture(Kind::minimap, mapIndex, "./Media/Interface/MapDesc%d.png", 128, 128);
}

IDirect3DTexture9* rankPicture(int32_t mapIndex) {
    return maps::picture(Kind::result, mapIndex, "./Media/NewRoom/Rank%d.png", 1024, 768);
}

IDirect3DTexture9* roomMapPicture(int32_t mapIndex, RECT& source) {
    return wholePicture(Kind::chooser, mapIndex, "./Media/NewRoom/[%%c]MapDesc%d.png", 274, 190, source);
}

IDirect3DTexture9* tabPicture(int32_t mapIndex, RECT& source) {
    return wholePicture(Kind::name, mapIndex, "./Media/Interface/[%%c]tab%d.png", 216, 36, source);
}

IDirect3DTexture9* recordMapPicture(int32_t mapIndex, RECT& source) {
    return wholePicture(Kind::ranking, mapIndex, "./Media/NewRoom/[%%c]Clan/13/RankMapDesc%d.png", 128, 48,
                        source);
}

}  // namespace vantorel
