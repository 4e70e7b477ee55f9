#include "client/game/shell/lobby_enter.h"

#include "client/engine/audio/sound.h"
#include "client/engine/characters/model_entries.h"
#include "client/engine/render/device_states.h"
#include "client/game/lobby/lobby_frame.h"
#include "client/game/lobby/previews.h"
#include "client/game/lobby/widgets.h"
#include "client/game/online/room_requests.h"
#include "client/game/shell/layout.h"
#include "client/host/perf.h"
#include "client/platform/window/controls.h"
#include "client/state/racers.h"
#include "client/state/ui_buttons.h"

namespace vantorel {
namespace {

/// The low byte of the speed read-out's top, which the dials place when they are first drawn: a game whose
/// dials were never drawn does not tell the server that it went back to the waiting room.
constexpr Global<uint8_t> dialsPlaced{0x9e9514};

void returnFromRace(App& game) {
    Sound::stopSounds(*theSound);
    if (theSound->engine)
        sndxEventStop(theSound->engine, true);
    for (int32_t entry = 0; entry < modelEntryCount; ++entry)
        setEntryFlag(*theCharacterModels, entry, false);
    vantorelSetWideScene(false);
    game.frameStep = 1;

    Lobby& menus = lobby();
    menus.raceStarting = menus.enteringShown = false;
    menus.lobbyInputOn = true;
    for (ButtonId id : buttonsLockedForRace)
        uiButton(id).clickable = true;
    localRacer().ready = false;
    if (game.netMode && *dialsPlaced)
        sendGotoWaitRoomNotify(gameClient());
}

/// The three choosable characters borrow the entries of the first racers.
void characterSelect() {
    renderPreviews(lobby());
}

void renderLobbyPreviews() {
    Lobby& menus = lobby();
    switch (menus.mainMenu) {
    case MainMenu::Shop:
    case MainMenu::MyRoom: renderCarPreviews(garage()); break;
    case MainMenu::WaitingRoom: drawRacerPreviews(menus); break;
    case MainMenu::CharacterChoice: characterSelect(); break;
    default: break;
    }
    drawCharacterPreview(menus);
}

}  // namespace

void beginMenuScene() {
    theDevice->Clear({}, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xff000000, 1);
    theDevice->BeginScene();
    setRenderStates({{D3DRS_FOGENABLE, false}});
}

void presentMenuScene() {
    theDevice->EndScene();
    finishLayoutFrame();
    theDevice->Present();
}

void lobbyEnter() {
    App& game = app();
    if (std::exchange(game.returnedFromRace, false))
        returnFromRace(game);

    perf::mark("lobby");
    beginMenuScene();
    drawLobby(lobby());
    if (lobby().enteringShown) {
        const InZone zone(Zone::Main);
        drawPopup(lobby());
    }
    perf::mark("present");
    presentMenuScene();

    perf::mark("previews");
    renderLobbyPreviews();
    updateSound(*theSound);
}

}  // namespace vantorel
