#pragma once

// What the pieces of the overlay draw with. Places are pixels of the 1024 x 768 frame.

#include "client/game/hud/race_hud.h"
#include "client/platform/gl/view.h"
#include "client/platform/window/controls.h"
#include "client/state/graphics.h"

namespace vantorel {

inline constexpr D3DCOLOR untinted = 0xffffffff;
/// The colour of the player's own name and figures.
inline constexpr D3DCOLOR ownColour = 0xffffff00;

/// Keeps the shared sprite begun.
struct SpriteBatch {
    SpriteBatch() { Sprite9->Begin(D3DXSPRITE_ALPHABLEND); }
    SpriteBatch(const SpriteBatch&) = delete;
    ~SpriteBatch() { Sprite9->End(); }
};

/// Interrupts a batch, for calls that begin the sprite themselves.
struct SpritePause {
    SpritePause() { Sprite9->End(); }
    SpritePause(const SpritePause&) = delete;
    ~SpritePause() { Sprite9->Begin(D3DXSPRITE_ALPHABLEND); }
};

/// Scales a panel about `anchor` and lowers it, to make room for fingers while the touch controls show.
class TouchGroup {
public:
    explicit TouchGroup(float lowerBy, float scale = 1, Vec2 anchor = {}) : armed_(vantorelTouchControls()) {
        if (armed_)
            vantorelHudGroup(scale, anchor.x, anchor.y, 0, lowerBy);
    }
    TouchGroup(const TouchGroup&) = delete;
    ~TouchGroup() {
        if (armed_)
            vantorelHudGroup(1, 0, 0, 0, 0);
    }

private:
    bool armed_;
};

// These need a begun sprite.

void drawArea(IDirect3DTexture9* texture, const RECT& source, POINT place, D3DCOLOR colour = untinted);
void drawArea(HudPicture picture, const RECT& source, POINT place, D3DCOLOR colour = untinted);
void drawWhole(IDirect3DTexture9* texture, POINT place, D3DCOLOR colour = untinted);
void drawWhole(HudPicture picture, POINT place, D3DCOLOR colour = untinted);
/// One of a picture's cells, which lie side by side.
void drawCell(HudPicture picture, SIZE cell, int32_t index, POINT place);
/// A number as the digit drawer writes it: "%d", with leading zeros up to `count` (2 or 3) characters.
FixedText<16> digitText(int32_t value, size_t count);
/// One character of `text` at each of `columns`; a character that is not a digit shows as 0.
void drawDigitText(IDirect3DTexture9* strip, SIZE digit, std::string_view text,
                   std::initializer_list<int32_t> columns, int32_t y);
/// One digit at each of `columns`, with leading zeros. A value that does not fit shows as the nearest that
/// does.
void drawDigits(IDirect3DTexture9* strip, SIZE digit, int32_t value, std::initializer_list<int32_t> columns,
                int32_t y);
void drawDigits(HudPicture strip, SIZE digit, int32_t value, std::initializer_list<int32_t> columns,
                int32_t y);
/// A number up to `maximum` in the small digits, centred in the box.
void drawSmallNumber(int32_t value, const RECT& box, int32_t maximum);

}  // namespace vantorel
