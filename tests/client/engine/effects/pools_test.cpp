/*
 * Exercises the fixed-size effect pools (explosions, lasers, sparks, smoke, marks and others),
 * then decals, animated textures and the table of effect rows. The fixture initialises the pools
 * and resets the racers, since these are globals that outlive a test. Tests add entries, move the
 * clock by hand and call the draw functions, which both advance and render; they then look at
 * entry fields, render states or a snapshot. A change to when an effect is stepped therefore shows
 * up here as a change in the number of draws.
 */
#include "client/engine/audio/sound.h"
#include "client/engine/effects/animated_textures.h"
#include "client/engine/effects/decals.h"
#include "client/engine/effects/explosions.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/effects/rows.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/engine/effects/sparks.h"
#include "client/engine/render/device_states.h"
#include "client/engine/ui/scrambled_text.h"
#include "client/platform/d3d/d3dx_math.h"
#include "client/runtime/memory.h"
#include "client/state/player_car.h"
#include "support/client.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vantorel {
namespace {

using namespace test;

class Pools : public testing::Test {
protected:
    void SetUp() override {
        startScene();
        initShadows(*theShadows);
        initEffect(*theExplosion);
        initShards(*theShockWave);
        initLineLaser(*theLineLaser);
        initTrails(*theBulletLaser);
        initListCurveLaser(*theCurveLaser);
        initSmoke(*theSmokePuffs);
        initNumbers(*theMissileSmoke);
        initMarksEngineEffect(*theEngineEffect);
        initLights(*theLights);
        client_43fa50(*theMarks);
        initParticles(*theSmoke);
        initParticles(*theSnow);
        initParticles(*theFlash);
        initParticles(*thePlayerSmoke);
        initListAnimatedTextures(*theAnimatedTextures);
        // The racers and rules as earlier tests may have left them.
        app().localSlot = 0;
        app().rules.teamRace = false;
        for (RacerRecord& racer : racers())
            racer.inUse = racer.alive = false;
        // The local racer is the one localSlot points to, so the slot is set first. The loop above
        // has just switched off every racer, this one included.
        localRacer().inUse = localRacer().mapLoaded = true;
    }
};

// The clock moves after each draw, so n draws span (n - 1) * 17 ms and the clock ends 17 ms past
// the last one.
template <class Draw>
void repeat(int times, Draw draw) {
    for (int i = 0; i < times; ++i) {
        draw();
        advanceClock(17);
    }
}

// Counts by walking the active entries, so it works for any pool that activeEntries accepts.
template <class Pool>
auto activeCount(Pool& pool) {
    return std::ranges::distance(activeEntries(pool));
}

// The start function runs once, the draw function once per frame. Both are plain function
// pointers, so the lambdas in the table cannot capture and have to reach their pools through
// globals.
struct Showing {
    const char* name;
    // How far the camera stands from the origin; it also decides how many pixels the effect can
    // cover.
    float distance;
    int frames;
    void (*start)();
    void (*draw)();
};

// The frame counts let an effect grow to a visible size before its snapshot. Some rows also move
// what the effect follows within the draw function, as a trail or a row of sparks needs movement
// to spread out.
const Showing showings[] = {
    {"explosion", 450, 16, [] { playEffectAt(*theExplosion, {}); }, [] { drawEffect(*theExplosion); }},
    {"shock_wave", 100, 8, [] { addShockWave(*theShockWave, {}); }, [] { drawEffect(*theShockWave); }},
    {"bullet_laser", 900, 1,
     [] {
         laserShot(*theBulletLaser, {-200, 0, 0}, {-190, 0, 0}, 0);
     },
     [] { laserShots(*theBulletLaser); }},
    {"curve_laser", 900, 3,
     [] {
         racerAt(1).position = {500, 0, 0};
         addShot(*theCurveLaser, {-500, 0, 0}, racerAt(1).position);
         addBeam(*theLineLaser, {-300, -60, -400}, {300, -60, -400}, BeamKind::Normal);
     },
     [] { updateSparks(*theCurveLaser), drawSkidMarks(*theLineLaser); }},
    {"flash", 50, 41, [] { repeat(8, [] { addSparks(*theFlash, 0); }); }, [] { drawSparks(*theFlash); }},
    {"sparks", 120, 6,
     [] {
         initPool(*theSparks), thePlayerCar->frame = {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}, {}};
     },
     [] { thePlayerCar->frame.position.x += 10, addSpark(*theSparks), drawFlashes(*theSparks); }},
    {"smoke_puffs", 200, 2,
     [] { thePlayerCar->speed = thePlayerCar->topSpeed = 40, addSmokePuff(*theSmokePuffs, {}); },
     [] { drawPuffs(*theSmokePuffs); }},
    {"smoke", 1200, 1, [] { addEffectAt(*theSmoke, {}); }, [] { drawPuffs(*theSmoke); }},
    {"missile_smoke", 700, 25,
     [] {
         // The trail follows racer 1, which the draw function moves by 40 before each of the 25
         // draws, from -550 to 450.
         racerAt(1).position = {-550, 0, 0},
         addTrail(*theMissileSmoke, localRacer().inUse, racerAt(1).position);
     },
     [] { racerAt(1).position.x += 40, drawTrails(*theMissileSmoke); }},
    {"player_smoke", 130, 6, [] { localRacer().speed = 50; }, [] { speedStreaks(*thePlayerSmoke); }},
    {"exhaust", 60, 2,
     [] {
         thePlayerCar->speed = 50,
         theEngineEffect->racers[0] = {{translationMatrix(-9, 0, 0), translationMatrix(9, 0, 0)}, {}, {}};
     },
     [] { drawExhaust(*theEngineEffect); }},
    {"snow", 150, 200, [] {}, [] { drawFlakes(*theSnow, {}, 100); }},
    {"shadow", 60, 1, [] { theShadows->entries[0].orientation = Matrix::identity(); },
     [] { drawShadows(*theShadows); }},
    {"light", 500, 1, [] { client_43d620(*theLights, {}); }, [] { drawLights(*theLights); }},
    {"marks", 400, 5,
     [] {
         addMarker(*theMarks, {-130, 0, 0}, false), racerAt(1).position = {130, 0, 0},
                                                    addMarker(*theMarks, racerAt(1).position, true);
     },
     [] { drawSmokeQuads(*theMarks); }},
};

TEST_F(Pools, EveryPoolShowsWithTheSampleArtAndRestoresTheSharedStates) {
    for (const Showing& showing : showings) {
        SCOPED_TRACE(showing.name);
        showing.start();
        repeat(showing.frames, [&] {
            // Each frame is cleared, so the snapshot below holds the last draw alone.
            beginFrame(Vec3{0, 0.4f, -1} * showing.distance, {}, 0xff3c5064);
            showing.draw();
        });
        const int drawn = countDrawn(snapshot(showing.name), wholeFrame, {0x3c, 0x50, 0x64, 255});
        EXPECT_GT(drawn, 500);
        // The upper bound catches an effect that paints the whole screen.
        EXPECT_LT(drawn, 1024 * 768);
        // Later drawing relies on these shared states. All rows use one device, so a state left
        // behind would also spoil the rows that follow.
        EXPECT_EQ(theDevice->renderState(D3DRS_DESTBLEND), D3DBLEND_INVSRCALPHA);
        EXPECT_EQ(theDevice->renderState(D3DRS_CULLMODE), D3DCULL_CCW);
        EXPECT_TRUE(theDevice->renderState(D3DRS_ZENABLE) && theDevice->renderState(D3DRS_ZWRITEENABLE));
    }
}

TEST_F(Pools, AFailedTextureLoadLeavesTheSlotAsItWas) {
    Ptr32<IDirect3DTexture9> slot = nullptr;
    loadEffectTexture("./Media/Effect/Light.png", slot);
    // Keeps the plain address for comparison and owns nothing.
    IDirect3DTexture9* const first = slot;
    ASSERT_NE(first, nullptr);
    loadEffectTexture("./Media/Effect/NoSuchPicture.png", slot);
    EXPECT_EQ(slot.get(), first);
    loadEffectTexture("./Media/Effect/Snow.png", slot);
    EXPECT_NE(slot.get(), first);
    // The slot holds a raw pointer, so the test has to release the last texture itself.
    safeRelease(slot);

    // An init empties its slots first, so a frame that is not there leaves none.
    ASSERT_NE(theExplosion->textures[3].get(), nullptr);
    initFlipBook(*theExplosion, 200, "./Media/Effect/Explosion/Missing_%d.png");
    EXPECT_TRUE(std::ranges::all_of(theExplosion->textures, [](const auto& frame) { return !frame; }));
    // Missing pictures do not stop the init: the quad is there even with no texture loaded.
    EXPECT_NE(theExplosion->quad.get(), nullptr);
    // Brings the real pictures back into the shared pool.
    initEffect(*theExplosion);
}

TEST_F(Pools, AnExplosionStepsAfterItsIntervalAndFreesItsEntry) {
    // The pool has 100 entries, so the 101st explosion finds none free and is dropped.
    repeat(101, [] { playEffectAt(*theExplosion, {0, 0, -5000}); });
    EXPECT_EQ(activeCount(*theExplosion), 100);

    const SpriteAnimation& first = theExplosion->entries[0];
    drawEffect(*theExplosion);
    advanceClock(25);
    drawEffect(*theExplosion);
    EXPECT_EQ(first.frame, 1);
    // 25 draws 9 ms apart cover 225 ms and leave the entry active; the single wait of 26 ms after
    // them brings the step that frees it.
    repeat(25, [] { advanceClock(9), drawEffect(*theExplosion); });
    EXPECT_TRUE(first.active);
    advanceClock(26);
    drawEffect(*theExplosion);
    EXPECT_FALSE(first.active);
}

TEST_F(Pools, ALaserShotHitsEveryOpponentNearItsHead) {
    app().rules.teamRace = true;
    for (int32_t slot : {1, 2, 3}) {
        racerAt(slot).inUse = racerAt(slot).alive = true;
        racerAt(slot).position = {0, 0, 560};
        // Racer 3 is in team 0 and the others in team 1. Two explosions and two marks for three
        // racers at the same spot show that the team is taken into account.
        racerAt(slot).team = slot == 3 ? 0 : 1;
    }
    laserShot(*theBulletLaser, {}, {0, 0, 10}, 0);
    // No track is in the way, so the range keeps its very large value.
    EXPECT_EQ(theBulletLaser->entries[0].range, 9999999);
    laserShots(*theBulletLaser);
    EXPECT_EQ(activeCount(*theExplosion), 2);
    EXPECT_EQ(activeCount(*theMarks), 2);

    localRacer().mapLoaded = false;
    laserShot(*theBulletLaser, {}, {0, 0, 10}, 0);
    // With mapLoaded off no shot is added. The count of 0 also shows that the first shot is no
    // longer active.
    EXPECT_EQ(activeCount(*theBulletLaser), 0);
}

TEST_F(Pools, AShotsImpactSoundKeepsReadingWhereTheShotMetTheTrack) {
    // Set before initSound so that the sound starts with effects switched on.
    app().sound = {.effectVolume = 1, .musicVolume = 1, .musicOn = true, .effectsOn = true};
    initSound(*theSound);
    laserShot(*theBulletLaser, {}, {0, 0, 10}, 0);
    LaserShot& shot = theBulletLaser->entries[0];
    shot.range = 500;
    // Leaves a short remainder of the range, so the shot gets to its end within the draws below.
    shot.rangeLeft = 50;
    // Worked out beforehand, because drawing changes the entry.
    const Vec3 impact = shot.origin + shot.direction * shot.range;
    laserShots(*theBulletLaser);
    // One more draw after the impact. The channel keeps a pointer to its position, so the ended
    // shot's memory must still hold the impact point when the sound reads it.
    laserShots(*theBulletLaser);
    updateSound(*theSound);

    const SoundChannel* explosion = nullptr;
    for (const SoundChannel& record : theSound->channels)
        if (record.inUse &&
            std::string_view(theSound->slots[record.slot].path.c_str()).ends_with("LaserExplosion.wav"))
            explosion = &record;
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(*explosion->source, impact);
}

TEST_F(Pools, AHomingShotReachesItsTargetAndItsBeamsLastFiftyOneDraws) {
    // Bound to the racer's own position, not a copy: addShot writes to its target, raising y from
    // -3000 to -50.
    Vec3& target = racerAt(1).position = {0, -3000, 1000};
    addShot(*theCurveLaser, {0, 50, 0}, target);
    EXPECT_EQ(target.y, -50);
    repeat(5, [] { updateSparks(*theCurveLaser); });
    EXPECT_EQ(activeCount(*theCurveLaser), 0);

    // Updating the shot leaves beams behind, and their age counts in draws, not in time. After 50
    // draws more than ten remain; the next one ends them all.
    repeat(50, [] { drawSkidMarks(*theLineLaser); });
    EXPECT_GT(theLineLaser->activeCount, 10);
    drawSkidMarks(*theLineLaser);
    EXPECT_EQ(theLineLaser->activeCount, 0);
}

TEST_F(Pools, BeamsLeaveBlendingOnAndBlasterShotsTurnItOff) {
    addBeam(*theLineLaser, {}, {0, 0, 100}, BeamKind::Normal);
    drawSkidMarks(*theLineLaser);
    EXPECT_TRUE(theDevice->renderState(D3DRS_ALPHABLENDENABLE));
    // No shot has been fired in this test, so blending is turned off even when there is nothing to
    // draw.
    laserShots(*theBulletLaser);
    EXPECT_FALSE(theDevice->renderState(D3DRS_ALPHABLENDENABLE));
}

TEST_F(Pools, SparksShowEveryOtherDrawWithTheirColourRounded) {
    // Fills the pool except for entry 0, so addSparks can place one spark there and has to drop
    // the rest.
    for (FlyingSpark& spark : entriesOf(*theFlash) | std::views::drop(1))
        spark.active = true;
    addSparks(*theFlash, 0);
    EXPECT_EQ(activeCount(*theFlash), 1000);
    FlyingSpark& spark = theFlash->entries[0];
    spark.velocity = {};
    spark.colour = {1, 0.25f, 0, 0.5f};
    // Clears the whole pool, after which entry 0 alone is switched on again. No other spark can
    // then write the texture factor.
    clearFlags(*theFlash);
    spark.active = true;

    for (const bool shown : {true, false, true}) {
        // Zeroed before each draw, so a draw that skips the spark is seen as 0.
        theDevice->SetRenderState(D3DRS_TEXTUREFACTOR, 0);
        drawSparks(*theFlash);
        // 0.5 * 255 = 127.5 becomes 0x80 and 0.25 * 255 = 63.75 becomes 0x40; cutting the fraction
        // off would give 0x7f and 0x3f.
        EXPECT_EQ(theDevice->renderState(D3DRS_TEXTUREFACTOR), shown ? 0x80ff4000u : 0u);
    }
}

TEST_F(Pools, PuffsAreThrottledAndTrailsEndWithWhatTheyFollow) {
    addSmokePuff(*theSmokePuffs, {});
    advanceClock(150);
    // 150 ms after the first puff is too soon, so this one is dropped.
    addSmokePuff(*theSmokePuffs, {});
    EXPECT_EQ(activeCount(*theSmokePuffs), 1);

    // The trail watches the flag it is given. Racer 1 is not alive, so the first draw ends it.
    addTrail(*theMissileSmoke, racerAt(1).alive, racerAt(1).position);
    drawTrails(*theMissileSmoke);
    EXPECT_EQ(activeCount(*theMissileSmoke), 0);
}

TEST_F(Pools, ASmokeCloudEndsOnlyOnceItHasFadedBelowNothing) {
    app().frameStep = 1;
    addEffectAt(*theSmoke, {});
    SmokeCloud& cloud = theSmoke->entries[0];
    // A negative alpha by itself does not end a cloud; fading has to be set as well.
    cloud.alpha = -3;
    drawPuffs(*theSmoke);
    EXPECT_TRUE(cloud.active) << "not fading yet";

    cloud.alpha = 2.5f;
    cloud.fading = true;
    // With a frame step of 1 the alpha goes 2.5, 1.5, 0.5, -0.5. The bytes are 1, 0 and 0, and the
    // cloud ends with the draw that takes it below zero, not with the first one that looks
    // invisible.
    for (const uint32_t alphaByte : {1u, 0u, 0u}) {
        EXPECT_TRUE(cloud.active);
        drawPuffs(*theSmoke);
        EXPECT_EQ(theDevice->renderState(D3DRS_TEXTUREFACTOR) >> 24, alphaByte);
    }
    EXPECT_FALSE(cloud.active);
}

TEST_F(Pools, StreaksTakeTheirAlphaFromATimesThirtiethOfTheSpeedAndWrapPast255) {
    app().localSlot = 0;
    beginFrame({0, 0, -100}, {});
    // Negative zero equals zero, so comparing values would miss a rewrite to plain 0. The sign bit
    // is checked below for that reason.
    const float lastAngle = thePlayerSmoke->entries[0].angles[5] = -0.0f;
    // A speed of 30 gives 1 * 40 = 40, and -30 the same, as the sign is dropped. 200 gives 266.7,
    // and 266 - 256 leaves 10.
    for (const auto& [speed, alphaByte] : {std::pair{30.0f, 40u}, {-30.0f, 40u}, {200.0f, 10u}}) {
        localRacer().speed = speed;
        speedStreaks(*thePlayerSmoke);
        EXPECT_EQ(theDevice->renderState(D3DRS_TEXTUREFACTOR), alphaByte << 24 | 0xffffff) << speed;
    }
    EXPECT_TRUE(std::signbit(thePlayerSmoke->entries[0].angles[5])) << "the sixth angle is left alone";
    EXPECT_EQ(thePlayerSmoke->entries[0].angles[5], lastAngle);
}

TEST_F(Pools, ASlotOutsideTheRoomTouchesNoRacerBlock) {
    app().localSlot = avatarSlot;
    // Set so that an unused racer is not the reason why nothing is drawn.
    localRacer().inUse = true;
    beginFrame({0, 0, -100}, {});
    speedStreaks(*thePlayerSmoke);
    drawExhaust(*theEngineEffect);
    EXPECT_EQ(countDrawn(snapshot("no_slot"), wholeFrame), 0);
}

TEST_F(Pools, DecalsShareTheirTextureAndEndAfterTheirLifetime) {
    DecalList& list = *gameNew<DecalList>();
    createVertexBuffer(list, theDevice.get());
    addDecal(list, "missing.png", Matrix::identity(), false, {20, 10}, 0);
    addDecal(list, "missing.png", Matrix::identity(), false, {20, 10}, 1);
    // Both decals name the same file, so they share one entry, even though the picture does not
    // exist.
    EXPECT_EQ(list.textures.size(), 1u);

    beginFrame({0, 0, -100}, {});
    advanceClock(1000);
    drawBillboards(list);
    EXPECT_GT(countDrawn(snapshot("decal"), wholeFrame), 10000);
    EXPECT_EQ(list.decals.size(), 1u);
    gameDelete(&list);
}

TEST_F(Pools, TheDecalQuadIsKeptOnlyForASizeThatMatchesTheKeptOne) {
    DecalList& list = *gameNew<DecalList>();
    createVertexBuffer(list, theDevice.get());
    // The value is copied out before Unlock, after which the locked memory may no longer be read.
    const auto quadWidth = [&] {
        const float x = list.quad->lock<QuadVertex>()[1].position.x;
        list.quad->Unlock();
        return x;
    };
    Decal decal{};
    // A size that shares a side with the one before it leaves the quad alone: {30, 12} shares 30
    // with {30, 10}. {40, 14} shares neither side, so the quad is rebuilt with width 40.
    for (const auto& [size, width] : {std::pair{SIZE{20, 10}, 20.0f},
                                      {SIZE{-1, 10}, 20.0f},
                                      {SIZE{30, 10}, 20.0f},
                                      {SIZE{30, 12}, 20.0f},
                                      {SIZE{40, 14}, 40.0f}}) {
        decal.halfSize = size;
        sizeQuad(list, decal);
        EXPECT_EQ(quadWidth(), width) << size.cx << " by " << size.cy;
    }
    gameDelete(&list);
}

// The file names carry the play mode and the frame number, so "sign_MF10" means frame 0 of the
// entry with play 1.
std::string animatedEntry(int frames, int blend, int play) {
    std::string text =
        format("Frames %d\nBlend %d\nPlay %d\nInterval 10\nMotion 1\nSpeed 0.25\n", frames, blend, play);
    for (int frame = 0; frame < frames; ++frame)
        text += format("sign_MF%d%d_long.png\n", play, frame);
    return text + "\n";
}

TEST_F(Pools, AnimatedTexturesRunBackAndForthAndSetTheirBlendingWhenItChanges) {
    AnimatedTextures& list = *theAnimatedTextures;
    putGameFile("Media/Model/MCD/AniTex0.xxx",
                scrambleLines(animatedEntry(12, 1, 0) + animatedEntry(4, 2, 1) + "End"));
    loadAnimatedTextures(list);
    ASSERT_EQ(list.count, 2);
    // The entry lists 12 frames, but 10 are kept.
    EXPECT_EQ(list.entries[0].frameCount, 10);
    // Makes another entry the current one, so the first use of the additive entry below counts as
    // a change.
    useAnimatedTexture(list, "sign_MF00");

    std::vector<int32_t> shown;
    std::vector<uint32_t> blends;
    repeat(9, [&] {
        useAnimatedTexture(list, "sign_MF10");
        shown.push_back(list.entries[1].frame);
        blends.push_back(theDevice->renderState(D3DRS_DESTBLEND));
        blendByAlpha();
    });
    // 17 ms pass between uses and the interval is 10, so each use can take one step. The run turns
    // at 3 at once but shows 0 twice before going up again.
    EXPECT_EQ(shown, (std::vector{1, 2, 3, 2, 1, 0, 0, 1, 2}));
    // Only the first use of the additive entry sets its blending; what is set between the uses stays.
    EXPECT_EQ(blends.front(), uint32_t{D3DBLEND_DESTALPHA});
    EXPECT_EQ(blends.back(), uint32_t{D3DBLEND_INVSRCALPHA});
    // Nine uses at a speed of 0.25 add up to 2.25 of texture movement.
    EXPECT_EQ(theDevice->transform(D3DTS_TEXTURE0).m[2][0], 2.25f);
}

TEST_F(Pools, AnimatedTextureListsMayBeMissingCutOrTooLong) {
    const auto countOf = [](const std::string& text) {
        putGameFile("Media/Model/MCD/AniTex0.xxx", scrambleLines(text));
        loadAnimatedTextures(*theAnimatedTextures);
        return theAnimatedTextures->count;
    };
    std::string many;
    repeat(60, [&] { many += animatedEntry(1, 1, 0); });
    // 60 entries are offered and the list stops at 50.
    EXPECT_EQ(countOf(many), 50);
    // The second entry claims two billion frames and breaks off, so just the complete one before
    // it counts.
    EXPECT_EQ(countOf(animatedEntry(2, 1, 0) + "Frames 2000000000\nBlend 1\n"), 1);

    removeGameFile("Media/Model/MCD/AniTex0.xxx");
    loadAnimatedTextures(*theAnimatedTextures);
    EXPECT_EQ(theAnimatedTextures->count, 0);
}

}  // namespace
}  // namespace vantorel

namespace vantorel {
namespace {

TEST(EffectRows, AreTheSixtyOfTheTableInItsOrderOnEveryCall) {
    Rows rows;
    addEngineEffects(rows);
    ASSERT_EQ(rows.size(), 60u);
    // The second call appends to the same list, which gives two sets of 60 to compare row by row.
    addEngineEffects(rows);
    ASSERT_EQ(rows.size(), 120u);
    for (size_t i = 0; i < 60; ++i)
        EXPECT_EQ(rows[i].address, rows[60 + i].address) << i;
    // A few positions are pinned with their addresses, so a row added, removed or moved in between
    // shifts at least one of them.
    const std::pair<size_t, uint64_t> placed[] = {{0, 0x419f90},  {1, 0x41a3c0},  {14, 0x5be250},
                                                  {20, 0x5bae40}, {25, 0x5bd9c0}, {32, 0x473e80},
                                                  {59, 0x43b760}};
    for (const auto& [index, address] : placed)
        EXPECT_EQ(rows[index].address, address) << index;
    // The starters and the quad's rows are not the table's.
    for (const Row& row : std::span(rows).first(60))
        EXPECT_NE(row.address, 0x41a2d0u) << row.name;
}

}  // namespace
}  // namespace vantorel
