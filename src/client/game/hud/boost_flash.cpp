/*
 * Draws an animated flame mesh at the local player's car while it boosts. loadDigits fills the
 * mesh and the pictures once, and drawBoostFlash then sets blending states, draws and puts the
 * states back. Each racer slot has its own animation record, of which the drawing uses the local
 * one.
 */
#include "client/game/hud/boost_flash.h"

#include "client/engine/effects/effect_pool.h"
#include "client/engine/render/device_states.h"
#include "client/engine/render/meshes.h"
#include "client/platform/mesh/d3dx_mesh.h"

namespace vantorel {

// Has to run before the first drawing, because drawFlame divides by pictureCount.
void loadDigits(BoostFlash& flash) {
    flash.pictureCount = static_cast<int32_t>(std::size(flash.pictures));
    std::ranges::fill(flash.pictures, nullptr);
    std::ranges::fill(flash.racers, BoostFlash::Animation{});
    client::loadEffectMesh(flash.mesh, "./Media/Model/booster/booster.x", 1);
    cloneEffectMesh(flash.mesh);
    loadEffectFrames("./Media/Effect/Booster/Eft_Ql_PGS%d.png", flash.pictures);
}

namespace {

void drawFlame(BoostFlash& flash, const App& game) {
    // Without its model the subsets would be drawn through a null mesh.
    if (!flash.mesh.deviceMesh)
        return;
    BoostFlash::Animation& animation = flash.racers[game.localSlot];
    theDevice->SetTransform(D3DTS_WORLD, localRacer().world);
    for (uint32_t subset = 0; subset < flash.mesh.subsetCount; ++subset) {
        // The remainder wraps the 11 pictures: after 10 comes 0.
        if (takeStep(animation.steppedAt, 50))
            animation.picture = (animation.picture + 1) % flash.pictureCount;
        theDevice->SetTexture(0, flash.pictures[animation.picture]);
        flash.mesh.deviceMesh->DrawSubset(subset);
    }
}

}  // namespace

void drawBoostFlash(BoostFlash& flash) {
    App& game = app();
    setRenderStates({{D3DRS_CULLMODE, D3DCULL_NONE},
                     {D3DRS_ALPHABLENDENABLE, true},
                     {D3DRS_DESTBLEND, D3DBLEND_DESTALPHA},
                     {D3DRS_ZWRITEENABLE, false}});
    if (localRacer().inUse && game.boosting) {
        // Drawing also changes the game's state here: the gear is held at the top in each frame of
        // the boost.
        game.gear = topGear;
        drawFlame(flash, game);
    }
    // Runs whether or not a flame was drawn, since the states above were changed in either case.
    resetWorldTransform();
    setRenderStates({{D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                     {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                     {D3DRS_CULLMODE, D3DCULL_CCW},
                     {D3DRS_ZWRITEENABLE, true}});
}

}  // namespace vantorel
