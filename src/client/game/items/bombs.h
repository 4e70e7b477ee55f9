#pragma once

#include "client/state/graphics.h"

namespace vantorel {

/// A wall of ice that waits on the road.
struct Bomb {
    bool active;
    bool friendly;
    Vec3 position;
    int32_t dropper;  ///< A racer slot.
    int32_t target;   ///< Of the item attack; a bomb hits whoever comes.
    CLIENT_GAP(24, 28);
    uint32_t cleared;  ///< Zeroed with each bomb; nothing reads it.
    uint32_t placedAt;
    bool armed;
    float flicker;
};
CLIENT_SIZE(Bomb, 44);

struct Hits {
    Ptr32<IDirect3DTexture9> friendlyTexture;
    Ptr32<IDirect3DTexture9> hostileTexture;
    Ptr32<IDirect3DVertexBuffer9> quad;
    Bomb entries[20];
    Vec2 halfSize;
    CLIENT_GAP(900, 904);
    int32_t capacity;
};
CLIENT_SIZE(Hits, 908);

inline constexpr Global<Ptr32<Hits>> theHits{0x9e9120};

void initQuad(Hits& bombs);
void addHit(Hits& bombs, int32_t dropper, int32_t target, Vec3 position);
/// Draws the bombs, sets them off and ages them. The rear mirror's pass runs it, so while the mirror is
/// hidden the bombs lie still.
void drawBombs(Hits& bombs);

}  // namespace vantorel
