/*
 * Plays, draws and presents one frame of the race. raceFrame sets the order: mirror choice and
 * frame rate, racers and camera, the world, the driving logic, the overlay, then Present and the
 * mirror's picture. Driving input thus comes after the world is drawn and shows from the next
 * frame on. The frame step is worked out about once a second and kept in the App in between.
 */
#include "client/game/shell/race_frame.h"

#include "client/engine/audio/sound.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/collision/regions.h"
#include "client/engine/effects/explosions.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/effects/particles.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/engine/effects/sparks.h"
#include "client/engine/render/device_states.h"
#include "client/engine/render/scene.h"
#include "client/game/chat/chat.h"
#include "client/game/driving/camera.h"
#include "client/game/driving/car.h"
#include "client/game/driving/racer_motion.h"
#include "client/game/hud/boost_flash.h"
#include "client/game/hud/hud_drawing.h"
#include "client/game/hud/hud_pieces.h"
#include "client/game/hud/name_textures.h"
#include "client/game/items/attacks.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/item_frame.h"
#include "client/game/items/word_effects.h"
#include "client/game/lobby/previews.h"
#include "client/game/shell/mirror.h"
#include "client/game/track/pads.h"
#include "client/game/track/race_progress.h"
#include "client/host/perf.h"
#include "client/host/system.h"
#include "client/platform/d3d/d3dx_math.h"

#include <algorithm>

namespace vantorel {
namespace {

constexpr float nominalFrameRate = 60;
/// Below this the race slows down: longer steps would carry a car through walls.
constexpr float lowestFrameRate = 12;
constexpr D3DCOLOR emptyColour = 0xff000000;

uint32_t countedFrames;
uint32_t countStartedAt;

void countFramesPerSecond() {
    ++countedFrames;
    const uint32_t elapsed = timeGetTime() - countStartedAt;
    if (elapsed < 1000)
        return;
    // The average over the whole count, which lasts at least a second: 45 frames in 1500 ms give
    // 30.
    const float rate = static_cast<float>(countedFrames) * 1000 / static_cast<float>(elapsed);
    theRaceHud->frameRate = std::round(rate);
    // 60 frames a second give a step of 1 and 30 give 2. At 5 the rate is taken as 12, so the step
    // stops at 5 instead of growing to 12.
    app().frameStep = nominalFrameRate / std::max(rate, lowestFrameRate);
    restartFrameCount();
}

void drawScenery() {
    drawSky();
    drawWithLightmap(*theShadowTarget);
    resetWorldTransform();
}

/// Where the player's car has no blob, it casts its true shape.
void drawCarShadows() {
    if (app().shadows == ShadowOption::OthersOnly) {
        renderCarShadow(*theShadowTarget);
        projectTexture();
    }
}

// The mirror draws the racers a second time through this function. animateRacers is kept apart so
// that its call runs once for each racer in a frame.
void drawRacers() {
    for (const RacerRecord& racer : racers()) {
        if (racer.inUse && app().avatarsOn)
            entryVirtual8(*theCharacterModels, slotOf(racer));
    }
    resetWorldTransform();
}

void animateRacers() {
    for (const RacerRecord& racer : racers()) {
        if (racer.inUse)
            entryApply2d8(*theCharacterModels, slotOf(racer));
    }
}

/// What glows or is see-through, and so comes after everything solid.
void drawEffects() {
    const RacerRecord& player = localRacer();
    drawTrails(*theMissileSmoke);
    drawSmokeQuads(*theMarks);
    drawSparks(*theFlash);
    drawShadows(*theShadows);
    drawPuffs(*theSmokePuffs);
    drawBoostFlash(*theBoostFlash);
    drawParticles(*theParticles);
    drawExhaust(*theEngineEffect);
    speedStreaks(*thePlayerSmoke);
    // Only after the player's own finish, centred 150 units ahead along the look axis.
    if (player.finished)
        drawFlakes(*theSnow, player.position + player.axes.look * 150, 200);
    laserShots(*theBulletLaser);
    updateSparks(*theCurveLaser);
    drawSkidMarks(*theLineLaser);
    drawFlashes(*theSparks);
    drawEffect(*theExplosion);
    drawPuffs(*theSmoke);
    // The two pools that the frame's list leaves out: laser hits and collisions add shock waves and the track
    // adds lights, and without their draws none of them would ever show.
    drawEffect(*theShockWave);
    drawLights(*theLights);
}

// Solid things come first and see-through ones after them, because blending needs the colours
// behind to be there already. The car's shadow is projected right after the scenery and before the
// racers, and names and labels come last.
void drawWorld() {
    drawScenery();
    drawCarShadows();
    runCollectablesAndMissiles();
    animateRacers();
    drawRacers();
    runDroppedItems();
    drawEffects();
    drawWordEffects(*theWordEffects);
    drawNames();
    racerLabels();
}

void drive(const App& game) {
    jumpPads(*theJumpPads);
    nearMarker(*theBooster);
    findTarget();
    // With the results up or the camera free the car takes no input, but pads, targets, progress
    // and regions go on.
    if (!game.resultsShown && !game.freeView)
        carInput(*thePlayerCar);
    raceProgress(*theCheckpoints);
    checkRegions(*theRegions);
}

void drawOverlay(const App& game) {
    drawRaceHud(*theRaceHud);
    // The anchors hold for the HUD box and the chat lines only, so they must be switched off again
    // below; drawRaceHud stays outside them.
    vantorelHudAnchors(true);
    drawHudBox(*theRaceHud);
    drawChatLines(chatState());
    vantorelHudAnchors(false);
    vantorelTouchRaceOver(localRacer().finished || game.resultsShown);
}

/// Renders the view backwards into the texture that the next frame's overlay shows.
void renderRearMirror(App& game) {
    // Nothing has been changed at this point, so a missing target or a failed start can simply
    // return; the texture then keeps its earlier picture.
    if (!theSmallTargetRenderer || FAILED(theSmallTargetRenderer->BeginScene(theSmallTargetSurface.get())))
        return;
    // The racer being watched, who need not be the local player.
    const RacerRecord& racer = racerAt(game.watchedSlot);
    // For a racer at the origin with up along y and look along z, the eye is at (0, 50, -30) and
    // looks at (0, 50, -31), straight back.
    const Vec3 eye = racer.position + racer.axes.up * 50 - racer.axes.look * 30;
    // Kept so that the main camera's view can be put back once the mirror is drawn.
    const Matrix view = theDevice->transform(D3DTS_VIEW);
    theDevice->SetTransform(D3DTS_VIEW, lookAtLH(eye, eye - racer.axes.look, racer.axes.up));
    theDevice->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, emptyColour);
    // A shorter list than drawWorld's: no shadows, effects or names, and nothing is animated
    // again.
    drawScenery();
    drawItemsInMirror();
    drawRacers();
    theDevice->SetTransform(D3DTS_VIEW, view);
    theSmallTargetRenderer->EndScene();
}

}  // namespace

// Without this after a pause, a load of 3 seconds would count as one frame at a third of a frame a
// second, and the step would jump to 5. The step itself keeps its last value until the new count
// is a second old.
void restartFrameCount() {
    countedFrames = 0;
    countStartedAt = timeGetTime();
}

void raceFrame() {
    App& game = app();
    vantorelSetWideScene(true);
    // Runs first because the flag it writes decides at the end of this frame whether the mirror is
    // rendered.
    mirrorFrame(game, static_cast<uint32_t>(game.localSlot));
    cloudFrame();
    countFramesPerSecond();

    perf::mark("race: racers");
    // The racers are updated before the camera, so that the view is set from where they are in
    // this frame.
    updateRacers(*theRacerSlots);
    updateCamera();

    perf::mark("race: world");
    theDevice->Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, emptyColour);
    theDevice->BeginScene();
    drawWorld();

    perf::mark("race: logic");
    drive(game);

    perf::mark("race: hud");
    // Follows the driving logic, so the overlay can show this frame's progress although the world
    // was drawn before it.
    drawOverlay(game);

    perf::mark("race: present");
    theDevice->EndScene();
    theDevice->Present();

    perf::mark("race: mirror");
    // Direct3D scenes cannot nest, so the mirror's own scene has to wait until the main one has
    // ended. While the results show, the racer previews are drawn and the mirror is not.
    if (game.resultsShown)
        drawRacerPreviews(lobby());
    else if (game.rearMirror)
        renderRearMirror(game);

    perf::mark("race: after");
    useItems();
    saveEditedCoins();
    updateSound(*theSound);
}

}  // namespace vantorel
