#pragma once

// How the game's 1024 x 768 frame is laid out in a window of any shape. Lengths are game units.

#include <cstdint>

#include "client/host/win_types.h"

namespace vantorel {

/// Scales and moves the 2D drawing of a wide interface as one piece.
struct UiGroup {
    struct Clip {
        float left = -1e9f, top = -1e9f, right = 1e9f, bottom = 1e9f;
    };

    float scale = 1;
    float offsetX = 0, offsetY = 0;
    Clip clip;  ///< Where the group takes input.
};

/// Lets the 3D scene fill a window wider than 4:3, from the next frame on.
void vantorelSetWideScene(bool on);
/// Lays 2D drawing out over the whole width of such a window.
void vantorelSetUiWide(bool on);
/// The value last given to vantorelSetWideScene.
bool vantorelInRace();
/// The width of the laid-out frame: 1024 to 2560.
int32_t vantorelUiWidth();
void vantorelGameSize(int32_t& width, int32_t& height);

void vantorelUiGroup(float scale, float offsetX, float offsetY, const UiGroup::Clip& clip);
void vantorelUiGroupReset();
/// The group in force; the identity unless the interface is being drawn wide.
UiGroup vantorelUiGroupGet();

/// Scales 2D drawing about the anchor and then moves it; (1, 0, 0, 0, 0) ends the group.
void vantorelHudGroup(float scale, float anchorX, float anchorY, float offsetX, float offsetY);
/// Keeps what is drawn in the outer thirds of the frame at the edges of a wide window.
void vantorelHudAnchors(bool on);
/// Keeps anchoring while the touch controls are shown.
void vantorelHudAnchorsWithTouch(bool on);
/// Anchors what follows by the middle of this extent, so that it stays in one piece.
void vantorelTextGroup(bool on, float left, float right);

/// Glyph pixels per game unit: 1 to 4.
int32_t vantorelTextOversample();
/// Maps window points to game units; left of the 4:3 frame x is negative.
POINT vantorelWindowToGame(float x, float y);

/// Saves the next presented frame: as PPM for a ".ppm" path, else as PNG. Null withdraws the request.
void vantorelScreenshot(const char* path);
/// Starts the frame series that VANTOREL_SHOT_ALL asks for.
void vantorelShotAllStart();
void vantorelWait(double milliseconds);

}  // namespace vantorel
