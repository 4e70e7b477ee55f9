#pragma once

#include "client/host/calls.h"
#include "client/state/graphics.h"
#include "client/state/ui_buttons.h"

#include <string>
#include <string_view>

namespace vantorel {

/// A picture's path with the language's letter in place of "%c". An unknown language ends the path there.
std::string localisedPath(std::string_view path);

void addPicture(UiButtons& ui, ButtonId id, ButtonBehaviour behaviour, ButtonLayer layer, Vec3 position,
                int32_t width, int32_t height, int32_t tooltip, const char* path);

/// Draws the button, follows the cursor, and runs its command when it is clicked.
void drawButton(UiButtons& ui, ButtonId id);

inline void drawButtonAt(ButtonId id, float x, float y) {
    uiButton(id).moveTo(x, y);
    drawButton(*theUiButtons, id);
}

/// Draws from a strip of the digits 1 to 9 and 0, right-aligned in five cells from (x, y, z). The first
/// argument is not read.
void drawNumberDigits(const void* unused, IDirect3DTexture9* strip, int32_t value, float x, float y, float z,
                      int32_t digitWidth, int32_t height, D3DCOLOR colour);

/// In pixels, in the menus' font.
int32_t measureTextWidth(const char* text);
/// Of a piece of a text, which need not be terminated.
inline int32_t measureTextWidth(std::string_view text) {
    return measureTextWidth(std::string(text).c_str());
}

namespace client {
inline constexpr ClientFunction<0x49b160, void(UiButtons&, ButtonId)> uiCommand;

/// The words that are written over a button in place of its painted ones; null for most.
inline constexpr ClientFunction<0x695000, const char*(ButtonId)> buttonWords;
inline constexpr ClientFunction<0x695010, IDirect3DTexture9*(IDirect3DTexture9*)> wordlessButton;
inline constexpr ClientFunction<0x695020, void(const char* words, float x, float y, float width, float height,
                                               int32_t alpha)>
    drawButtonWords;
}  // namespace client

}  // namespace vantorel
