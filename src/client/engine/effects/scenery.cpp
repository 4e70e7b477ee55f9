/*
 * Keeps four fixed pools of scenery going: falling snow, a flat shadow under a racer, standing
 * lights and growing rings. The adders take a free entry and drop the request when there is none.
 * Flakes and rings are moved, aged and retired inside their draw functions, so their lives advance
 * only when they are drawn. Shadows have no adder, since the racer's slot picks the entry. The
 * shadow, light and ring pools must be set up here before their first draw.
 */
#include "client/engine/effects/scenery.h"

#include "client/engine/render/device_states.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/runtime/c_runtime.h"
#include "client/state/racers.h"

namespace vantorel {
namespace {

constexpr uint32_t flakeLifetime = 300;  ///< Draws.
constexpr float markerHold = 60;         ///< Frame steps before it fades.
constexpr float markerFade = 4;          ///< Alpha per frame step.

// Spreads the flake over a cube around the centre. With a radius of 200 the remainder runs from 0
// to 399, so each offset lies between -200 and 199.
void addFlake(Snow& pool, Vec3 centre, int32_t radius) {
    SnowFlake* flake = takeFreeEntry(pool);
    if (!flake)
        return;
    flake->age = 0;
    flake->position = centre;
    for (float* coordinate : {&flake->position.x, &flake->position.z, &flake->position.y})
        *coordinate += static_cast<float>(crt::rand() % (2 * radius) - radius);
    // The fall is 0.1 to 0.5 units a draw, in steps of 0.1.
    flake->velocity = {0, static_cast<float>(-(0.1 + 0.1 * (crt::rand() % 5))), 0};
}

bool castsShadow(const RacerRecord& racer) {
    const ShadowOption option = app().shadows;
    return option == ShadowOption::All ||
           (option == ShadowOption::OthersOnly && slotOf(racer) != app().localSlot);
}

}  // namespace

void drawFlakes(Snow& pool, Vec3 centre, int32_t radius) {
    pool.alpha = 255;
    const Billboards quads(pool.quad);
    setRenderStates(
        {{D3DRS_ZWRITEENABLE, false}, {D3DRS_ALPHABLENDENABLE, true}, {D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}});
    theDevice->SetTexture(0, pool.texture);
    // Without a radius there is no place to spread a flake over; the remainder would divide by zero.
    if (radius > 0)
        addFlake(pool, centre, radius);
    setFade(pool.alpha);
    beginFading();
    for (SnowFlake& flake : activeEntries(pool)) {
        // The distance is taken from the local racer, not from the centre. A flake near a corner
        // of the cube can fail it at once: 200 on all three axes is about 346 away. A flake that
        // ends here is still drawn this once.
        flake.active =
            ++flake.age <= flakeLifetime && distance(flake.position, localRacer().position) <= float(radius);
        // In the free view the flakes hang still but go on ageing.
        if (!app().freeView)
            flake.position += flake.velocity;
        quads.draw(flake.position);
    }
    setAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
    endGlow();
}

void initShadows(Shadows& pool) {
    const float s = pool.halfSize = 18;
    clearObjectSlot(pool.texture);
    resetPool(pool);
    loadEffectTexture("./Media/Effect/Shadow.png", pool.texture);
    // The quad lies flat at height 0, 36 units on a side; its two triangles share the diagonal
    // from near left to far right.
    const QuadVertex nearLeft{{-s, 0, -s}, {0, 1}}, farLeft{{-s, 0, s}, {0, 0}};
    const QuadVertex nearRight{{s, 0, -s}, {1, 1}}, farRight{{s, 0, s}, {1, 0}};
    for (BlobShadow& shadow : pool.entries)
        shadow.vertices = {nearLeft, farLeft, farRight, nearLeft, farRight, nearRight};
}

void drawShadows(Shadows& pool) {
    IDirect3DDevice9& device = *theDevice;
    device.SetFVF(QuadVertex::format);
    setRenderStates({{D3DRS_ALPHABLENDENABLE, true}, {D3DRS_ZENABLE, false}, {D3DRS_CULLMODE, D3DCULL_NONE}});
    device.SetTexture(0, pool.texture);
    setColourStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
    setAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
    for (const RacerRecord& racer : racers() | std::views::filter(&RacerRecord::inUse)) {
        const BlobShadow& shadow = pool.entries[slotOf(racer)];
        // Row vectors turn first and move second; swapped, the orientation would swing the shadow
        // around the world's origin.
        device.SetTransform(D3DTS_WORLD, shadow.orientation * translationMatrix(racer.position));
        if (castsShadow(racer))
            device.DrawPrimitiveUP(D3DPT_TRIANGLELIST, 2, shadow.vertices.data(), sizeof(QuadVertex));
    }
    setRenderStates({{D3DRS_CULLMODE, D3DCULL_CCW}, {D3DRS_ZENABLE, true}, {D3DRS_ALPHABLENDENABLE, false}});
    resetWorldTransform();
}

void initLights(Lights& pool) {
    resetPool(pool);
    pool.halfSize = {200, 200};
    createRectQuad(pool.quad, pool.halfSize);
    loadEffectTexture("./Media/Effect/Light.png", pool.texture);
}

void client_43d620(Lights& pool, Vec3 position) {
    if (LightGlow* light = takeFreeEntry(pool))
        light->position = position;
}

void drawLights(Lights& pool) {
    const Billboards quads(pool.quad);
    setRenderStates(
        {{D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}, {D3DRS_ALPHABLENDENABLE, true}, {D3DRS_ZWRITEENABLE, false}});
    theDevice->SetTexture(0, pool.texture);
    for (const LightGlow& light : activeEntries(pool))
        quads.draw(light.position);
    endGlow();
}

void client_43fa50(Marks& pool) {
    resetPool(pool);
    pool.halfSize = {100, 100};
    createRectQuad(pool.quad, pool.halfSize);
    loadEffectTexture("./Media/Effect/shockwave.bmp", pool.texture);
    loadEffectTexture("./Media/Effect/shockwaveRed.png", pool.attachedTexture);
}

void addMarker(Marks& pool, const Vec3& position, bool attached) {
    if (RingMarker* marker = takeFreeEntry(pool)) {
        marker->attached = attached;
        // An attached ring keeps the address, so a temporary must not be passed for it; a loose
        // ring uses the copy below.
        marker->followed = attached ? &position : nullptr;
        marker->position = position;
        marker->scale = attached ? 0.1f : 1.0f;
        marker->age = 0;
        marker->alpha = 255;
    }
}

void drawSmokeQuads(Marks& pool) {
    IDirect3DDevice9& device = *theDevice;
    const Billboards quads(pool.quad);
    setRenderStates(
        {{D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}, {D3DRS_ALPHABLENDENABLE, true}, {D3DRS_ZWRITEENABLE, false}});
    device.SetTexture(0, pool.texture);
    setColourStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE);
    beginFading(D3DTOP_MODULATE2X);
    for (RingMarker& marker : activeEntries(pool)) {
        marker.age += app().frameStep;
        // The ring is drawn at its size from before this draw's growth. It grows per draw, while
        // age and fading follow the frame step.
        const float scale = marker.scale;
        marker.scale += marker.attached ? 0.3f : 0.1f;
        device.SetTexture(0, marker.attached ? pool.attachedTexture : pool.texture);
        quads.place(marker.attached ? *marker.followed : marker.position, scale);
        // Only the alpha of the factor is read; the colour comes from the texture.
        device.SetRenderState(D3DRS_TEXTUREFACTOR, 0xff000000);
        // At one frame step a draw, fading starts at age 61 with alpha 251 and passes below 0 on
        // the 64th fading draw. The clamp matters there, because -1 shifted left by 24 would make
        // the last draw opaque.
        if (marker.age > markerHold) {
            marker.alpha += app().frameStep * -markerFade;
            if (marker.alpha < 0) {
                marker.active = false;
                marker.alpha = 0;
            }
            device.SetRenderState(D3DRS_TEXTUREFACTOR,
                                  static_cast<uint32_t>(static_cast<int32_t>(marker.alpha)) << 24);
        }
        quads.drawPlaced();
    }
    setRenderStates({{D3DRS_ZWRITEENABLE, true},
                     {D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                     {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}});
    setAlphaStage(0, D3DTOP_DISABLE);
    resetWorldTransform();
}

}  // namespace vantorel
