#pragma once

// What the game and the renderer tell, and ask, the touch controls, the gamepad and the edit boxes.

#include <cstdint>

#include "client/host/win_types.h"

namespace vantorel {

enum class TouchIcon : int32_t { None, Left, Right, Accelerator, Brake };

/// An on-screen button, in window points.
struct TouchButtonView {
    float x;
    float y;
    float radius;
    const char* label;  ///< Null for an icon button.
    TouchIcon icon;
    bool pressed;
};

inline constexpr int32_t maxTouchButtons = 13;

/// Whether the on-screen buttons are shown and react.
bool vantorelTouchControls();
/// Writes up to `max` buttons and answers how many; none while the controls are inactive.
int32_t vantorelTouchButtons(TouchButtonView* items, int32_t max);
/// Whether the last input came from a finger.
bool vantorelFingerInput();
/// Reports, each frame, a rectangle of the current UI group in which swipes scroll.
void vantorelScrollRegion(int32_t id, float left, float top, float right, float bottom);
/// The steps swiped in a region since the last call; upwards is positive.
int32_t vantorelTakeSwipe(int32_t id);
/// Reports, each frame, where weapon slot 0 to 3 is drawn (game coordinates) and the key it stands for.
void vantorelWeaponRect(int32_t slot, int32_t key, float left, float top, float right, float bottom);
/// The key that shifts up, or 0 when the race needs no gear buttons.
void vantorelSetGears(int32_t key);
void vantorelTouchRaceOver(bool over);

/// The game position of the cursor while the gamepad steers it; false at other times.
bool vantorelPadCursor(int32_t& x, int32_t& y);

/// Reports where an edit box is drawn, in the coordinates of the current UI group.
void vantorelEditRect(HWND edit, int32_t left, int32_t top, int32_t right, int32_t bottom);
/// Whether an on-screen keyboard appears is SDL's decision, so this wish has no effect.
inline void vantorelNoKeyboardForNextFocus() {}

}  // namespace vantorel
