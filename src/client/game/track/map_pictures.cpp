#include "client/game/track/map_pictures.h"

#include "client/game/hud/language_texture.h"
#include "client/game/track/map_registry.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/state/app.h"

#include <utility>

namespace vantorel {
namespace {

using maps::Kind;

struct PictureFile {
    const char* folder;
    bool perLanguage;
    const char* stem;
    int32_t width;
    int32_t height;
};

constexpr PictureFile pictureFiles[maps::kinds] = {
    {"Interface", false, "MapDesc", 128, 128},
    {"NewRoom", false, "Rank", 1024, 768},
    {"NewRoom", true, "MapDesc", 274, 190},
    {"Interface", true, "tab", 216, 36},
    {"NewRoom", true, "Clan/13/RankMapDesc", 128, 48},
};

struct PictureSlot {
    bool tried;
    Ptr32<IDirect3DTexture9> texture;
};
PictureSlot pictureSlots[maps::kinds][mostMaps];

void load(const PictureFile& file, int32_t mapIndex, Ptr32<IDirect3DTexture9>& slot) {
    const std::string language = file.perLanguage ? format("[%c]", languageLetter(app().language, 'E')) : "";
    const std::string path =
        format("./Media/%s/%s%s%d.png", file.folder, language.c_str(), file.stem, mapIndex);
    if (gameFileExists(path))
        loadLanguageTexture(path.c_str(), static_cast<float>(file.width), static_cast<float>(file.height),
                            slot);
    else
        log("%-14s map %d: no %s", "maps", mapIndex, path.c_str());
}

IDirect3DTexture9* wholePicture(Kind kind, int32_t mapIndex, RECT& source) {
    const PictureFile& file = pictureFiles[static_cast<int>(kind)];
    source = {0, 0, file.width, file.height};
    return maps::picture(kind, mapIndex);
}

}  // namespace

IDirect3DTexture9* maps::picture(Kind kind, int32_t mapIndex) {
    if (mapIndex < 0 || mapIndex >= mostMaps)
        return nullptr;
    PictureSlot& slot = pictureSlots[static_cast<int>(kind)][mapIndex];
    if (!std::exchange(slot.tried, true))
        load(pictureFiles[static_cast<int>(kind)], mapIndex, slot.texture);
    return slot.texture;
}

IDirect3DTexture9* mapDescPicture(int32_t mapIndex) {
    return maps::picture(Kind::minimap, mapIndex);
}

IDirect3DTexture9* rankPicture(int32_t mapIndex) {
    return maps::picture(Kind::result, mapIndex);
}

IDirect3DTexture9* roomMapPicture(int32_t mapIndex, RECT& source) {
    return wholePicture(Kind::chooser, mapIndex, source);
}

IDirect3DTexture9* tabPicture(int32_t mapIndex, RECT& source) {
    return wholePicture(Kind::name, mapIndex, source);
}

IDirect3DTexture9* recordMapPicture(int32_t mapIndex, RECT& source) {
    return wholePicture(Kind::ranking, mapIndex, source);
}

}  // namespace vantorel
