/*
 * Runs two pools of light effects: blinking sparks that fly off a racer, and short flashes laid
 * along the path of the player's car. The draw functions age the entries, sparks by frame steps
 * and flashes by milliseconds, and retire those that run out. The flashes also share the last
 * position through a global, so each one points away from where the previous one was made.
 */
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
/// Bit 0 tells that the last position has been made.
constexpr Global<uint32_t> lastFlashPositionGuard{0x9e97f4};

// Gives -0.5 to 0.49 in steps of 0.01.
float randomDrift() {
    return static_cast<float>((crt::rand() % 100 - 50) / 100.0);
}

D3DCOLOR packColour(D3DCOLORVALUE colour) {
    const auto byte = [](float channel) -> uint32_t {
        if (channel >= 1)
            return 255;
        if (channel <= 0)
            return 0;
        // Adding 0.5 rounds to the nearest, so a channel of 0.5 gives 128. The limits above keep a
        // channel from spilling into its neighbour.
        return static_cast<uint32_t>(0.5 + 255.0 * channel);
    };
    return D3DCOLOR_ARGB(byte(colour.a), byte(colour.r), byte(colour.g), byte(colour.b));
}

}  // namespace

void addSparks(Flash& pool, int32_t racer) {
    // A burst comes out short when the pool fills up. The whole entry is assigned, so active has
    // to be listed or it would become false.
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
    IDirect3DDevice9& device = *theDevice;
    device.SetFVF(QuadVertex::format);
    device.SetStreamSource(0, pool.quad, 0, sizeof(QuadVertex));
    setRenderStates(
        {{D3DRS_ZENABLE, false}, {D3DRS_ALPHABLENDENABLE, true}, {D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}});
    device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE4X);
    Matrix facing = inverted(device.transform(D3DTS_VIEW));
    device.SetTexture(0, pool.texture);
    for (FlyingSpark& spark : activeEntries(pool)) {
        spark.age += app().frameStep;
        if (spark.age > sparkLifetime)
            spark.active = false;
        spark.position += spark.velocity;
        // Only the position changes, so one camera-facing matrix serves every spark.
        facing.setPosition(spark.position);
        device.SetTransform(D3DTS_WORLD, facing);
        // blink goes to 1, then to 2 and back to 0, so a spark shows in its first draw and then in
        // every other one. Movement and ageing come before this and go on while it is hidden.
        if (++spark.blink == 2) {
            spark.blink = 0;
            continue;
        }
        device.SetRenderState(D3DRS_TEXTUREFACTOR, packColour(spark.colour));
        device.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
    }
    setRenderStates(
        {{D3DRS_ALPHABLENDENABLE, false}, {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_ZENABLE, true}});
    device.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device.SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    resetWorldTransform();
}

void initPool(Sparks& pool) {
    resetPool(pool);
    loadDrawableMesh(pool.mesh, "./Media/Model/Skid/Skid.x");
}

void addSpark(Sparks& pool) {
    // Set before an entry is sought, so it records the call even when the pool is full.
    pool.addedSinceDraw = true;
    SkidFlash* flash = takeFreeEntry(pool);
    if (!flash)
        return;
    *lastFlashPositionGuard |= 1;
    const Frame& car = thePlayerCar->frame;
    // The exchange stores the new position and returns the old one, so travel is the direction
    // since the last flash that got an entry.
    const Vec3 travel = normalized(car.position - std::exchange(*lastFlashPosition, car.position));
    const Matrix lean = rotationAxis(travel, thePlayerCar->steering * -2);
    // The fourth column is never written: it keeps the zeros of the pool's start.
    flash->world.setAxis(0, transformCoord(car.right, lean));
    flash->world.setAxis(1, transformCoord(car.up, lean));
    // The path gives the third axis while right and up come from the car, so in a drift the three
    // need not be at right angles.
    flash->world.setAxis(2, travel);
    flash->world.setPosition(car.position);
    flash->world.m[3][3] = 1;
    flash->addedAt = timeGetTime();
}

void drawFlashes(Sparks& pool) {
    pool.addedSinceDraw = false;
    // A mesh whose copy for the device failed keeps its subsets: drawing would call a null mesh.
    if (!pool.mesh.subsets || !pool.mesh.deviceMesh)
        return;
    theDevice->SetTexture(0, pool.mesh.textureOf(pool.mesh.subsets[0]));
    setRenderStates({{D3DRS_DESTBLEND, D3DBLEND_DESTALPHA},
                     {D3DRS_ALPHABLENDENABLE, true},
                     {D3DRS_ZENABLE, true},
                     {D3DRS_ZWRITEENABLE, false},
                     {D3DRS_CULLMODE, D3DCULL_NONE}});
    for (SkidFlash& flash : activeEntries(pool)) {
        // Unsigned subtraction stays right when the millisecond clock wraps: added at 0xfffffff0
        // and drawn at 0x14 gives 36.
        if (timeGetTime() - flash.addedAt > flashMilliseconds)
            flash.active = false;
        theDevice->SetTransform(D3DTS_WORLD, flash.world);
        pool.mesh.deviceMesh->DrawSubset(0);
    }
    // Blending stays on, and the world transform is the last flash's.
    setRenderStates({{D3DRS_ZENABLE, true},
                     {D3DRS_ZWRITEENABLE, true},
                     {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                     {D3DRS_CULLMODE, D3DCULL_CCW}});
}

}  // namespace vantorel
