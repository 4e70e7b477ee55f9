#pragma once

// Scaled pictures, large text and edit boxes. Each call begins and ends the sprite itself.

#include "client/game/shell/layout.h"
#include "client/state/graphics.h"

#include <string_view>

namespace vantorel {

enum class TextAlign : int32_t { Left, Centre, Right };

enum class TextLook : int32_t {
    Label,  ///< With a thin dark edge.
    Title,  ///< With a heavy edge and a shine from above.
};

/// One line of bold UTF-8 text whose top is at `y`; `size` is the line's height. `colour` is 0xRRGGBB.
void drawText(std::string_view text, float x, float y, float size, TextAlign align = TextAlign::Left,
              TextLook look = TextLook::Label, uint32_t colour = 0xffffff, int32_t alpha = 255);
float textWidth(std::string_view text, float size);

/// A negative width mirrors the picture to the left of `x`.
void drawScaled(IDirect3DTexture9* texture, const RECT& source, float x, float y, float width, float height,
                D3DCOLOR colour = 0xffffffff);
void fillRectangle(const Area& area, D3DCOLOR colour);

/// Draws `source` at its own place, grown by repeating its column `splitX` and its row `splitY`.
void drawPanel(IDirect3DTexture9* texture, const RECT& source, int32_t splitX, int32_t splitY, Stretch extra);
/// Draws `source` at its own place, with the rows from `top` to `bottom` stretched by `extraHeight`.
void drawBand(IDirect3DTexture9* texture, const RECT& source, int32_t top, int32_t bottom,
              int32_t extraHeight);
/// Draws `source` at the origin, and its mirror image on both sides of it in a wide frame.
void drawMirroredPair(IDirect3DTexture9* texture, const RECT& source);

/// Shows an edit window in the rectangle for this frame: its text, selection and caret. A click inside
/// gives it the keyboard.
void editBox(HWND edit, int32_t left, int32_t top, int32_t right, int32_t bottom);
/// The same, showing a dot for each character.
void passwordBox(HWND edit, const RECT& box);

/// The words that are written over an OK or Cancel button while [Client] sharp_buttons is on; else null.
const char* buttonWords(ButtonId id);
/// A copy of a button's picture without its painted words, made once.
IDirect3DTexture9* wordlessButton(IDirect3DTexture9* picture);
void drawButtonWords(const char* words, float x, float y, float width, float height, int32_t alpha);
void setSharpButtons(bool on);
bool sharpButtons();

/// The clan master's message and invitation buttons on the clan page.
void drawMasterButtons();

/// Lets go of the cached pictures, before the device goes.
void releaseToolkitPictures();

}  // namespace vantorel
