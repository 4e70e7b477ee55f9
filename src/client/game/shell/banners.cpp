/*
 * Draws banner pictures from a folder and supplies the added help pages, loading both on first
 * use. The first draw call reads the folder once and keeps the textures, so files added later do
 * not appear. Help pages are loaded one by one as they are asked for, and both paths go through
 * loadPicture, which turns a failed load into null.
 */
#include "client/game/shell/banners.h"

#include "client/engine/assets/textures.h"
#include "client/engine/ui/buttons.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/host/game_folder.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "os/files.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vantorel {
namespace {

constexpr uint32_t turnMs = 12'000;
constexpr size_t mostBanners = 16;
constexpr float gap = 6;

/// Null, and a log line, for a file that is no picture. The texture lives as long as the game.
IDirect3DTexture9* loadPicture(const std::string& path) {
    IDirect3DTexture9* texture = nullptr;
    const TextureOptions options{
        .width = D3DX_DEFAULT_NONPOW2, .height = D3DX_DEFAULT_NONPOW2, .mipLevels = 1, .mustDecode = true};
    if (loadTextureFromFileEx(theDevice.get(), path.c_str(), options, texture) < 0) {
        log("ui: %s cannot be shown", path.c_str());
        return nullptr;
    }
    return texture;
}

bool isPictureName(const std::string& name) {
    const std::string lower = lowerCase(name);
    return std::ranges::any_of(std::array{".png", ".jpg", ".jpeg", ".bmp", ".tga", ".dds"},
                               [&](const char* extension) { return lower.ends_with(extension); });
}

// The limit counts pictures that loaded, so a broken file does not use up one of the sixteen
// places.
std::vector<IDirect3DTexture9*> loadBanners() {
    std::vector<IDirect3DTexture9*> loaded;
    for (const os::FolderEntry& file : os::listFolder(gamePath("Banners")))
        if (!file.isFolder && isPictureName(file.name) && loaded.size() < mostBanners)
            if (IDirect3DTexture9* texture = loadPicture("./Banners/" + file.name))
                loaded.push_back(texture);
    return loaded;
}

}  // namespace

void banners::draw(int32_t n, float x, float y, float width, float height) {
    static const std::vector<IDirect3DTexture9*> all = loadBanners();
    const size_t first = size_t(n) + timeGetTime() / turnMs;
    const float bottom = y + height;
    for (size_t i = 0; i < all.size(); ++i) {
        IDirect3DTexture9* picture = all[(first + i) % all.size()];
        const D3DSURFACE_DESC size = picture->desc();
        const float scale = std::min(width / float(size.Width), height / float(size.Height));
        const float shownWidth = float(size.Width) * scale, shownHeight = float(size.Height) * scale;
        // The first picture is exempt from this test. In an area 200 x 300 at y 0, pictures of 400
        // x 200 shrink to 200 x 100 and start at 0, 106 and 212; the third would end at 312, so
        // two are drawn.
        if (i > 0 && y + shownHeight > bottom)
            break;
        drawScaled(picture, {0, 0, int32_t(size.Width), int32_t(size.Height)}, x + (width - shownWidth) / 2,
                   y, shownWidth, shownHeight);
        y += shownHeight + gap;
    }
}

IDirect3DTexture9* helpPageExtraEntry(int32_t page) {
    static std::array<std::optional<IDirect3DTexture9*>, addedHelpPageCount> pages;
    // A page below 8 wraps round to a huge index, so the one comparison below rejects both ends.
    const auto index = static_cast<size_t>(page - firstAddedHelpPage);
    if (index >= pages.size())
        return nullptr;
    // An empty optional means not tried yet, while a stored null means the load failed, so a
    // missing file is tried and logged once.
    if (!pages[index])
        pages[index] = loadPicture(localisedPath(format("./Media/NewRoom/Help/[%%c]%02d.png", page + 1)));
    return *pages[index];
}

}  // namespace vantorel
