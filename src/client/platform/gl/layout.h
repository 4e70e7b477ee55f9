#pragma once

// Where things land. The game draws in game units; the back buffer has render pixels, sized to the
// window. Every target keeps row 0 at the top, and only the copy into the window turns it over.

#include <optional>

#include "client/platform/d3d/resources.h"
#include "client/platform/gl/view.h"

namespace vantorel::gl {

inline constexpr int32_t gameWidth = 1024, gameHeight = 768;
/// The longest side that a target is scaled up to, in pixels.
inline constexpr int32_t maxTargetSide = 4096;

struct Size {
    int32_t width, height;
    bool operator==(const Size&) const = default;
};

struct Box {
    int32_t x, y, width, height;
    bool operator==(const Box&) const = default;
};

inline Size sizeOf(const d3d::Surface& surface, int32_t factor = 1) {
    return {static_cast<int32_t>(surface.desc.Width) * factor,
            static_cast<int32_t>(surface.desc.Height) * factor};
}

struct FrameLayout {
    bool wide() const { return uiWidth != gameWidth; }
    /// Game units on either side of the 4:3 frame.
    float margin() const { return static_cast<float>(uiWidth - gameWidth) * 0.5f; }

    int32_t uiWidth = gameWidth;  ///< In game units.
    float renderScale = 1;        ///< Render pixels per game unit.
    Size renderSize{gameWidth, gameHeight};
};

/// Scales screen positions and then moves them.
struct Group {
    float scale = 1, offsetX = 0, offsetY = 0;
};

/// What the game has asked for through the view functions.
struct View {
    bool sceneWide = false, uiWide = false, wideWanted = false;
    UiGroup uiGroup;
    Group hudGroup;
    bool hudAnchors = false, hudAnchorsWithTouch = false;
    std::optional<float> textCentre;  ///< Of the text group, while one is on.
};

/// The picture that the window shows.
struct ShownFrame {
    /// The framebuffer that holds it; 0 once that has been drawn into or deleted.
    uint32_t framebuffer = 0;
    FrameLayout layout;
    Size windowSize{};  ///< In pixels.
    uint64_t time = 0;  ///< Of the present, in milliseconds.
    /// The picture's place in the window, in points.
    float left = 0, top = 0, width = gameWidth, height = gameHeight;
};

inline FrameLayout frame;
inline View view;
inline ShownFrame shown;

struct ScaleLimits {
    int32_t maxPercent = 0;  ///< No limit when 0 or less.
    std::optional<float> forced{};
};

/// The layout that fills a window of this many pixels.
FrameLayout layoutFor(Size window, bool wide, const ScaleLimits& limits);
/// The largest box of the picture's shape in the middle of the window.
Box letterbox(Size picture, Size window);

/// Target pixels per Direct3D pixel of a surface other than the back buffer.
int32_t targetFactor(const d3d::Surface& surface);
/// All the pixels of a target; of the back buffer, its frame.
Box wholeTarget(const d3d::Surface& target);

/// Where a screen-space draw sits in a wide frame.
enum class Anchor { Centre, Left, Right, Stretched };

struct Placement {
    Box box;              ///< In target pixels.
    float scale = 1;      ///< For the projection's x, which keeps a wide scene's vertical field of view.
    bool uiWide = false;  ///< Screen coordinates span the whole wide frame.
    Group group{};
    float pixelsPerUnit = 1;  ///< Of screen coordinates, along the axis that is stretched more.
};

RECT rectOf(const D3DVIEWPORT9& viewport);

/// Where a transformed draw or a clear lands.
Placement placeOn(const d3d::Surface& target, const D3DVIEWPORT9& viewport);
/// Where a screen-space draw lands.
Placement placeOn(const d3d::Surface& target, Anchor anchor);
/// The target pixels of a rectangle in the target's own units.
Box placeRect(const d3d::Surface& target, const RECT& area);

}  // namespace vantorel::gl
