#pragma once

// The sky, the track and the shadow that the player's car casts on it.

#include "client/state/collision_mesh.h"
#include "client/state/d3d_mesh.h"
#include "client/state/graphics.h"

namespace vantorel {

/// The track as it is drawn, and the texture that holds the car's silhouette from above.
struct ShadowTarget {
    Ptr32<D3DMESH> mesh;
    Matrix world;
    CLIENT_GAP(68, 80);
    Matrix carWorld;
    Matrix lightView;
    Matrix lightProjection;
    Ptr32<ID3DXRenderToSurface> renderer;
    Ptr32<IDirect3DSurface9> surface;
    Ptr32<IDirect3DTexture9> texture;
};
CLIENT_OFFSET(ShadowTarget, renderer, 272);
CLIENT_SIZE(ShadowTarget, 284);

inline constexpr Global<Ptr32<ShadowTarget>> theShadowTarget{0x9e90b8};

void initTarget(ShadowTarget& target, D3DMESH* track);

/// The current map's sky, around the camera.
void drawSky();
/// The track, with fog.
void drawWithLightmap(const ShadowTarget& target);

void renderCarShadow(ShadowTarget& target);
/// Lays the last rendered car shadow on the track.
void projectTexture();

/// The nearest face of the listed subsets along a ray, which it leaves in the track's own space. Without a
/// hit the height is -3000, and distance and normal stay as they are.
void groundHit(const ShadowTarget& target, float& height, float& distance, Vec3& normal, Vec3& origin,
               Vec3& direction, const SubsetList& subsets);

}  // namespace vantorel
