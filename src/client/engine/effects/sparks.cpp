#include "client/engine/effects/sparks.h"

#include "client/engine/render/device_states.h"
#include "client/engine/render/meshes.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/platform/mesh/d3dx_mesh.h"
#include "client/runtime/c_runtime.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

constexpr int sparksPerBurst = 3;
constexpr float sparkLifetime = 200;  ///< Frame steps.
constexpr uint32_t flashMilliseconds = 100;

constexpr Global<Vec3> lastFlashPosition{0x9e97e8};

float randomDrift() {
    return static_cast<float>((crt::rand() % 100 - 50) / 100.0);
}

D3DCOLOR packColour(D3DCOLORVALUE colour) {
    const auto byte = [](float channel) {
        return static_cast<uint32_t>(0.5 + 255.0 * std::clamp(channel, 0.0f, 1.0f));
    };
    return D3DCOLOR_ARGB(byte(colour.a), byte(colour.r), byte(colour.g), byte(colour.b));
}

}  // namespace

void addSparks(Flash& pool, int32_t racer) {
    for (int i = 0; i < sparksPerBurst; ++i)
        if (FlyingSpark* spark = takeFreeEntry(pool))
            *spark = {.active = true,
                      .position = racerAt(racer).position,
                      .velocity = {randomDrift(), randomDrift(), randomDrift()},
                      .age = 0,
                      .blink = 0,
                      .colour = {1, 1, 1, 1}};
}

void drawSparks(Flash& pool) {
    const Billboards quads(pool.quad);
    beginGlow();
    setDepthTest(false);
    setColourStage(0, D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_TFACTOR);
    theDevice->SetTexture(0, pool.texture);
    for (FlyingSpark& spark : activeEntries(pool)) {
        spark.age += app().frameStep;
        spark.active = spark.age <= sparkLifetime;
        spark.position += spark.velocity;
        spark.blink = (spark.blink + 1) % 2;
        if (spark.blink != 0) {
            theDevice->SetRenderState(D3DRS_TEXTUREFACTOR, packColour(spark.colour));
            quads.draw(spark.position);
        }
    }
    setColourStage(0, D3DTOP_SELECTARG1);
    setDepthTest(true);
    endGlow();
}

void initPool(Sparks& pool) {
    resetPool(pool);
    loadDrawableMesh(pool.mesh, "./Media/Model/Skid/Skid.x");
}

void addSpark(Sparks& pool) {
    pool.addedSinceDraw = true;
    SkidFlash* flash = takeFreeEntry(pool);
    if (!flash)
        return;
    const Frame& car = thePlayerCar->frame;
    const Vec3 travel = normalized(car.position - std::exchange(*lastFlashPosition, car.position));
    const Matrix lean = rotationAxis(travel, thePlayerCar->steering * -2);
    flash->world = Matrix::identity();
    flash->world.setAxis(0, transformCoord(car.right, lean));
    flash->world.setAxis(1, transformCoord(car.up, lean));
    flash->world.setAxis(2, travel);
    flash->world.setPosition(car.position);
    flash->addedAt = timeGetTime();
}

void drawFlashes(Sparks& pool) {
    pool.addedSinceDraw = false;
    if (!pool.mesh.subsets || !pool.mesh.deviceMesh)
        return;
    theDevice->SetTexture(0, pool.mesh.textureOf(pool.mesh.subsets[0]));
    beginGlow();
    setDepthTest(true);
    setTwoSided(true);
    for (SkidFlash& flash : activeEntries(pool)) {
        flash.active = timeGetTime() - flash.addedAt <= flashMilliseconds;
        theDevice->SetTransform(D3DTS_WORLD, flash.world);
        pool.mesh.deviceMesh->DrawSubset(0);
    }
    setRenderStates({{D3DRS_ZWRITEENABLE, true}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    setTwoSided(false);
}

}  // namespace vantorel
