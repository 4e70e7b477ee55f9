/*
 * Draws scaled pictures, stretched panels and cached lines of text through the shared Direct3D
 * sprite. Nearly everything ends in drawScaled(), which sets a transform for one picture and puts
 * the old one back. Text pictures, wordless button copies and a white pixel are made at first use
 * and kept in one shared store. That store must be emptied before the device goes, and it fills
 * again when something is drawn.
 */
#include "client/game/shell/ui_toolkit.h"

#include "client/engine/ui/buttons.h"
#include "client/game/shell/text_pictures.h"
#include "client/host/settings.h"
#include "client/platform/d3d/d3dx_math.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace vantorel {
namespace {

using Texture = ComPtr<IDirect3DTexture9>;

// `source` covers the whole picture, its border included. `lastUse` orders the entries for
// eviction.
struct CachedText {
    Texture texture;
    RECT source;
    int32_t border;
    uint64_t lastUse;
};

struct Pictures {
    // The transparent comparison lets a lookup use a string_view, without building a string for
    // each drawn text.
    std::map<std::tuple<std::string, int32_t, TextLook>, CachedText, std::less<>> texts;
    uint64_t textUses = 0;
    /// Holds on to each button's own picture, so that its address is not used again.
    std::map<IDirect3DTexture9*, std::pair<Texture, Texture>> wordless;
    Texture white;
};

// When this many are kept, a new text takes the place of the one unused for longest.
constexpr size_t mostCachedTexts = 256;
// In pixels. Larger text is drawn from a picture of this height, scaled up.
constexpr int32_t tallestText = 256;

Pictures& pictures() {
    static Pictures& kept = *new Pictures;  // The device is gone when static objects are destroyed.
    return kept;
}

// Empty until the setting is first read or setSharpButtons() is called.
std::optional<bool> sharpWords;

// Answers null when the texture cannot be made or locked; drawScaled() then draws nothing. The
// managed pool lets Direct3D restore the contents after a device reset.
Texture makeTexture(int32_t width, int32_t height, std::span<const D3DCOLOR> pixels) {
    Texture texture;
    theDevice->CreateTexture(uint32_t(width), uint32_t(height), 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                             texture);
    D3DLOCKED_RECT locked{};
    if (!texture || texture->LockRect(0, locked) < 0)
        return {};
    // Copied row by row, because a locked row may be longer than the picture's own.
    for (int32_t y = 0; y < height; ++y)
        std::memcpy(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, &pixels[size_t(y * width)],
                    size_t(width) * sizeof(D3DCOLOR));
    texture->UnlockRect(0);
    return texture;
}

// The reference stays good only until the entry is evicted or the store is released, so use it
// before asking for another text.
const CachedText& cachedText(std::string_view text, int32_t lineHeight, TextLook look) {
    auto& texts = pictures().texts;
    auto found = texts.find(std::tuple(text, lineHeight, look));
    if (found == texts.end()) {
        if (texts.size() >= mostCachedTexts)
            texts.erase(
                std::ranges::min_element(texts, {}, [](auto& entry) { return entry.second.lastUse; }));
        const TextPicture picture = renderBoldText(text, lineHeight, look);
        CachedText made{makeTexture(picture.width, picture.height, picture.pixels),
                        {0, 0, picture.width, picture.height},
                        picture.border,
                        0};
        found = texts.emplace(std::tuple(std::string(text), lineHeight, look), std::move(made)).first;
    }
    // Stamped on hits and on new entries alike, so the smallest number marks the text unused for
    // longest.
    found->second.lastUse = ++pictures().textUses;
    return found->second;
}

/// A stretch of a picture along one axis, and where it goes.
struct Slice {
    // `from` and `to` are in the picture, `at` and `length` on the screen.
    int32_t from, to;
    int32_t at, length;
};

/// The part from `stretchFrom` to `stretchTo` grows by `extra`, and pushes the rest along.
std::array<Slice, 3> slices(int32_t from, int32_t to, int32_t stretchFrom, int32_t stretchTo, int32_t extra) {
    // For 10 to 110, stretched at 50 to 51 by 30, the parts are 40, 31 and 59 long and start at
    // 10, 50 and 81. Together they cover 130, the old 100 and the extra 30.
    return {{{from, stretchFrom, from, stretchFrom - from},
             {stretchFrom, stretchTo, stretchFrom, stretchTo - stretchFrom + extra},
             {stretchTo, to, stretchTo + extra, to - stretchTo}}};
}

void drawSlices(IDirect3DTexture9* texture, std::span<const Slice> across, std::span<const Slice> down) {
    for (const Slice& y : down)
        for (const Slice& x : across)
            drawScaled(texture, {x.from, y.from, x.to, y.to}, float(x.at), float(y.at), float(x.length),
                       float(y.length));
}

/// Paints over the middle of each of the four frames with the colours at its left side.
Texture withoutWords(IDirect3DTexture9& picture) {
    constexpr int32_t side = 8;
    constexpr int32_t rim = 6;
    const D3DSURFACE_DESC desc = picture.desc();
    const auto width = int32_t(desc.Width), height = int32_t(desc.Height), frameWidth = width / 4;
    D3DLOCKED_RECT locked{};
    // A picture in another format, or with frames too narrow to have a middle, is used as it is.
    // Locking comes last, so the earlier refusals leave nothing to unlock.
    if (desc.Format != D3DFMT_A8R8G8B8 || frameWidth <= 2 * side || picture.LockRect(0, locked) < 0)
        return &picture;
    std::vector<D3DCOLOR> pixels(size_t(width * height));
    for (int32_t y = 0; y < height; ++y) {
        D3DCOLOR* row = &pixels[size_t(y * width)];
        std::memcpy(row, static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch, size_t(width) * sizeof *row);
        // The top and bottom 6 rows and 8 columns at either side keep their pixels. In a frame 80
        // wide, columns 8 to 71 take the colour of column 7 in the same row, which preserves a
        // vertical gradient.
        if (y >= rim && y < height - rim)
            for (D3DCOLOR* frame = row; frame < row + 4 * frameWidth; frame += frameWidth)
                std::fill(frame + side, frame + frameWidth - side, frame[side - 1]);
    }
    picture.UnlockRect(0);
    return makeTexture(width, height, pixels);
}

}  // namespace

void drawText(std::string_view text, float x, float y, float size, TextAlign align, TextLook look,
              uint32_t colour, int32_t alpha) {
    // Sizes below 1 could round to a line height of 0, by which the scale below divides.
    if (text.empty() || size < 1 || alpha <= 0)
        return;
    // Text is rendered larger and drawn smaller. Size 20 with an oversampling of 2 uses a picture
    // for height 40 at scale 0.5; the cap changes the scale, not the size on screen.
    const auto wanted = static_cast<int32_t>(std::lround(size)) * vantorelTextOversample();
    const int32_t lineHeight = std::min(wanted, tallestText);
    const CachedText& picture = cachedText(text, lineHeight, look);
    const float scale = size / float(lineHeight);
    const float border = float(picture.border) * scale;
    const float width = float(picture.source.right) * scale;
    // The alignment's values 0, 1 and 2 take off none, half or all of the text's width. The border
    // is left out, so the letters and not their edge line up with `x`.
    const float left = x - (width - 2 * border) * float(align) / 2;
    drawScaled(picture.texture, picture.source, left - border, y - border, width,
               float(picture.source.bottom) * scale,
               uint32_t(std::min(alpha, 255)) << 24 | (colour & 0xffffff));
}

float textWidth(std::string_view text, float size) {
    return boldTextWidth(text, size);
}

void drawScaled(IDirect3DTexture9* texture, const RECT& source, float x, float y, float width, float height,
                D3DCOLOR colour) {
    // An empty source would also make the scale below divide by zero.
    if (!texture || source.right <= source.left || source.bottom <= source.top)
        return;
    ID3DXSprite& sprite = *Sprite9;
    Matrix before;
    // The new transform replaces the caller's instead of adding to it, so the caller's must be put
    // back afterwards.
    sprite.GetTransform(before);
    // Scaling comes before the move, so `x` and `y` are not scaled themselves.
    sprite.SetTransform(scalingMatrix(width / float(source.right - source.left),
                                      height / float(source.bottom - source.top), 1) *
                        translationMatrix(x, y, 0));
    sprite.Begin(D3DXSPRITE_ALPHABLEND);
    sprite.draw(texture, source, 0, 0, colour);
    sprite.End();
    sprite.SetTransform(before);
}

void fillRectangle(const Area& area, D3DCOLOR colour) {
    Texture& white = pictures().white;
    // One white pixel serves all colours, since the sprite multiplies it by the tint. If making it
    // fails, the next call tries again.
    if (!white)
        white = makeTexture(1, 1, std::array{D3DCOLOR{0xffffffff}});
    drawScaled(white, {0, 0, 1, 1}, area.x, area.y, area.width, area.height, colour);
}

// The stretched parts are one pixel wide and one high, so the corners keep their size while the
// column and row at the split are repeated.
void drawPanel(IDirect3DTexture9* texture, const RECT& source, int32_t splitX, int32_t splitY,
               Stretch extra) {
    drawSlices(texture, slices(source.left, source.right, splitX, splitX + 1, extra.dx),
               slices(source.top, source.bottom, splitY, splitY + 1, extra.dy));
}

void drawBand(IDirect3DTexture9* texture, const RECT& source, int32_t top, int32_t bottom,
              int32_t extraHeight) {
    // Across, the picture stays one unstretched slice, so a band takes three draws where a panel
    // takes nine.
    const Slice whole{source.left, source.right, source.left, source.right - source.left};
    drawSlices(texture, {&whole, 1}, slices(source.top, source.bottom, top, bottom, extraHeight));
}

void drawMirroredPair(IDirect3DTexture9* texture, const RECT& source) {
    const auto width = float(source.right - source.left), height = float(source.bottom - source.top);
    drawScaled(texture, source, 0, 0, width, height);
    // Negative widths draw leftwards: from 0 the copy covers -width to 0, and from twice the width
    // it covers the stretch right of the original.
    if (offset() > 0) {
        drawScaled(texture, source, 0, 0, -width, height);
        drawScaled(texture, source, 2 * width, 0, -width, height);
    }
}

// The setting is read at most once, and not at all if setSharpButtons() came first.
bool sharpButtons() {
    if (!sharpWords)
        sharpWords = settingInt("Client", "sharp_buttons", 0) != 0;
    return *sharpWords;
}

void setSharpButtons(bool on) {
    sharpWords = on;
}

const char* buttonWords(ButtonId id) {
    using enum ButtonId;
    if (!sharpButtons())
        return nullptr;
    switch (id) {
    case CreateRoomOk:
    case LoginOk:
    case LogIn:
    case DialogOk:
    case MessageOk: return "OK";
    case CreateRoomCancel:
    case LoginCancel:
    case LogInQuit:
    case MessageCancel: return "Cancel";
    default: return nullptr;
    }
}

IDirect3DTexture9* wordlessButton(IDirect3DTexture9* picture) {
    if (!picture)
        return nullptr;
    // The lookup makes an empty pair for a new picture, so a null `own` means that the copy is
    // still to be made. The store owns the copy, and the returned pointer lasts until
    // releaseToolkitPictures().
    auto& [own, copy] = pictures().wordless[picture];
    if (!own) {
        own = picture;
        copy = withoutWords(*picture);
    }
    return copy;
}

void drawButtonWords(const char* words, float x, float y, float width, float height, int32_t alpha) {
    // Leaves at least 4 pixels above and below: a button 20 high gets text of 12, one 30 high gets
    // 15. Under a height of 9 the size falls below 1 and drawText() draws nothing.
    const float size = std::min(15.0f, height - 8);
    drawText(words, x + width / 2, y + (height - size) / 2, size, TextAlign::Centre, TextLook::Label,
             0xffffff, alpha);
}

void drawMasterButtons() {
    drawButtonAt(ButtonId::MessageAllMembers, 725, 521);
    drawButtonAt(ButtonId::InviteToClan, 498, 521);
}

void releaseToolkitPictures() {
    // Assigning an empty store drops its textures and restarts the use counter together with the
    // entries it numbers.
    pictures() = {};
}

}  // namespace vantorel
