#pragma once

#include "client/host/image.h"
#include "client/platform/d3d/vector_math.h"

namespace vantorel {

/// The world's x and z at two opposite corners of a map's picture.
struct MinimapCorners {
    Vec2 first;  ///< At the picture's top right.
    Vec2 second;
};

struct Minimap {
    CLIENT_GAP(0, 12);
    Vec3 firstCorner;
    Vec3 secondCorner;
};
CLIENT_SIZE(Minimap, 36);

inline constexpr Global<Ptr32<Minimap>> theMinimap{0x9e914c};

inline constexpr int minimapSize = 128;
inline constexpr Vec2 minimapPictureAt{24, 295};

/// The screen point of the first corner. Some maps' pictures are shifted against their corners.
Vec2 minimapOrigin(int32_t mapIndex);
Vec2 minimapPoint(const Minimap& minimap, int32_t mapIndex, Vec3 world);

/// Both draw with the shared sprite, which the caller has begun.
void drawMinimap(Minimap& minimap);
/// The missiles that fly at the player.
void minimapItems(Minimap& minimap);

void describeMinimap(ImageBuilder& image);

}  // namespace vantorel
