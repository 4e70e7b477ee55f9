/*
 * Draws crash puffs, large clouds, trails behind moving things, swirls behind the local racer and
 * the flames at its exhaust. Puffs, clouds and trails come from adders that fill a free entry, and
 * their draw functions age and retire them. Swirls and flames have no adder: they are worked out
 * in each draw from the local racer's slot and speed, the flames also from the gear. The draw
 * functions change the blend and depth states of the device and set them back at their end, which
 * later drawing relies on.
 */
#include "client/engine/effects/smoke.h"

#include "client/engine/render/device_states.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/state/player_car.h"

namespace vantorel {
namespace {

constexpr uint32_t puffGapMilliseconds = 200;
constexpr uint32_t puffStepMilliseconds = 10;
constexpr int32_t puffSteps = 9;
constexpr float cloudHold = 240;          ///< Frame steps before it fades.
constexpr uint32_t trailLifetime = 3600;  ///< Draws.
constexpr int entriesPerRacer = 3;
constexpr int32_t singlePipeKart = 1009;
constexpr float glowSpeed = 38;

constexpr Global<uint32_t> lastPuffTime{0x9e9474};
constexpr Global<int32_t> lastDrawnGear{0x9e9478};

// The oldest position drops off the end: a, b, c with a new n becomes n, a, b. The span must not
// be empty.
void pushFront(std::span<Vec3> history, Vec3 newest) {
    std::shift_right(history.begin(), history.end(), 1);
    history.front() = newest;
}

void drawFlames(const Matrix& facing, IDirect3DVertexBuffer9* quad, IDirect3DTexture9* texture,
                const ExhaustPipes& pipes, float speed, float scale) {
    const Billboards quads(quad, facing);
    theDevice->SetTexture(0, texture);
    // The alpha grows with the speed between limits: 38 gives 161, anything under about 12 gives
    // 50 and anything over about 47 gives 200.
    setFade(static_cast<int32_t>(std::min(200.0f, std::max(50.0f, speed / 60 * 255))));
    if (localRacer().outfit.codes[kartSlot] == singlePipeKart)
        return quads.draw(pipes.single.position(), scale);
    for (const Matrix& pipe : pipes.pair)
        quads.draw(pipe.position(), scale);
}

}  // namespace

void initSmoke(SmokePuffs& pool) {
    resetPool(pool);
    pool.halfSize = {50, 50};
    pool.stepCount = 9;
    createRectQuad(pool.quad, pool.halfSize);
    loadOrSay("./Media/Effect/crash.png", pool.texture);
}

void addSmokePuff(SmokePuffs& pool, Vec3 position, uint32_t value) {
    // The gap is tested first, so a call that comes too early takes no entry. The time is one
    // global for all callers, so two crashes close together give one puff.
    if (SmokePuff* puff = takeStep(*lastPuffTime, puffGapMilliseconds) ? takeFreeEntry(pool) : nullptr) {
        puff->position = position;
        puff->step = 0;
        puff->swell = 0;
        puff->value = value;
    }
}

// Each puff is drawn twice, as a swelling glow and then as a plain quad. At a steady half of the
// top speed, size is 0.5: the glow's scale goes from 0.5 in the first draw to 4.5 in the ninth,
// while the plain quad stays at 0.5.
void drawPuffs(SmokePuffs& pool) {
    const Billboards quads(pool.quad);
    setRenderStates(
        {{D3DRS_ALPHABLENDENABLE, true}, {D3DRS_ZENABLE, false}, {D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}});
    theDevice->SetTexture(0, pool.texture);
    // A car whose top speed is still 0 would scale the puffs without bound; they stay unseen instead.
    const PlayerCar& car = *thePlayerCar;
    const float size = car.topSpeed != 0 ? car.speed / car.topSpeed : 0;
    for (SmokePuff& puff : activeEntries(pool)) {
        puff.swell += 0.5f;
        quads.draw(puff.position, puff.swell * (2 * size));
    }
    setRenderStates({{D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    // Puffs retire in this second pass; doing it in the first would lose the plain quad of their
    // last draw. A draw takes one step at most, so a puff lasts nine draws or more.
    for (SmokePuff& puff : activeEntries(pool)) {
        quads.draw(puff.position, size);
        if (takeStep(puff.steppedAt, puffStepMilliseconds) && ++puff.step == puffSteps)
            puff.active = false;
    }
    setRenderStates({{D3DRS_ZENABLE, true}, {D3DRS_ALPHABLENDENABLE, false}});
    resetWorldTransform();
}

void addEffectAt(Smoke& pool, Vec3 position) {
    if (SmokeCloud* cloud = takeFreeEntry(pool)) {
        cloud->position = position;
        cloud->alpha = 255;
        cloud->age = 0;
        cloud->fading = false;
    }
}

void drawPuffs(Smoke& pool) {
    const Billboards quads(pool.quad);
    setRenderStates(
        {{D3DRS_ZWRITEENABLE, false}, {D3DRS_ALPHABLENDENABLE, true}, {D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}});
    theDevice->SetTexture(0, pool.texture);
    beginFading();
    for (SmokeCloud& cloud : activeEntries(pool)) {
        cloud.age += app().frameStep;
        // At one frame step a draw, the cloud holds for 240 draws, then loses 1 alpha a draw and
        // ends on draw 496, when the alpha falls below 0.
        if (cloud.age > cloudHold)
            cloud.fading = true;
        if (cloud.fading) {
            cloud.alpha -= app().frameStep;
            if (cloud.alpha < 0)
                cloud.active = false;
        }
        // A cloud that falls below -1 in its last draw would give an alpha byte near 255 and flash opaque.
        setFade(std::max(static_cast<int32_t>(cloud.alpha), 0));
        quads.draw(cloud.position);
    }
    setAlphaStage(0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_CURRENT);
    setRenderStates({{D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                     {D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_ZWRITEENABLE, true}});
    resetWorldTransform();
}

void initNumbers(MissileSmoke& pool) {
    resetPool(pool);
    loadEffectFrames("./Media/Effect/Smoke/smoke%d.png", pool.textures);
    createQuad(pool.quad, 50);
}

void addTrail(MissileSmoke& pool, const bool& alive, const Vec3& position) {
    if (SmokeTrail* trail = takeFreeEntry(pool)) {
        // Starting every point at the current position keeps the quads together at first; points
        // left from the entry's last use would draw smoke elsewhere.
        std::ranges::fill(trail->history, position);
        trail->followedAlive = &alive;
        trail->followed = &position;
        trail->age = 0;
    }
}

void drawTrails(MissileSmoke& pool) {
    const Billboards quads(pool.quad);
    setRenderStates({{D3DRS_ZWRITEENABLE, false}, {D3DRS_ALPHABLENDENABLE, true}});
    setAlphaStage(0, D3DTOP_MODULATE4X, D3DTA_TEXTURE, D3DTA_CURRENT);
    setRenderStates({{D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}});
    for (SmokeTrail& trail : activeEntries(pool)) {
        // A trail that ends here is still moved and drawn below, so the followed position is read
        // once more after the flag is cleared and must still be valid then.
        trail.active = ++trail.age <= trailLifetime && *trail.followedAlive;
        pushFront(trail.history, *trail.followed);
        for (int i = 0; i < trailLength; ++i) {
            // Frame and history share the index, so the newest point shows the first frame and the
            // oldest the last; this makes the smoke age along the trail.
            theDevice->SetTexture(0, pool.textures[i]);
            quads.draw(trail.history[i]);
        }
    }
    setRenderStates({{D3DRS_ALPHABLENDENABLE, false}, {D3DRS_ZWRITEENABLE, true}});
    setAlphaStage(0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_CURRENT);
    setRenderStates({{D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    resetWorldTransform();
}

void speedStreaks(PlayerSmoke& pool) {
    constexpr float spin[] = {0.5f, -0.4f, 0.3f, -0.2f, 0.1f};  ///< The last angle stays as it is.
    constexpr int streaks = 6;
    // The avatar's slot lies past the racers' streaks, which its index would overrun.
    if (!isRacerSlot(app().localSlot))
        return;
    // Slot 2 uses entry 6, and eight slots of three make up the 24 entries.
    SpeedStreak& streak = pool.entries[app().localSlot * entriesPerRacer];
    const Billboards quads(pool.quad);
    theDevice->SetTexture(0, pool.texture);
    beginFading();
    setRenderStates({{D3DRS_ZENABLE, false},
                     {D3DRS_ALPHABLENDENABLE, true},
                     {D3DRS_ZWRITEENABLE, false},
                     {D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}});
    pushFront(streak.history, localRacer().position);
    for (size_t i = 0; i < std::size(spin); ++i)
        streak.angles[i] += spin[i];
    // Past 255 the alpha wraps round, as it always has.
    constexpr float thirtieth = 1.0f / 30;
    // The sign is dropped so that a negative speed shows the swirls too. A speed of 60 gives alpha
    // 80.
    setFade(static_cast<int32_t>(std::abs(localRacer().speed) * thirtieth * 40));
    for (int i = 0; i < streaks; ++i)
        quads.draw(streak.history[i], rotationZ(streak.angles[i]));
    setRenderStates({{D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                     {D3DRS_ZENABLE, true},
                     {D3DRS_ZWRITEENABLE, true}});
    endFading();
    resetWorldTransform();
}

void initMarksEngineEffect(EngineEffect& effect) {
    effect.count = 4;
    std::fill_n(effect.racers, effect.count, ExhaustPipes{});
    loadEffectTexture("./Media/Effect/shockwave.png", effect.flameTexture);
    loadEffectTexture("./Media/Effect/engineEffect.png", effect.glowTexture);
    createQuad(effect.flameQuad, 5);
    createQuad(effect.glowQuad, 15);
}

void drawExhaust(EngineEffect& effect) {
    // The avatar's slot lies past the racer blocks, which its index would read beyond.
    if (!isRacerSlot(app().localSlot))
        return;
    theDevice->SetFVF(QuadVertex::format);
    setRenderStates({{D3DRS_ZENABLE, false},
                     {D3DRS_ZWRITEENABLE, false},
                     {D3DRS_ALPHABLENDENABLE, true},
                     {D3DRS_DESTBLEND, D3DBLEND_DESTALPHA}});
    beginFading(D3DTOP_MODULATE2X);
    // The inverse of the view holds the camera's axes, which turn the quads towards the viewer. It
    // is the same for every flame, so it is worked out once.
    const Matrix facing = inverted(theDevice->transform(D3DTS_VIEW));
    if (localRacer().inUse) {
        const ExhaustPipes& pipes = effect.racers[app().localSlot];
        // The exchange stores the current gear and hands back the one from the previous draw, so a
        // shift from 2 to 3 triples the flame for a single draw and a shift down leaves it as it
        // is.
        const bool shiftedUp = std::exchange(*lastDrawnGear, app().gear) < app().gear;
        drawFlames(facing, effect.flameQuad, effect.flameTexture, pipes, thePlayerCar->speed,
                   shiftedUp ? 3 : 1);
        if (localRacer().speed > glowSpeed)
            drawFlames(facing, effect.glowQuad, effect.glowTexture, pipes, localRacer().speed, 1);
    }
    endFading();
    setRenderStates({{D3DRS_ZWRITEENABLE, true},
                     {D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                     {D3DRS_ZENABLE, true}});
    resetWorldTransform();
}

}  // namespace vantorel
