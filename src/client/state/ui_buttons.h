#pragma once

#include "client/host/record.h"
#include "client/host/win_types.h"
#include "client/platform/d3d/vector_math.h"
#include "client/state/button_id.h"

namespace vantorel {

class IDirect3DTexture9;

enum class ButtonBehaviour : int32_t {
    Click,    ///< Stays pressed until its screen resets it.
    Hold,     ///< Pressed only while the mouse button is down on it.
    Picture,  ///< Takes no input, like every other value.
};

enum class ButtonState : int32_t { Normal, Hover, Pressed };

/// While a popup is open, only its own layer sees the cursor.
enum class ButtonLayer : int32_t { Screen, Popup };

/// Its texture holds four frames side by side: inactive, normal, hover and pressed.
struct UiButton {
    bool inUse;
    ButtonBehaviour behaviour;
    CLIENT_GAP(8, 12);
    bool clickable;  ///< Takes input and shows its state.
    CLIENT_GAP(13, 28);
    ButtonState state;
    int32_t width;  ///< Of one frame.
    int32_t height;
    int32_t tooltip;  ///< 0 for none.
    ButtonLayer layer;
    int32_t alpha;
    CLIENT_GAP(52, 56);
    Vec3 position;

    bool pressed() const { return state == ButtonState::Pressed; }
    void moveTo(float x, float y) { position = {x, y, position.z}; }
};
CLIENT_OFFSET(UiButton, state, 28);
CLIENT_SIZE(UiButton, 68);

struct Tooltip {
    bool shown;
    CLIENT_GAP(1, 16);
    POINT position;  ///< Where the cursor was when it appeared.
};

inline constexpr int uiButtonCount = 300;

/// Every button and fixed picture of the menus.
struct UiButtons {
    int32_t count;
    int32_t chosenCharacter;  ///< Waiting for the player's confirmation.
    UiButton buttons[uiButtonCount];
    Ptr32<IDirect3DTexture9> textures[uiButtonCount];
    int32_t tooltipCount;
    CLIENT_GAP(21612, 21692);
    Tooltip tooltips[uiButtonCount];
    bool anyHovered;  ///< In this frame; the lobby clears it.

    UiButton& operator[](ButtonId id) { return buttons[static_cast<int32_t>(id)]; }
    Ptr32<IDirect3DTexture9>& texture(ButtonId id) { return textures[static_cast<int32_t>(id)]; }
};
CLIENT_OFFSET(UiButtons, textures, 20408);
CLIENT_OFFSET(UiButtons, anyHovered, 28892);
CLIENT_SIZE(UiButtons, 28896);

inline constexpr Global<Ptr32<UiButtons>> theUiButtons{0x9e910c};

inline UiButton& uiButton(ButtonId id) {
    return (*theUiButtons)[id];
}

}  // namespace vantorel
