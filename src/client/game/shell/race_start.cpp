// What races need once, and what each race needs before its first frame.

#include "client/engine/animation/animation_state.h"
#include "client/engine/audio/sound.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/effects/animated_textures.h"
#include "client/engine/effects/effect_pool.h"
#include "client/engine/effects/explosions.h"
#include "client/engine/effects/lasers.h"
#include "client/engine/effects/particles.h"
#include "client/engine/effects/scenery.h"
#include "client/engine/effects/smoke.h"
#include "client/engine/effects/sparks.h"
#include "client/game/hud/boost_flash.h"
#include "client/game/hud/missions.h"
#include "client/game/hud/race_course.h"
#include "client/game/items/extra_weapons.h"
#include "client/game/items/item_frame.h"
#include "client/game/shell/race_frame.h"
#include "client/game/shop/garage_setup.h"
#include "client/game/track/checkpoints.h"
#include "client/game/track/map_loading.h"
#include "client/game/track/pads.h"
#include "client/host/game_folder.h"
#include "client/platform/d3d/draw_kinds.h"
#include "client/platform/d3d/resources.h"
#include "client/platform/window/controls.h"
#include "client/state/graphics.h"
#include "client/state/map_cache.h"
#include "client/state/weapon_list.h"

namespace vantorel {
namespace {

/// Every sound that a race may play, decoded while it loads. The lobby's own are left out.
constexpr std::string_view raceSounds[] = {
    // The countdown, the car and the track.
    "WAV/map-com-stcount.wav",
    "WAV/map-com-overcount.wav",
    "Brake.wav",
    "Brake2.wav",
    "Up.Wav",
    "Down.Wav",
    "snowfall4.wav",
    "WAV/miss.wav",
    "WAV/charc-jump.wav",
    "WAV/map-com-lapalarm1.wav",
    "WAV/map-com-lapalarm2.wav",
    "WAV/map-com-success.wav",
    "WAV/map-com-fanfare.wav",
    "WAV/map-com-retire.wav",
    // Items and what they do.
    "WAV/Coin.mp3",
    "WAV/A.wav",
    "WAV/B.wav",
    "WAV/C.wav",
    "WAV/001.wav",
    "WAV/item-ATfield-AT.wav",
    "WAV/item-ATfield-crash.wav",
    "WAV/item-light-light.wav",
    "./WAV/item-weapon-lock.wav",
    "WAV/item-monkyball-apply.wav",
    "WAV/item-monkyball-rumble.wav",
    "WAV/item-shield-apply.wav",
    "WAV/item-shield-shield.wav",
    "Mine/mine_detonate.wav",
    "./WAV/item-puppet-puppet.wav",
    "MiniGame/Explosion.wav",
    "MiniGame/LaserExplosion.wav",
    "MiniGame/Blaster.wav",
    "WAV/Missed.wav",
};

/// What the race's draws first ask of the renderer after GO, in the terms that choose its programs: how
/// the first stage combines the texture with what comes before it. The alpha test is left as the draws
/// before them leave it, off or on with `test`, so both are made.
struct FirstStage {
    d3d::DrawnBy by;
    uint32_t fvf;
    D3DTEXTUREOP colour;
    uint32_t first;  ///< The first argument of both operations.
    D3DTEXTUREOP alpha;
    uint32_t alphaArgument2;
    D3DCMPFUNC test;
    D3DTEXTURETRANSFORMFLAGS textureTransform = D3DTTFF_DISABLE;
    bool textured = true;
};

constexpr uint32_t screenColours = D3DFVF_XYZRHW | D3DFVF_DIFFUSE;

constexpr FirstStage raceFirstStages[] = {
    // The HUD's pictures; a sprite sets its stages itself.
    {d3d::DrawnBy::Sprite, 0, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DCMP_GREATER},
    // Characters drawn after an effect that left the stage taking the texture's alpha as it is.
    {d3d::DrawnBy::SkinEffect, 0, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTOP_SELECTARG1, D3DTA_CURRENT,
     D3DCMP_GREATEREQUAL},
    // The boost flash.
    {d3d::DrawnBy::Vertices, QuadVertex::format, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTOP_DISABLE,
     D3DTA_CURRENT, D3DCMP_GREATEREQUAL},
    // Faded by their vertices or by the stage before: bombs, key inverters, the items' meshes.
    {d3d::DrawnBy::Vertices, QuadVertex::format, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTOP_MODULATE,
     D3DTA_CURRENT, D3DCMP_GREATEREQUAL},
    // Missile flares and trails.
    {d3d::DrawnBy::Vertices, QuadVertex::format, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTOP_MODULATE4X,
     D3DTA_CURRENT, D3DCMP_GREATEREQUAL},
    // The parts of particle effects whose texture scrolls.
    {d3d::DrawnBy::Vertices, QuadVertex::format, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTOP_MODULATE,
     D3DTA_TFACTOR, D3DCMP_GREATEREQUAL, D3DTTFF_COUNT2},
    // The cloud's veil over the screen, after the HUD's sprites.
    {d3d::DrawnBy::Vertices, screenColours, D3DTOP_SELECTARG1, D3DTA_DIFFUSE, D3DTOP_SELECTARG1,
     D3DTA_DIFFUSE, D3DCMP_GREATER, D3DTTFF_DISABLE, false},
};

std::vector<d3d::DrawKind> raceDrawKinds() {
    std::vector<d3d::DrawKind> kinds;
    for (const FirstStage& stage : raceFirstStages)
        for (const D3DCMPFUNC test : {D3DCMPFUNC{}, stage.test})
            kinds.push_back({stage.by, stage.fvf, stage.colour, stage.first, D3DTA_CURRENT, stage.alpha,
                             stage.first, stage.alphaArgument2, test, stage.textureTransform,
                             stage.textured});
    return kinds;
}

/// The sets of draw states that races on this folder's tracks were recorded drawing with (see
/// VANTOREL_RECORD_DRAW_STATES): a software driver builds shaders for each at its first draw.
constexpr std::string_view recordedDrawStates = "DrawStates.txt";

void rehearseRecordedDraws() {
    static const std::optional<Bytes> recorded = readGameFile(recordedDrawStates);
    if (recorded)
        d3d::rehearseDraws(asText(*recorded));
}

/// Where the race's textures and buffers begin in the order they are made.
uint64_t raceResourcesFrom = 0;

void initEffects() {
    initShadows(*theShadows);
    initEffect(*theExplosion);
    initLineLaser(*theLineLaser);
    initTrails(*theBulletLaser);
    initListCurveLaser(*theCurveLaser);
    initPool(*theSparks);
    initParticles(*theSmoke);
    initParticles(*theSnow);
    initParticles(*theFlash);
    initMarksEngineEffect(*theEngineEffect);
    initShards(*theShockWave);
    initNumbers(*theMissileSmoke);
    initParticles(*thePlayerSmoke);
    initSmoke(*theSmokePuffs);
    client_43fa50(*theMarks);
    initLights(*theLights);
    initListAnimatedTextures(*theAnimatedTextures);
    loadDigits(*theBoostFlash);
    startParticles(*theParticles, theDevice.get());
}

void initTrack() {
    resetMapSlots(*theMapCache);
    resetCheckpoints(*theCheckpoints);
    theJumpPads->count = std::size(theJumpPads->pads);
    theBooster->count = std::size(theBooster->pads);
}

void initOverlay() {
    raceHudInit(*theRaceHud, Sprite9.get());
    loadTexturesMissions(*theMissions);
}

void resetRaceState(App& game) {
    game.waitingForRacers = game.beforeCountdown = true;
    game.countdownStarted = game.countdownRunning = game.mayDrive = game.raceRunning = false;
    game.racerFinished = game.raceEndStarted = game.resultsShown = false;
    // Left open, the question of the race just left would greet the next one, whose first Enter
    // (a chat line, say) would then give it up unasked.
    game.leaveDialogShown = game.teamDialogShown = false;
    game.wrongWay = game.boosting = game.targetLocked = game.missileIncoming = false;
    game.cameraMode = CameraMode::Orbit;
    game.watchedSlot = game.localSlot;
    game.fieldOfView = game.baseFieldOfView;
    game.drift = {.skidChannel = -1};
    game.coins = 0;
    game.raceStamp = timeGetTime();
    theCheckpoints->on = true;
}

void resetRacer(RacerRecord& racer) {
    racer.lap = 1;
    racer.checkpoint = racer.progressKey = racer.finishKey = racer.finalPlace = 0;
    racer.finishTime = {};
    racer.finished = racer.mapLoaded = racer.shielded = racer.missionRewardEarned = false;
    racer.earnedExp = racer.earnedMoney = racer.firedItem = 0;
    racer.keys = {};
    racer.steering = racer.netSteering = 0;
    racer.target = slotOf(racer);
    racer.nameTextureMade = false;
    setEntryFlag(*theCharacterModels, slotOf(racer), false);
    setModelAnimation(*theCharacterModels, slotOf(racer), driveAnimation);
}

void startEngineSound(const App& game) {
    if (sndx::Event* engine = theSound->engine) {
        sndxEventSetVolume(engine, game.sound.effectsOn ? game.sound.effectVolume : 0);
        sndxEventStart(engine);
    }
}

int32_t gearUpKey(const App& game) {
    if (game.rules.itemRace)
        return 0;
    return game.keyboardType == KeyboardType::Azerty ? 'Q' : 'A';
}

}  // namespace

void markRaceResources() {
    raceResourcesFrom = d3d::resourcesMade();
}

void initRaceObjects() {
    initEffects();
    initTrack();
    initItemObjects();
    initWeaponKeys(*theWeaponList);
    initOverlay();
}

void startRace() {
    App& game = app();
    Sound::stopSounds(*theSound);
    refreshItems(garage());
    resetRaceHud(*theRaceHud);
    resetRaceState(game);
    std::ranges::for_each(racers(), resetRacer);

    // The others would wait for ever for a player who stayed in their room.
    if (!loadMap(*theMapCache))
        return leaveRace();

    localRacer().mapLoaded = true;
    // What the race draws and plays is made now, so that none of its frames pays for it.
    loadExtraPicturesOnce(*theRaceHud);
    d3d::preloadResources(raceResourcesFrom);
    // The mirror's target is made with the device, long before the race, and shown before it is drawn into.
    if (theSmallTargetTexture)
        d3d::preloadTexture(*theSmallTargetTexture);
    d3d::prepareDraws(*theDevice, raceDrawKinds());
    rehearseRecordedDraws();
    preloadSounds(raceSounds);
    startEngineSound(game);
    vantorelSetGears(gearUpKey(game));
    restartFrameCount();
}

}  // namespace vantorel
