/*
 * Builds the game's long-lived parts and takes them down again. startGame runs a table of named
 * steps, each of which logs its time and moves the loading bar; initGame adds the race objects as
 * the last step and fills the bar. The steps use the main window, the sprite and the device, so
 * these must exist first. shutDown saves leaving the server for a logged-on player, then frees the
 * parts and finally the device.
 */
#include "client/game/shell/start_game.h"

#include "client/engine/audio/sound.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/render/start_up.h"
#include "client/engine/ui/popup_entries.h"
#include "client/game/chat/curse_filter.h"
#include "client/game/driving/car.h"
#include "client/game/hud/text_texture.h"
#include "client/game/lobby/emblems.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/online/connection.h"
#include "client/game/shell/button_table.h"
#include "client/game/shell/login_screen.h"
#include "client/game/shell/race_frame.h"
#include "client/game/shell/ui_toolkit.h"
#include "client/game/shop/garage_setup.h"
#include "client/game/track/racer_slots.h"
#include "client/host/log.h"
#include "client/host/system.h"
#include "client/runtime/memory.h"
#include "client/runtime/trace.h"
#include "client/state/shell_globals.h"

namespace vantorel {
namespace {

struct LoadingStep {
    const char* name;
    float progress;  ///< Shown once it is done.
    void (*run)();
};

void startConnections() {
    // Plain bytes, in which the client is then constructed. The global is filled before
    // initMessenger, which is given the client through gameClient().
    void* memory = gameNewArray<uint8_t>(sizeof(GameClient));
    theGameClient.slot() = &constructMessengerClient(*static_cast<GameClient*>(memory));
    initMessenger(gameClient(), *mainWindow);
}

void startChat() {
    createRenderSurface(theIdTextures->renderer);
    loadCurseList(chatState());
}

void startLobby() {
    initPopups(popups());
    clearEmblemTables(emblems());
    initLobby(lobby(), Sprite9.get());
}

void startCharacters() {
    // Without avatars neither the renderer nor any model entry is made.
    if (!app().avatarsOn)
        return;
    startRenderer(*theCharacterModels, theDevice.get(), app().shaderSkinning);
    // Entries 0, 1 and 2 are made with their own number; from 3 on they are all made with 0.
    for (int32_t entry = 0; entry < modelEntryCount; ++entry)
        makeEntry(*theCharacterModels, entry, entry <= 2 ? entry : 0);
}

void startRacers() {
    resetSlots(*theRacerSlots);
    resetCamera(*thePlayerCar);
}

/// The lobby's pictures are loaded by now: what is made from here on is what races draw.
void startCharactersForRaces() {
    // The mark must come before the characters are made: startRace preloads from it, and would
    // otherwise leave them out.
    markRaceResources();
    startCharacters();
}

// The order counts: Characters sets the mark for race resources and so has to follow Lobby.
// Progress stops at 0.75, and initGame supplies the rest.
constexpr LoadingStep menuSteps[] = {
    {"Network", 0.02f, startConnections}, {"Sound", 0.05f, [] { callInitSound(*theSound); }},
    {"Chat", 0.08f, startChat},           {"Buttons", 0.15f, [] { registerButtons(*theUiButtons); }},
    {"Lobby", 0.50f, startLobby},         {"Characters", 0.60f, startCharactersForRaces},
    {"Racers", 0.62f, startRacers},       {"Garage", 0.75f, [] { initGarage(garage()); }},
};

void load(const LoadingStep& step) {
    step.run();
    // Counted from the start of the game, not of the step; a step's own time is the difference
    // from the one before.
    const uint32_t elapsed = timeGetTime() - app().startTime;
    logDebug("loading: %s done after %u ms", step.name, elapsed);
    if (app().traceStartup)
        traceConsole("%s initialize -> PASS [%u] \n", step.name, elapsed);
    showLoadingScreen(step.progress);
}

template <class Object>
void release(Global<Ptr32<Object>> global) {
    safeRelease(global.slot());
}

}  // namespace

void startGame() {
    showLoadingScreen(0);
    for (const LoadingStep& step : menuSteps)
        load(step);
}

void initGame() {
    load({"Race", 1, initRaceObjects});
}

void shutDown() {
    // A farewell is sent only online, by a player who is logged on and has not logged out already,
    // and before the client's buffers are freed.
    if (app().netMode && *gameLoggedOn && !gameClient().loggedOut)
        leaveGame(gameClient());
    freeBuffersGameClient(gameClient());
    Sound::stopSounds(*theSound);
    releaseModels(*theCharacterModels);
    releaseLoginPictures();
    destroyGarage(garage());
    releaseToolkitPictures();

    // What was made from the device goes before it, and Direct3D itself goes last.
    release(theSmallTargetSurface);
    release(theSmallTargetTexture);
    release(theSmallTargetRenderer);
    release(theOutlineFont);
    release(theFont);
    release(Sprite9);
    release(theDevice);
    release(theDirect3D);
}

}  // namespace vantorel
