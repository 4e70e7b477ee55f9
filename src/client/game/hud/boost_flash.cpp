#include "client/game/hud/boost_flash.h"

#include "client/engine/effects/effect_pool.h"
#include "client/engine/render/device_states.h"
#include "client/engine/render/meshes.h"
#include "client/platform/mesh/d3dx_mesh.h"

namespace vantorel {

void loadDigits(BoostFlash& flash) {
    flash.pictureCount = static_cast<int32_t>(std::size(flash.pictures));
    std::ranges::fill(flash.racers, BoostFlash::Animation{});
    loadDrawableMesh(flash.mesh, "./Media/Model/booster/booster.x");
    loadEffectFrames("./Media/Effect/Booster/Eft_Ql_PGS%d.png", flash.pictures);
}

void drawBoostFlash(BoostFlash& flash) {
    App& game = app();
    if (!localRacer().inUse || !game.boosting)
        return;
    game.gear = topGear;
    if (!flash.mesh.deviceMesh)
        return;

    BoostFlash::Animation& animation = flash.racers[game.localSlot];
    if (takeStep(animation.steppedAt, 50))
        animation.picture = (animation.picture + 1) % flash.pictureCount;

    setTwoSided(true);
    blendByAlpha();
    beginGlow();
    theDevice->SetTransform(D3DTS_WORLD, localRacer().world);
    theDevice->SetTexture(0, flash.pictures[animation.picture]);
    for (uint32_t subset = 0; subset < flash.mesh.subsetCount; ++subset)
        flash.mesh.deviceMesh->DrawSubset(subset);
    endGlow();
    setTwoSided(false);
}

}  // namespace vantorel
