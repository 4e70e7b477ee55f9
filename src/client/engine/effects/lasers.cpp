/*
 * Runs three pools: straight shots, homing shots and the fading beams that homing shots leave
 * behind. A straight shot measures its range to the track once, when it is fired; laserShots then
 * moves, draws and tests it until age, track or a racer ends it. A homing shot has no drawing of
 * its own here: updateSparks moves it, and each step adds a beam to theLineLaser, which
 * drawSkidMarks draws and ages. Each pool's init must come first, and theLineLaser must be ready
 * before homing shots move.
 */
#include "client/engine/effects/lasers.h"

#include "client/engine/assets/textures.h"
#include "client/engine/audio/sound.h"
#include "client/engine/collision/collision.h"
#include "client/engine/collision/picking.h"
#include "client/engine/effects/explosions.h"
#include "client/engine/effects/rows.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/render/device_states.h"
#include "client/engine/render/scene.h"
#include "client/state/game_client.h"
#include "client/state/racers.h"

#include <cmath>

namespace vantorel {
namespace {

constexpr float shotSpeed = 100;        ///< Per frame step.
constexpr float shotLifetime = 100;     ///< Frame steps.
constexpr float arrivalDistance = 100;  ///< Of a homing shot from its target.
/// A racer is hit inside the largest float below 100.
constexpr double racerHitDistance = 99.99999618530273;
constexpr float endlessRange = 9999999;
constexpr int32_t laserCrashKind = 102;

constexpr float beamLifetime = 50;  ///< Draws.
constexpr int32_t beamFade = 5;

constexpr int homingStepsPerFrame = 4;

constexpr Global<bool> blasterSoundAlive{0x9e5503};
constexpr Global<bool> impactSoundAlive{0x9e5504};
constexpr Global<bool> missSoundAlive{0x9e556c};

/// Where the last shot met the track. The sound record reads its source every frame while it plays,
/// so the point must outlive the call: a local there left the record reading a dead stack frame.
Vec3 impactPoint{};

// Beam vertices are already world positions, so a world transform left by an earlier draw would
// shift them.
void beginBeams() {
    resetWorldTransform();
    theDevice->SetFVF(QuadVertex::format);
}

void drawBeam(const BeamVertices& vertices) {
    theDevice->DrawPrimitiveUP(D3DPT_TRIANGLELIST, uint32_t(vertices.size() / 3), vertices.data(),
                               sizeof(QuadVertex));
}

// The sound gets the address of `position`, so callers pass a racer's field or impactPoint, not a
// temporary.
void playShotSound(std::string_view name, Global<bool> alive, const Vec3& position) {
    playSound(*theSound, alive.get(), false, &position, false, 100, 10000, StreamKind::Positional, name,
              SoundClass::Effect);
}

float rangeToTrack(Vec3 origin, Vec3 direction) {
    SubsetList subsets{};
    // A track without a ground mesh has nothing to search: the search would read through a null pointer.
    if (theShadowTarget->mesh)
        hitSubsets(origin, direction, subsets, Matrix::identity(), *theShadowTarget->mesh);
    float height = 0;
    float range = 0;
    Vec3 normal{};
    groundHit(*theShadowTarget, height, range, normal, origin, direction, subsets);
    // A range below 1 counts as no hit, which also covers a range still at its starting 0: 0.5
    // becomes endlessRange, 1 stays 1.
    return range < 1 ? endlessRange : range;
}

void endAtTrack(LaserShot& shot) {
    shot.active = false;
    impactPoint = shot.origin + shot.direction * shot.range;
    client::client_473df0(*theShockWave, impactPoint);
    playShotSound("MiniGame/LaserExplosion.wav", impactSoundAlive, impactPoint);
}

void fly(LaserShot& shot) {
    shot.age += app().frameStep;
    shot.active = shot.age <= shotLifetime;
    shot.rangeLeft -= shotSpeed;
    if (shot.rangeLeft < 0)
        endAtTrack(shot);

    const Vec3 move = shot.direction * (shotSpeed * app().frameStep);
    shot.tail += move;
    shot.head += move;
    for (QuadVertex& vertex : shot.vertices)
        vertex.position += move;
}

void hitRacers(LaserShot& shot) {
    for (const RacerRecord& racer : racers()) {
        const bool teamMate = app().rules.teamRace && racer.team == racerAt(shot.shooter).team;
        const Vec3 apart = racer.position - shot.head;
        if (!racer.inUse || !racer.alive || teamMate ||
            std::sqrt(double{dot(apart, apart)}) >= racerHitDistance)
            continue;
        // The loop goes on after a hit, so one shot can strike several racers near its head.
        shot.active = false;
        playEffectAt(*theExplosion, shot.head);
        addMarker(*theMarks, shot.head, false);
        // Only the client whose own racer fired reports the crash; elsewhere the hit is just
        // shown.
        if (shot.shooter == app().localSlot && app().netMode)
            client::sendCrashReport(gameClient(), laserCrashKind, shot.shooter, slotOf(racer));
    }
}

void announceMiss() {
    constexpr int32_t missWord = 8;
    client::addEffect(*theWordEffects, &localRacer().position, 1, missWord);
    playPlainSound("WAV/Missed.wav", missSoundAlive.get());
}

void home(const CurveLaser& pool, HomingShot& shot) {
    shot.lift = shot.lift > 0 ? shot.lift - 0.01f : 0;
    shot.position += shot.direction * pool.speed + shot.liftDirection * shot.lift;
    // The exchange returns where the last step ended and stores the new position, so each beam
    // starts where the one before it stopped.
    addBeam(*theLineLaser, std::exchange(shot.previous, shot.position), shot.position, BeamKind::Red);

    const Vec3 target = *shot.target;
    shot.direction = normalized(target - shot.position);
    if (distance(target, shot.position) >= arrivalDistance)
        return;
    addBeam(*theLineLaser, shot.position, target, BeamKind::Red);
    shot.active = false;
    if (pool.announceMiss)
        announceMiss();
}

}  // namespace

// Both sides come from cross products with the line. From the origin to {0, 0, 100} with half
// width 10, `level` is {1, 0, 0}: the first quad reaches 10 up and down, the second 10 to each
// side. A vertical line has a zero product with the y axis, which leaves no side direction.
BeamVertices beamBetween(Vec3 from, Vec3 to, float halfWidth) {
    const Vec3 along = to - from;
    const Vec3 level = normalized(cross({0, 1, 0}, along));
    BeamVertices vertices;
    auto out = vertices.begin();
    for (Vec3 side : {normalized(cross(along, level)) * halfWidth, level * halfWidth}) {
        const QuadVertex corners[] = {
            {from - side, {0, 1}}, {from + side, {0, 0}}, {to + side, {1, 0}}, {to - side, {1, 1}}};
        for (int corner : {0, 1, 2, 0, 2, 3})
            *out++ = corners[corner];
    }
    return vertices;
}

void initTrails(BulletLaser& pool) {
    pool.halfWidth = 20;
    pool.texture = nullptr;
    // entriesOf spans `capacity` entries, so this must be set before the fill below.
    pool.capacity = static_cast<int32_t>(std::size(pool.entries));
    loadTextureFromFile(theDevice.get(), "./Media/Effect/Laser2.png", pool.texture);
    std::ranges::fill(entriesOf(pool), LaserShot{});
    loadTextureFromFile(theDevice.get(), "./Media/Effect/PingPong.png", pool.ballTexture);
    createQuad(pool.ballQuad, 25);
}

void laserShot(BulletLaser& pool, Vec3 from, Vec3 towards, int32_t shooter) {
    // The map is checked first because takeFreeEntry marks the entry active at once; a shot
    // refused afterwards would stay in the pool half set.
    LaserShot* shot = localRacer().mapLoaded ? takeFreeEntry(pool) : nullptr;
    if (!shot)
        return;
    shot->shooter = shooter;
    shot->direction = normalized(towards - from);
    // The beam is longer than the aim. From 0 towards 100 on one axis, the tail lies at -230 and
    // the head at 500, and the range counts from the tail.
    shot->origin = shot->tail = from - shot->direction * 230;
    shot->head = towards + shot->direction * 400;
    shot->age = 0;
    shot->range = shot->rangeLeft = rangeToTrack(shot->origin, shot->direction);
    playShotSound("MiniGame/Blaster.wav", blasterSoundAlive, racerAt(shooter).position);
    shot->vertices = beamBetween(shot->tail, shot->head, pool.halfWidth);
}

void laserShots(BulletLaser& pool) {
    beginBeams();
    theDevice->SetTexture(0, pool.texture);
    beginGlow();
    setTwoSided(true);
    for (LaserShot& shot : activeEntries(pool)) {
        // This may end the shot, but it is still drawn and tested against racers in this pass; the
        // filter drops it in the next.
        fly(shot);
        drawBeam(shot.vertices);
        hitRacers(shot);
    }
    // The ball texture and its quad stay bound for whoever draws next.
    theDevice->SetTexture(0, pool.ballTexture);
    theDevice->SetFVF(QuadVertex::format);
    // DrawPrimitiveUP clears stream 0, so the quad has to be bound after the beams.
    theDevice->SetStreamSource(0, pool.ballQuad, 0, sizeof(QuadVertex));
    resetWorldTransform();
    setRenderStates({{D3DRS_ZWRITEENABLE, true},
                     {D3DRS_ALPHABLENDENABLE, false},
                     {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}});
    setTwoSided(false);
}

void initLineLaser(LineLaser& pool) {
    pool.capacity = static_cast<int32_t>(std::size(pool.entries));
    pool.activeCount = 0;
    pool.normalTexture = nullptr;
    loadOrSay("./Media/Effect/Laser.png", pool.normalTexture);
    loadOrSay("./Media/Effect/RedLaser.png", pool.redTexture);
    std::ranges::fill(pool.entries, Beam{});
}

void addBeam(LineLaser& pool, Vec3 from, Vec3 to, BeamKind kind) {
    Beam* beam = takeFreeEntry(pool);
    if (!beam)
        return;
    ++pool.activeCount;
    // For any other kind the width stays what an earlier beam set, just as drawSkidMarks leaves
    // the texture alone.
    if (kind <= BeamKind::Normal)
        pool.halfWidth = 10;
    *beam = {.active = true,
             .from = from,
             .to = to,
             .alpha = 255,
             .vertices = beamBetween(from, to, pool.halfWidth),
             .age = 0,
             .kind = kind};
}

void drawSkidMarks(LineLaser& pool) {
    beginBeams();
    // The beams stay blended after the pass: whatever draws next sets its own blending.
    setRenderStates({{D3DRS_DESTBLEND, D3DBLEND_DESTALPHA},
                     {D3DRS_ALPHABLENDENABLE, true},
                     {D3DRS_ZENABLE, true},
                     {D3DRS_ZWRITEENABLE, false},
                     {D3DRS_CULLMODE, D3DCULL_NONE}});
    theDevice->SetTexture(0, pool.normalTexture);
    beginFading();
    // The beam textures are loaded with a single level, so there are no smaller ones to filter
    // between.
    theDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_NONE);
    for (Beam& beam : activeEntries(pool)) {
        if (beam.kind <= BeamKind::Normal)
            theDevice->SetTexture(0, beam.kind == BeamKind::Red ? pool.redTexture : pool.normalTexture);
        setFade(beam.alpha);
        drawBeam(beam.vertices);
        beam.age += 1;
        // Starting at 255, alpha loses 5 a draw: draw 51 still shows 5, then alpha reaches 0 just
        // as age 51 passes beamLifetime and the entry is freed.
        if (beam.age > 0 && beam.alpha != 0)
            beam.alpha -= beamFade;
        if (beam.age > beamLifetime) {
            --pool.activeCount;
            beam.active = false;
        }
    }
    theDevice->SetSamplerState(0, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
    endFading();
    setRenderStates({{D3DRS_ZENABLE, true},
                     {D3DRS_ZWRITEENABLE, true},
                     {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                     {D3DRS_CULLMODE, D3DCULL_CCW}});
}

void initListCurveLaser(CurveLaser& pool) {
    pool.announceMiss = false;
    pool.capacity = static_cast<int32_t>(std::size(pool.entries));
    pool.speed = 100;
    std::ranges::fill(pool.entries, HomingShot{});
}

void addShot(CurveLaser& pool, Vec3 from, Vec3& target) {
    // This writes to the caller's own point. With a start height of 300 the target goes to 200, so
    // the shot heads downwards.
    if (target.y == noGround)
        target.y = from.y - 100;
    if (HomingShot* shot = takeFreeEntry(pool)) {
        // Both start at `from`, so that the first beam begins there and not where the entry's last
        // shot ended.
        shot->previous = shot->position = from;
        shot->lift = 50;
        shot->liftDirection = {0, 1, 0};
        shot->direction = normalized(target - from);
        shot->target = &target;
    }
}

void updateSparks(CurveLaser& pool) {
    // `active` is tested before each step, so a shot that arrives in its second step skips the
    // other two.
    for (HomingShot& shot : entriesOf(pool))
        for (int step = 0; step < homingStepsPerFrame && shot.active; ++step)
            home(pool, shot);
}

void describeLasers(ImageBuilder& image) {
    // These are the flags that the shot and miss sounds hand to the sound player; they start out
    // true.
    for (Global<bool> alive : {blasterSoundAlive, impactSoundAlive, missSoundAlive})
        image.set(alive, true);
}

}  // namespace vantorel
